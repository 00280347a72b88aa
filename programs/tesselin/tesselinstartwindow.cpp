/*
 * Sets up the start window: a table of control positions and a set of options go to the shared
 * StartWindow, and the constructor then adds the menus and loads the preferences into them. Menus
 * have to exist before onLoad, which ticks their actions and rewrites captions. The window works
 * directly on the design in the program's engine, so an answer given here is already in the
 * problem when the next window opens.
 */
#include "programs/tesselin/tesselinstartwindow.h"

#include "common/shell/hiddenhelperwindow.h"
#include "common/shell/shell.h"
#include "programs/tesselin/engine/state.h"
#include "programs/tesselin/programicon.h"
#include "programs/tesselin/tesselinprogram.h"

#include <QAction>
#include <QLineEdit>

namespace tesselin {

namespace {

// Designed positions in twips; the layout converts them for the screen.
constexpr ControlPlace kStartWindowPlaces[] = {
    // name                left   top  width  height
    {"problemLabelPrompt",              50,  120,  2895,   375},
    {"problemLabelBox",             3000,  120,  4695,   375},
    {"countQuestionLabel",             240,  600,  5892,   372},
    {"countBox",             6360,  720,   780,   492},
    {"countUpDown",           7080,  720,   192,   492},
    {"hintLabel",             240, 1200,  5892,   492},
    {"cyclingNoteLabel",             600, 1800,  5532,   372},
    {"answerQuestionLabel",             360, 2328,  5892,   492},
    {"answerBox",             6360, 2208,   780,   492},
    {"answerUpDown",           7080, 2208,   192,   492},
    {"nameQuestionLabel",             240, 3000,  6252,   372},
    {"nameBox",              240, 3525,  6012,   375},
    {"okButton",          6480, 3425,  1092,   612},
    {"confirmationLabel",             240, 4200,  6495,   465},
    {"proceedButton",            50, 4730,  3732,   631},
    {"adjustButton",          3840, 4730,  4092,   631},
    {"StartOverButton",   5640, 4730,  1815,   631},
};

StartWindowOptions tesselinStartWindow()
{
    StartWindowOptions options;
    options.caption = QStringLiteral("Functional Measurement");
    options.places = kStartWindowPlaces;
    options.designWidth = 8040;
    options.loadHeight = 6528;  // the window loads taller than designed
    options.defaultFactors = 3;
    options.upDownMinimum = 3;
    // The limit in the message is filled in from kMaxFactors, so the text follows the engine's
    // constant.
    options.tooManyFactorsMessage =
        QStringLiteral("The program accepts at most %1 factors, Subjects and Replicates included.").arg(kMaxFactors);
    options.exitCaption = QStringLiteral("E&xit      Alt + F4");
    options.noRewritesCountWithBlank = true;
    return options;
}

}  // namespace

// The order of the calls matters: the action pointers have no value until createMenus has run, and
// both connectMenus and onLoad use them.
TesselinStartWindow::TesselinStartWindow(TesselinProgram& program)
    : StartWindow(program.shell, program.engine.design, program.navigator, tesselinStartWindow()),
      program_(program)
{
    createMenus();
    startWatching();
    connectMenus();
    onLoad();
}

void TesselinStartWindow::onLoad()
{
    shell_.helperWindow()->setWindowIcon(TesselinIcon());
    loadQuestions();
    // The setting is text, and just the exact word "True" ticks the item; an empty or unknown
    // value leaves it off.
    runMaximizedAction->setChecked(shell_.preferences.RunMaximizedSetting == QLatin1String("True"));

    const QString& separator = shell_.preferences.DecimalSeparator;
    // The caption names the separator a click would change to, so a period in force offers the
    // comma. With any other value the caption from createMenus stays.
    if (separator == QLatin1String("."))
        decimalSeparatorAction->setText(QStringLiteral("Change &Decimal Separator to Comma"));
    else if (separator == QLatin1String(","))
        decimalSeparatorAction->setText(QStringLiteral("Change &Decimal Separator to Period"));

    showLabelsPreference();
    // Here the default is the other way round: anything but "False", an empty setting included,
    // counts as on.
    outlierCheckAction->setChecked(shell_.preferences.OutlierCheckSetting != QLatin1String("False"));
    showSmallFsAction->setChecked(shell_.preferences.ShowSmallFs);
    showRecentFiles();
    problemLabelBox->setFocus();
}

}  // namespace tesselin
