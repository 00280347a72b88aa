/*
 * Sets up Quendle's opening window on top of the shared StartWindow: its options, its preferences
 * menu and the first question about the design. The constructor builds the menu, connects it and
 * then loads the stored preferences into the check marks. From then on each menu choice passes its
 * new state to a shared routine of the base class.
 */
#include "programs/quendle/shell/form1.h"

#include "common/dataentry/dataentry.h"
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

StartWindowOptions quendleStartWindow()
{
    StartWindowOptions options;
    options.caption = QStringLiteral("Quendle Analysis of Variance");
    options.designWidth = 8325;
    options.loadHeight = 6600;
    options.defaultFactors = 1;
    options.upDownMinimum = 1;
    options.answerUpDownMinimum = 1;
    // The 3 is typed into the text, so a change to kMaxBetweenFactors needs a change here as well.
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
    // The order matters: connectMenus needs the actions that createMenus makes, and Form_Load sets
    // their check marks.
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
    // This mark is provisional, since Form_Load sets it again from the stored preference.
    Outlieritem->setChecked(true);
    ShowFsItem = item(PreferenceItem, QStringLiteral("Show &F-ratios less than one"));
    sepbar = PreferenceItem->addSeparator();
    MaxItem = item(PreferenceItem, QStringLiteral("Run &Maximized"));
    createHelpItems("Online Information");
}

void Form1::connectMenus()
{
    // The index is captured by value, so each entry keeps its own number after the loop has ended.
    for (size_t i = 0; i < mnuLastFile.size(); ++i)
        connect(mnuLastFile[i], &QAction::triggered, this, [this, i] { mnuLastFile_Click(int(i)); });
    // `triggered` comes from a user's choice and not from setChecked, so filling in the check
    // marks in Form_Load doesn't store the preferences again.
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
    // Loading starts the questions over, so the subjects' score counts are emptied along with the
    // reset of the two indexes.
    design_.ScoresPerSubject.clear();
    QuestionIndex = 1;
    SubjectIndex = 0;
    const Preferences& p = shell_.preferences;
    MaxItem->setChecked(p.RunMaximizedSetting == QLatin1String("True"));
    // The setting is text and only the exact word "True" turns labels on; an empty or different
    // text leaves them off.
    const bool labels = p.LevelLabelsSetting == QLatin1String("True");
    Labelsitem->setChecked(labels);
    design_.UseLevelLabels = labels;
    Command2->setText(labels ? QStringLiteral("Yes, Enter &Labels for Levels...")
                             : QStringLiteral("&Yes, Proceed to Data Entry"));
    // Here the default is the other way round: anything except "False", an empty setting included,
    // turns the outlier check on.
    Outlieritem->setChecked(p.OutlierCheckSetting != QLatin1String("False"));
    ShowFsItem->setChecked(p.ShowSmallFs);
    showRecentFiles();
    Text4->setFocus();
}

// The limit of 16352 is part of the message text and must be kept equal to kMaxScores by hand.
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

void Form1::mnuLastFile_Click(int index)
{
    // Menu positions count from 0 and recent entries from 1, so the first item opens entry 1.
    openRecentEntry(index + 1);
}

void Form1::Labelsitem_Click()
{
    // Qt switches a checkable action before it sends `triggered`, so isChecked already gives the
    // new state, here and in the handlers below.
    chooseLevelLabels(Labelsitem->isChecked());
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
