#include "programs/quendle/shell/form1.h"

#include "common/dataentry/dataentry.h"
#include "common/shell/recentfiles.h"
#include "common/shell/shell.h"
#include "platform/prompter.h"
#include "programs/quendle/quendleprogram.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>

namespace quendle {

namespace {

// Designed positions in twips; the layout converts them for the screen.
constexpr ControlPlace kPlaces[] = {
    // name                left   top  width  height
    {"Label7",             120,  120,  2892,   372},
    {"Text4",             3000,  120,  4890,   325},
    {"Label1",             240,  600,  6495,   375},
    {"Text1",             7080,  600,   543,   492},
    {"UpDown1",           7680,  600,   195,   495},
    {"Label2",             240, 1200,  6495,   495},
    {"Label6",             600, 1800,  6015,   375},
    {"Label3",             360, 2325,  6375,   495},
    {"Text2",             6960, 2208,   660,   492},
    {"UpDown2",           7680, 2205,   195,   495},
    {"Label5",             240, 3000,  6372,   372},
    {"Text3",              240, 3525,  6015,   325},
    {"Command1",          6600, 3345,  1061,   597},
    {"Label4",             240, 4200,  6495,   465},
    {"Command2",            50, 4734,  3855,   674},
    {"Command3",          3960, 4734,  4092,   674},
    {"StartOverButton",   5880, 4743,  1815,   674},
};

StartWindowOptions quendleStartWindow()
{
    StartWindowOptions options;
    options.caption = QStringLiteral("Quendle Analysis of Variance");
    options.places = kPlaces;
    options.designWidth = 8325;
    options.loadHeight = 6600;
    options.defaultFactors = 1;
    options.upDownMinimum = 1;
    options.answerUpDownMinimum = 1;
    options.tooManyFactorsMessage = QStringLiteral("Sorry, the program only accommodates 3 factors.");
    options.exitCaption = QStringLiteral("E&xit                 Alt + F4");
    options.noRewritesCountWithBlank = true;
    return options;
}

QAction* item(QMenu* menu, const QString& caption)
{
    QAction* action = menu->addAction(caption);
    action->setCheckable(true);
    return action;
}

}  // namespace

Form1::Form1(QuendleProgram& program)
    : StartWindow(program.shell, program.problem.design, program.navigator, quendleStartWindow()),
      program_(program)
{
    createMenus();
    startWatching();
    connectMenus();
    Form_Load();
}

void Form1::createMenus()
{
    PreferenceItem = menuBar()->addMenu(QStringLiteral("Set &Preferences"));
    Labelsitem = item(PreferenceItem, QStringLiteral("Use &Levels for Labels"));
    Outlieritem = item(PreferenceItem, QStringLiteral("Check &Keyboard Input for Outliers"));
    Outlieritem->setChecked(true);
    ShowFsItem = item(PreferenceItem, QStringLiteral("Show &F-ratios less than one"));
    sepbar = PreferenceItem->addSeparator();
    MaxItem = item(PreferenceItem, QStringLiteral("Run &Maximized"));
    createHelpItems("Online Information");
}

void Form1::connectMenus()
{
    for (size_t i = 0; i < mnuLastFile.size(); ++i)
        connect(mnuLastFile[i], &QAction::triggered, this, [this, i] { mnuLastFile_Click(int(i)); });
    connect(Labelsitem, &QAction::triggered, this, &Form1::Labelsitem_Click);
    connect(Outlieritem, &QAction::triggered, this, &Form1::Outlieritem_Click);
    connect(ShowFsItem, &QAction::triggered, this, &Form1::ShowFsItem_Click);
    connect(MaxItem, &QAction::triggered, this, &Form1::MaxItem_Click);
}

void Form1::Form_Load()
{
    loadQuestions();
    Label1->setText(QStringLiteral("How many factors are there in the design?"));
    Label2->setText(QStringLiteral("(Do not include Time Periods or Subjects)"));
    design_.ScoresPerSubject.clear();
    QuestionIndex = 1;
    SubjectIndex = 0;
    const Preferences& p = shell_.preferences;
    MaxItem->setChecked(p.RunMaximizedSetting == QLatin1String("True"));
    const bool labels = p.LevelLabelsSetting == QLatin1String("True");
    Labelsitem->setChecked(labels);
    design_.UseLevelLabels = labels;
    Command2->setText(labels ? QStringLiteral("Yes, Enter &Labels for Levels...")
                             : QStringLiteral("&Yes, Proceed to Data Entry"));
    Outlieritem->setChecked(p.OutlierCheckSetting != QLatin1String("False"));
    ShowFsItem->setChecked(p.ShowSmallFs);
    showRecentFiles();
    Text4->setFocus();
}

void Form1::PurposeItem_Click()
{
    prompter().MsgBox(
        QStringLiteral(
            "   This program performs repeated measures analysis of variance for up to three "
            "factors with subjects nested under the treatment combinations and crossed with time "
            "periods.  Thus there is an unequal number of scores per subject, with the "
            "distribution of scores across treatment combinations being the same.  It is useful "
            "for taking a look at the data in a research project in which various participants "
            "are at different stages of the investigation.  The experimental design must be "
            "balanced at the time of the quendle.  This means that that for each treatment "
            "combination, there must be the same number of subjects who have produced a given "
            "number of scores.\r   The program can handle up to 16352 scores."),
        MsgBoxStyle::OKOnly | MsgBoxStyle::Information, QStringLiteral("Purpose"));
}

// The design of recent entry `index` + 1 becomes the current design, the
// entry moves to the top of the list, and the grid opens on its data file.
void Form1::mnuLastFile_Click(int index)
{
    const int entry = index + 1;
    restoreDesign(shell_.recent.entry(entry));
    if (entry > 1) {
        shell_.recent.RecentFileIndex = entry;
        UpdateRecentFiles(shell_.recent, DesignRecord(design_), shell_.flags);
        StoreRecentFiles(shell_.settings(), shell_.recent);
    }
    shell_.recent.OpenedFromRecent = true;
    shell_.layout.FormSwitching = true;
    shell_.windows.unload(this);
    navigator_.showDataEntry();
}

void Form1::Labelsitem_Click()
{
    const bool on = Labelsitem->isChecked();
    design_.UseLevelLabels = on;
    storeLevelLabels(on);
    Command2->setText(on ? QStringLiteral("Yes, Enter &Labels for Levels...")
                         : QStringLiteral("&Yes, Proceed to Data Entry"));
}

void Form1::Outlieritem_Click()
{
    storeOutlierCheck(Outlieritem->isChecked());
}

void Form1::ShowFsItem_Click()
{
    storeShowFs(ShowFsItem->isChecked());
}

void Form1::MaxItem_Click()
{
    storeRunMaximized(MaxItem->isChecked());
}

}  // namespace quendle
