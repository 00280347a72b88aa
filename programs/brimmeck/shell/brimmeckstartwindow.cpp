/*
 * Builds the start window's menus, connects them and sets the opening state from the stored
 * preferences. The shared questions come from the base class, which is given Brimmeck's options
 * before any menu exists. Preferences travel both ways: onLoad turns them into check marks, and
 * the toggle handlers pass changed marks to the base class. The caption of proceedButton is more
 * than a label, since onProceedClicked compares it to choose the next step; a wording changed here
 * must be changed there too.
 */
#include "programs/brimmeck/shell/brimmeckstartwindow.h"

#include "common/shell/shell.h"
#include "programs/brimmeck/brimmeckprogram.h"
#include "programs/brimmeck/shell/programicon.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>

namespace brimmeck {

namespace {

StartWindowOptions brimmeckStartWindow()
{
    StartWindowOptions options;
    options.caption = QStringLiteral("Factorial Analysis of Variance");
    options.designWidth = 8325;
    options.loadHeight = 6600;
    options.defaultFactors = 2;
    options.upDownMinimum = 2;
    // The number comes from kMaxFactors, so the message follows the limit.
    options.tooManyFactorsMessage = QStringLiteral("Sorry, the program only accommodates %1 factors.").arg(kMaxFactors);
    options.exitCaption = QStringLiteral("E&xit                 Alt + F4");
    // The start window opens the level labels only for equal cell sizes,
    // where every factor is labelled.
    options.levelLabelsOptions = BrimmeckLevelLabelsOptions(DesignChoices{});
    return options;
}

// Makes a checkable item. Qt flips the mark before it sends triggered, so a handler that asks
// isChecked() gets the new state. Without a shortcut argument the item has an empty one.
QAction* item(QMenu* menu, const QString& caption, const QKeySequence& shortcut = {})
{
    QAction* action = menu->addAction(caption);
    action->setCheckable(true);
    action->setShortcut(shortcut);
    return action;
}

}  // namespace

// The window keeps references into program, which must outlive it. The menus are created before
// connectMenus and onLoad, as both use the action pointers.
BrimmeckStartWindow::BrimmeckStartWindow(BrimmeckProgram& program)
    : StartWindow(program.shell, program.problem.design, program.navigator, brimmeckStartWindow()),
      program_(program),
      choices_(program.choices)
{
    createMenus();
    startWatching();
    connectMenus();
    onLoad();
}

void BrimmeckStartWindow::createMenus()
{
    preferencesMenu = menuBar()->addMenu(QStringLiteral("Set &Preferences"));
    levelLabelsAction = item(preferencesMenu, QStringLiteral("Use &Labels for Levels"));
    outlierCheckAction = item(preferencesMenu, QStringLiteral("Check &Keyboard Input for Outliers"));
    // The check is on unless the stored setting says otherwise: onLoad changes this mark only for
    // the texts "True" and "False".
    outlierCheckAction->setChecked(true);
    showSmallFsAction = item(preferencesMenu, QStringLiteral("Show &F-ratios less than one"));
    preferencesSeparator = preferencesMenu->addSeparator();
    runMaximizedAction = item(preferencesMenu, QStringLiteral("Run &Maximized"));

    unequalCellSizeMenu = menuBar()->addMenu(QStringLiteral("&Unequal Cell Size"));
    randomAttritionAction = item(unequalCellSizeMenu, QStringLiteral("Test for &Random Attrition"),
                       QKeySequence(Qt::CTRL | Qt::Key_R));
    unweightedMeansAction = item(unequalCellSizeMenu, QStringLiteral("&Unweighted Means Analysis"),
                          QKeySequence(Qt::CTRL | Qt::Key_U));
    proportionalCellSizeAction = item(unequalCellSizeMenu, QStringLiteral("&Proportional Cell Size (2 substantive) "),
                          QKeySequence(Qt::CTRL | Qt::Key_P));
    unequalGroupSizeAction = item(unequalCellSizeMenu, QStringLiteral("Unequal &Group Size (2 substantive)"),
                     QKeySequence(Qt::CTRL | Qt::Key_G));

    // The menu's title is hidden, so its items carry no shortcuts: Ctrl+C
    // stays the boxes' copy.
    specificComparisonsMenu = menuBar()->addMenu(QStringLiteral("Specific &Comparisons"));
    trendTestsAction = item(specificComparisonsMenu, QStringLiteral("&Trend Tests on Marginal Means"));
    plannedComparisonsAction = item(specificComparisonsMenu, QStringLiteral("Planned &Comparisons"));

    createHelpItems("Online Information");
}

void BrimmeckStartWindow::connectMenus()
{
    // Positions count from 0 here but recent entries from 1; onRecentFileTriggered adds the one,
    // so the first action opens entry 1.
    for (size_t i = 0; i < recentFileActions.size(); ++i)
        connect(recentFileActions[i], &QAction::triggered, this, [this, i] { onRecentFileTriggered(int(i)); });
    // Pairs each action with its handler, so a new menu item needs a row here to have an effect.
    // They are connected to triggered, which setChecked does not send, so the marks set in onLoad
    // run no handler.
    const std::pair<QAction*, void (BrimmeckStartWindow::*)()> handlers[] = {
        {levelLabelsAction, &BrimmeckStartWindow::onLevelLabelsToggled},
        {outlierCheckAction, &BrimmeckStartWindow::onOutlierCheckToggled},
        {showSmallFsAction, &BrimmeckStartWindow::onShowSmallFsToggled},
        {runMaximizedAction, &BrimmeckStartWindow::onRunMaximizedToggled},
        {randomAttritionAction, &BrimmeckStartWindow::onRandomAttritionToggled},
        {unweightedMeansAction, &BrimmeckStartWindow::onUnweightedMeansToggled},
        {proportionalCellSizeAction, &BrimmeckStartWindow::onProportionalCellSizeToggled},
        {unequalGroupSizeAction, &BrimmeckStartWindow::onUnequalGroupSizeToggled},
        {plannedComparisonsAction, &BrimmeckStartWindow::onPlannedComparisonsToggled},
        {trendTestsAction, &BrimmeckStartWindow::onTrendTestsToggled},
    };
    for (const auto& [action, handler] : handlers)
        connect(action, &QAction::triggered, this, handler);
}

void BrimmeckStartWindow::onLoad()
{
    shell_.helperWindow()->setWindowIcon(BrimmeckIcon());
    specificComparisonsMenu->menuAction()->setVisible(false);
    loadQuestions();
    const Preferences& p = shell_.preferences;
    runMaximizedAction->setChecked(p.RunMaximizedSetting == QLatin1String("True"));
    choices_.AttritionTestMode = false;
    // The count box shows the count as number-to-text writes it.
    IgnoreNextCountChange = true;
    countBox->setText(QStringLiteral(" 2"));
    IgnoreNextCountChange = false;

    // There are three cases: any text other than "True" or "False", such as an empty setting,
    // leaves the mark, the design and the caption as they are. Maximized running above differs, as
    // anything but "True" clears its mark.
    if (p.LevelLabelsSetting == QLatin1String("True")) {
        levelLabelsAction->setChecked(true);
        design_.UseLevelLabels = true;
        proceedButton->setText(QStringLiteral("Yes, Enter &Labels for Levels..."));
    } else if (p.LevelLabelsSetting == QLatin1String("False")) {
        levelLabelsAction->setChecked(false);
        design_.UseLevelLabels = false;
    }
    if (p.OutlierCheckSetting == QLatin1String("True"))
        outlierCheckAction->setChecked(true);
    else if (p.OutlierCheckSetting == QLatin1String("False"))
        outlierCheckAction->setChecked(false);
    showSmallFsAction->setChecked(p.ShowSmallFs);
    // Taken after the label preference has been applied, so the caption the modes put back is the
    // one that fits it. With labels on, that is "Yes, Enter &Labels for Levels...".
    SavedHintCaption = hintLabel->text();
    SavedProceedCaption = proceedButton->text();
    showRecentFiles();
    problemLabelBox->setFocus();
}

void BrimmeckStartWindow::onLevelLabelsToggled()
{
    chooseLevelLabels(levelLabelsAction->isChecked());
    // In these modes the button leads to the design window whether or not labels are used. The
    // caption is set after chooseLevelLabels so that this wording is the one that stands.
    if (choices_.unequalCellSizes())
        proceedButton->setText(QStringLiteral("&Anova Design..."));
}

void BrimmeckStartWindow::onOutlierCheckToggled()
{
    // As in the next two handlers, the mark already shows the user's new choice and is passed on
    // as it is, without being inverted.
    storeOutlierCheck(outlierCheckAction->isChecked());
}

void BrimmeckStartWindow::onShowSmallFsToggled()
{
    storeShowFs(showSmallFsAction->isChecked());
}

void BrimmeckStartWindow::onRunMaximizedToggled()
{
    storeRunMaximized(runMaximizedAction->isChecked());
}

}  // namespace brimmeck
