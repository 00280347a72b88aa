/*
 * Sets up the start window that asks for the design. A table of control positions and a set of
 * options configure the shared StartWindow base; the constructor then creates the menus, connects
 * them and loads the stored preferences into their check marks and captions. The preferences
 * belong to the shell and are changed again by the menu handlers, so loading only mirrors them.
 */
#include "programs/tesselin/form1.h"

#include "common/shell/dummy.h"
#include "common/shell/shell.h"
#include "programs/tesselin/engine/state.h"
#include "programs/tesselin/programicon.h"
#include "programs/tesselin/tesselinprogram.h"

#include <QAction>
#include <QLineEdit>

namespace tesselin {

namespace {

// Designed positions in twips; the layout converts them for the screen.
constexpr ControlPlace kForm1Places[] = {
    // name                left   top  width  height
    {"Label7",              50,  120,  2895,   375},
    {"Text4",             3000,  120,  4695,   375},
    {"Label1",             240,  600,  5892,   372},
    {"Text1",             6360,  720,   780,   492},
    {"UpDown1",           7080,  720,   192,   492},
    {"Label2",             240, 1200,  5892,   492},
    {"Label6",             600, 1800,  5532,   372},
    {"Label3",             360, 2328,  5892,   492},
    {"Text2",             6360, 2208,   780,   492},
    {"UpDown2",           7080, 2208,   192,   492},
    {"Label5",             240, 3000,  6252,   372},
    {"Text3",              240, 3525,  6012,   375},
    {"Command1",          6480, 3425,  1092,   612},
    {"Label4",             240, 4200,  6495,   465},
    {"Command2",            50, 4730,  3732,   631},
    {"Command3",          3840, 4730,  4092,   631},
    {"StartOverButton",   5640, 4730,  1815,   631},
};

StartWindowOptions tesselinStartWindow()
{
    StartWindowOptions options;
    options.caption = QStringLiteral("Functional Measurement");
    options.places = kForm1Places;
    options.designWidth = 8040;
    options.loadHeight = 6528;  // the window loads taller than designed
    // Start Over passes the same count to setDefaultDesign as a literal 3, so the two must change
    // together.
    options.defaultFactors = 3;
    options.upDownMinimum = 3;
    options.tooManyFactorsMessage =
        QStringLiteral("The program accepts at most %1 factors, Subjects and Replicates included.").arg(kMaxFactors);
    options.exitCaption = QStringLiteral("E&xit      Alt + F4");
    options.noRewritesCountWithBlank = true;
    return options;
}

}  // namespace

// createMenus has to come first: connectMenus and Form_Load both use the action pointers it
// assigns.
Form1::Form1(TesselinProgram& program)
    : StartWindow(program.shell, program.engine.design, program.navigator, tesselinStartWindow()),
      program_(program)
{
    createMenus();
    startWatching();
    connectMenus();
    Form_Load();
}

void Form1::Form_Load()
{
    shell_.dummy()->setWindowIcon(TesselinIcon());
    loadQuestions();
    // Only the exact text "True" checks the item; an empty or different setting leaves it
    // unchecked.
    MaxItem->setChecked(shell_.preferences.RunMaximizedSetting == QLatin1String("True"));

    const QString& separator = shell_.preferences.DecimalSeparator;
    // The caption names the separator a click would switch to, so with "." in use it offers Comma.
    if (separator == QLatin1String("."))
        ChangeDecimalItem->setText(QStringLiteral("Change &Decimal Separator to Comma"));
    else if (separator == QLatin1String(","))
        ChangeDecimalItem->setText(QStringLiteral("Change &Decimal Separator to Period"));

    showLabelsPreference();
    // The opposite default to MaxItem: anything but "False", an empty setting included, turns the
    // outlier check on.
    OutlierItem->setChecked(shell_.preferences.OutlierCheckSetting != QLatin1String("False"));
    ShowFsitem->setChecked(shell_.preferences.ShowSmallFs);
    showRecentFiles();
    Text4->setFocus();
}

}  // namespace tesselin
