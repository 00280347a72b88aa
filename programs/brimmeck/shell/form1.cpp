/*
 * Builds the start window of the factorial analysis program and brings it to its opening state. A
 * set of options configures the shared base window, then the constructor adds the menus, connects
 * them and runs the load step, which copies the stored preferences into check marks, design and
 * captions. After that, the preference handlers pass each new check state on to be stored. The
 * load step also records two captions that the mode switches put back later, so it has to finish
 * before a mode is chosen.
 */
#include "programs/brimmeck/shell/form1.h"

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
    // The default of two factors agrees with the " 2" that Form_Load writes into the count box,
    // and with the lower limit of the arrows. Change them together.
    StartWindowOptions options;
    options.caption = QStringLiteral("Factorial Analysis of Variance");
    options.designWidth = 8325;
    options.loadHeight = 6600;
    options.defaultFactors = 2;
    options.upDownMinimum = 2;
    options.tooManyFactorsMessage = QStringLiteral("Sorry, the program only accommodates %1 factors.").arg(kMaxFactors);
    options.exitCaption = QStringLiteral("E&xit                 Alt + F4");
    // The start window opens the level labels only for equal cell sizes,
    // where every factor is labelled.
    options.labelerOptions = BrimmeckLabelerOptions(DesignChoices{});
    return options;
}

// Because the item is checkable, Qt flips its mark before triggered is emitted, so the handlers
// read isChecked() as the new state. Without a shortcut argument the empty key sequence assigns
// none.
QAction* item(QMenu* menu, const QString& caption, const QKeySequence& shortcut = {})
{
    QAction* action = menu->addAction(caption);
    action->setCheckable(true);
    action->setShortcut(shortcut);
    return action;
}

}  // namespace

// The order matters: connectMenus and Form_Load use the actions that createMenus makes. The window
// keeps references into program, which therefore has to outlive it.
Form1::Form1(BrimmeckProgram& program)
    : StartWindow(program.shell, program.problem.design, program.navigator, brimmeckStartWindow()),
      program_(program),
      choices_(program.choices)
{
    createMenus();
    startWatching();
    connectMenus();
    Form_Load();
}

void Form1::createMenus()
{
    PreferenceItem = menuBar()->addMenu(QStringLiteral("Set &Preferences"));
    Labelsitem = item(PreferenceItem, QStringLiteral("Use &Labels for Levels"));
    Outlieritem = item(PreferenceItem, QStringLiteral("Check &Keyboard Input for Outliers"));
    // Outlier checking starts switched on; Form_Load changes this only when the stored setting
    // reads exactly "True" or "False".
    Outlieritem->setChecked(true);
    ShowFsItem = item(PreferenceItem, QStringLiteral("Show &F-ratios less than one"));
    sepbar = PreferenceItem->addSeparator();
    MaxItem = item(PreferenceItem, QStringLiteral("Run &Maximized"));

    unequalitem = menuBar()->addMenu(QStringLiteral("&Unequal Cell Size"));
    randattitem = item(unequalitem, QStringLiteral("Test for &Random Attrition"),
                       QKeySequence(Qt::CTRL | Qt::Key_R));
    unweighteditem = item(unequalitem, QStringLiteral("&Unweighted Means Analysis"),
                          QKeySequence(Qt::CTRL | Qt::Key_U));
    proportionitem = item(unequalitem, QStringLiteral("&Proportional Cell Size (2 substantive) "),
                          QKeySequence(Qt::CTRL | Qt::Key_P));
    groupitem = item(unequalitem, QStringLiteral("Unequal &Group Size (2 substantive)"),
                     QKeySequence(Qt::CTRL | Qt::Key_G));

    // The menu's title is hidden, so its items carry no shortcuts: Ctrl+C
    // stays the boxes' copy.
    Specificitem = menuBar()->addMenu(QStringLiteral("Specific &Comparisons"));
    trenditem = item(Specificitem, QStringLiteral("&Trend Tests on Marginal Means"));
    Planneditem = item(Specificitem, QStringLiteral("Planned &Comparisons"));

    createHelpItems("Online Information");
}

// Connects to triggered, which a user's choice emits but setChecked does not. Code can therefore
// set marks, as Form_Load and the mode switches do, without running these handlers. The lambda
// copies i, so each recent file entry keeps its own index.
void Form1::connectMenus()
{
    for (size_t i = 0; i < mnuLastFile.size(); ++i)
        connect(mnuLastFile[i], &QAction::triggered, this, [this, i] { mnuLastFile_Click(int(i)); });
    const std::pair<QAction*, void (Form1::*)()> handlers[] = {
        {Labelsitem, &Form1::Labelsitem_Click},
        {Outlieritem, &Form1::Outlieritem_Click},
        {ShowFsItem, &Form1::ShowFsItem_Click},
        {MaxItem, &Form1::MaxItem_Click},
        {randattitem, &Form1::randattitem_Click},
        {unweighteditem, &Form1::unweighteditem_Click},
        {proportionitem, &Form1::proportionitem_Click},
        {groupitem, &Form1::groupitem_Click},
        {Planneditem, &Form1::Planneditem_Click},
        {trenditem, &Form1::trenditem_Click},
    };
    for (const auto& [action, handler] : handlers)
        connect(action, &QAction::triggered, this, handler);
}

void Form1::Form_Load()
{
    shell_.dummy()->setWindowIcon(BrimmeckIcon());
    // The title belongs to the menu's action, so hiding that takes the menu off the bar while its
    // items and their connections remain.
    Specificitem->menuAction()->setVisible(false);
    loadQuestions();
    const Preferences& p = shell_.preferences;
    MaxItem->setChecked(p.RunMaximizedSetting == QLatin1String("True"));
    choices_.AttritionTestMode = false;
    // The count box shows the count as number-to-text writes it.
    IgnoreNextCountChange = true;
    Text1->setText(QStringLiteral(" 2"));
    IgnoreNextCountChange = false;

    // Any text other than "True" or "False" leaves the mark, the design flag and the button
    // caption as they were.
    if (p.LevelLabelsSetting == QLatin1String("True")) {
        Labelsitem->setChecked(true);
        design_.UseLevelLabels = true;
        Command2->setText(QStringLiteral("Yes, Enter &Labels for Levels..."));
    } else if (p.LevelLabelsSetting == QLatin1String("False")) {
        Labelsitem->setChecked(false);
        design_.UseLevelLabels = false;
    }
    if (p.OutlierCheckSetting == QLatin1String("True"))
        Outlieritem->setChecked(true);
    else if (p.OutlierCheckSetting == QLatin1String("False"))
        Outlieritem->setChecked(false);
    ShowFsItem->setChecked(p.ShowSmallFs);
    // Taken after the label setting has been applied: with labels on, the saved button caption is
    // the one offering to enter labels, and that is what leaving a mode brings back.
    SavedLabel2Caption = Label2->text();
    SavedCommand2Caption = Command2->text();
    showRecentFiles();
    Text4->setFocus();
}

// In an unequal cell size mode the button leads to the design window, so its caption is set after
// chooseLevelLabels and has the last word.
void Form1::Labelsitem_Click()
{
    chooseLevelLabels(Labelsitem->isChecked());
    if (choices_.unequalCellSizes())
        Command2->setText(QStringLiteral("&Anova Design..."));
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

}  // namespace brimmeck
