/*
 * Builds the Preferences and help menus on top of the shared start window and brings the window to
 * its first question. The constructor's order matters: createMenus makes the actions that
 * connectMenus and onLoad then dereference. onLoad copies the stored preferences into the check
 * marks, the design and the proceed button's caption. From then on a menu click runs a small
 * handler that passes the action's new check state to a store or choose call, so the check mark
 * itself is the only state the handlers read.
 */
#include "programs/quendle/shell/quendlestartwindow.h"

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
    // onCountEdited shows this text when the count exceeds kMaxBetweenFactors. The 3 is written
    // out here, so it has to be kept in step with that constant.
    options.tooManyFactorsMessage = QStringLiteral("Sorry, the program only accommodates 3 factors.");
    options.exitCaption = QStringLiteral("E&xit                 Alt + F4");
    options.noRewritesCountWithBlank = true;
    return options;
}

// Qt flips a checkable action before it emits triggered, so the handlers can read isChecked() as
// the new setting.
QAction* item(QMenu* menu, const QString& caption)
{
    QAction* action = menu->addAction(caption);
    action->setCheckable(true);
    return action;
}

}  // namespace

QuendleStartWindow::QuendleStartWindow(QuendleProgram& program)
    : StartWindow(program.shell, program.problem.design, program.navigator, quendleStartWindow()),
      program_(program)
{
    createMenus();
    startWatching();
    connectMenus();
    onLoad();
}

void QuendleStartWindow::createMenus()
{
    preferencesMenu = menuBar()->addMenu(QStringLiteral("Set &Preferences"));
    levelLabelsAction = item(preferencesMenu, QStringLiteral("Use &Levels for Labels"));
    outlierCheckAction = item(preferencesMenu, QStringLiteral("Check &Keyboard Input for Outliers"));
    outlierCheckAction->setChecked(true);
    showSmallFsAction = item(preferencesMenu, QStringLiteral("Show &F-ratios less than one"));
    preferencesSeparator = preferencesMenu->addSeparator();
    runMaximizedAction = item(preferencesMenu, QStringLiteral("Run &Maximized"));
    createHelpItems("Online Information");
}

void QuendleStartWindow::connectMenus()
{
    // The index is captured by value because the loop variable is gone by the time the action
    // fires. It counts from 0 here; onRecentFileTriggered adds 1, so the first action opens entry
    // 1.
    for (size_t i = 0; i < recentFileActions.size(); ++i)
        connect(recentFileActions[i], &QAction::triggered, this, [this, i] { onRecentFileTriggered(int(i)); });
    // These use triggered rather than toggled: setChecked does not emit triggered, so onLoad can
    // set the check marks without storing the preferences again.
    connect(levelLabelsAction, &QAction::triggered, this, &QuendleStartWindow::onLevelLabelsToggled);
    connect(outlierCheckAction, &QAction::triggered, this, &QuendleStartWindow::onOutlierCheckToggled);
    connect(showSmallFsAction, &QAction::triggered, this, &QuendleStartWindow::onShowSmallFsToggled);
    connect(runMaximizedAction, &QAction::triggered, this, &QuendleStartWindow::onRunMaximizedToggled);
}

void QuendleStartWindow::onLoad()
{
    loadQuestions();
    countQuestionLabel->setText(QStringLiteral("How many factors are there in the design?"));
    hintLabel->setText(QStringLiteral("(Do not include Time Periods or Subjects)"));
    design_.ScoresPerSubject.clear();
    QuestionIndex = 1;
    SubjectIndex = 0;
    const Preferences& p = shell_.preferences;
    // The text settings have different fallbacks. Run Maximized and Level Labels are on only for
    // exactly "True", while the outlier check is off only for exactly "False", so an empty setting
    // leaves the first two off and the outlier check on.
    runMaximizedAction->setChecked(p.RunMaximizedSetting == QLatin1String("True"));
    const bool labels = p.LevelLabelsSetting == QLatin1String("True");
    levelLabelsAction->setChecked(labels);
    // The check mark, the design's flag and the button's caption must agree, because
    // onProceedClicked compares the caption to decide whether labels are entered.
    design_.UseLevelLabels = labels;
    proceedButton->setText(labels ? QStringLiteral("Yes, Enter &Labels for Levels...")
                             : QStringLiteral("&Yes, Proceed to Data Entry"));
    outlierCheckAction->setChecked(p.OutlierCheckSetting != QLatin1String("False"));
    showSmallFsAction->setChecked(p.ShowSmallFs);
    showRecentFiles();
    problemLabelBox->setFocus();
}

void QuendleStartWindow::onPurposeTriggered()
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

void QuendleStartWindow::onRecentFileTriggered(int index)
{
    openRecentEntry(index + 1);
}

void QuendleStartWindow::onLevelLabelsToggled()
{
    chooseLevelLabels(levelLabelsAction->isChecked());
}

void QuendleStartWindow::onOutlierCheckToggled()
{
    storeOutlierCheck(outlierCheckAction->isChecked());
}

void QuendleStartWindow::onShowSmallFsToggled()
{
    storeShowFs(showSmallFsAction->isChecked());
}

void QuendleStartWindow::onRunMaximizedToggled()
{
    storeRunMaximized(runMaximizedAction->isChecked());
}

}  // namespace quendle
