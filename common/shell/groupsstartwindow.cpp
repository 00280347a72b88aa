/*
 * Builds a one-way start window's own controls on top of the shared StartWindow, places them and
 * routes their events. The constructor makes and connects the two pairs of answers, but leaves
 * captions, default answers and visibility to resetQuestions, which puts the window back at the
 * group count. The answers collect in the GroupDesign held by reference, while design_ gets the
 * group count at once. createPreferenceMenus has to run before showPreferences, which ticks the
 * items it makes.
 */
#include "common/shell/groupsstartwindow.h"

#include "common/shell/formevents.h"
#include "common/shell/keyfilters.h"
#include "common/shell/shell.h"
#include "platform/basic.h"
#include "platform/updown.h"

#include <QAction>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>

// Boxes and their arrows touch: countBox ends at 5640 + 552 = 6192, where countUpDown begins. The
// frame spans 1480 to 2201 from the top and so covers answerBox at 1680 to 2055. StartOverButton
// lies within adjustButton, which runs from 3840 to 7455, so showConfirmation hides the one as it
// shows the other.
const std::array<ControlPlace, 22> kGroupsStartWindowPlaces{{
    // name                left   top  width  height
    {"problemLabelPrompt",      0,  120,  3015,   375},
    {"problemLabelBox",      3240,  120,  3975,   375},
    {"countQuestionLabel",    960,  840,  4455,   375},
    {"countBox",             5640,  840,   552,   375},
    {"countUpDown",          6192,  840,   192,   375},
    {"hintLabel",             360, 2760,  6975,   375},
    {"cyclingNoteLabel",      360, 1200,  6015,   375},
    {"answerQuestionLabel",   360, 1680,  5652,   372},
    {"answerBox",            6080, 1680,   750,   375},
    {"answerUpDown",         6830, 1680,   192,   372},
    {"nameQuestionLabel",     360, 2400,  5055,   375},
    {"nameBox",               240, 3225,  5892,   375},
    {"okButton",             6240, 3225,   975,   405},
    {"confirmationLabel",     240, 4275,  6495,   375},
    {"proceedButton",         120, 4800,  3495,   495},
    {"adjustButton",         3840, 4800,  3615,   495},
    {"StartOverButton",      5760, 4800,  1575,   435},
    // The size question stands in from the window's edge like the labels
    // question below it, so that its text keeps clear of the edge.
    // The equal-sizes answers stand in the size box's place, a little
    // above it; the labels answers below the group count box, on either
    // side of the labels question's line.
    {"equalSizesFrame",      6080, 1480,  1092,   721},
    {"equalSizesYes",         120,   80,   900,   300},
    {"equalSizesNo",          120,  420,   900,   300},
    {"labelsYes",            5640, 2280,   900,   300},
    {"labelsNo",             5640, 2640,   900,   300},
}};

StartWindowOptions OneWayStartWindowOptions(const QString& caption)
{
    StartWindowOptions options;
    options.places = kGroupsStartWindowPlaces;
    options.caption = caption;
    options.designWidth = 7575;
    options.loadHeight = 6528;
    options.defaultFactors = 1;
    options.upDownMinimum = 2;
    options.answerUpDownMinimum = 2;
    options.exitCaption = QStringLiteral("E&xit                 Alt + F4");
    return options;
}

// `groups` is kept by reference and has to outlive the window. unitWord() is virtual and answers
// "Group" during this constructor even for a program that says "Treatment", so texts with that
// word must be written later.
GroupsStartWindow::GroupsStartWindow(Shell& shell, Design& design, StartNavigator& navigator,
                                     const StartWindowOptions& options, GroupDesign& groups,
                                     int maxGroups)
    : StartWindow(shell, design, navigator, options), groups_(groups), maxGroups_(maxGroups)
{
    createGroupControls();
    connectGroupEvents();
}

void GroupsStartWindow::createGroupControls()
{
    QWidget* area = centralWidget();
    equalSizesFrame = new QFrame(area);
    equalSizesFrame->setObjectName(QStringLiteral("equalSizesFrame"));
    // The frame covers the size box where both are shown.
    equalSizesFrame->setAutoFillBackground(true);
    equalSizesAnswers = {Named(new QRadioButton(QStringLiteral("Yes"), equalSizesFrame), "equalSizesYes"),
                         Named(new QRadioButton(QStringLiteral("No"), equalSizesFrame), "equalSizesNo")};
    labelsAnswers = {Named(new QRadioButton(QStringLiteral("Yes"), area), "labelsYes"),
                     Named(new QRadioButton(QStringLiteral("No"), area), "labelsNo")};
    // Without auto-exclusion both answers of a pair can be unticked, as resetQuestions does with
    // these; Qt refuses to untick the ticked button of an exclusive set. The click handlers must
    // therefore clear the other answer themselves.
    for (QRadioButton* b : equalSizesAnswers)
        b->setAutoExclusive(false);
    for (QRadioButton* b : labelsAnswers) {
        b->setAutoExclusive(false);
        b->hide();
    }
    countUpDown->setRange(2, maxGroups_);
    answerUpDown->setRange(2, 2000);
    // The tab order follows the questions: each pair of answers after the
    // box before its question.
    InsertInTabOrder(countBox, equalSizesAnswers);
    InsertInTabOrder(answerBox, labelsAnswers);
}

// The order of the calls matters, as setTabOrder moves its second widget to just behind its first.
// The chain box, next becomes box, Yes, next and then box, Yes, No, next; with the calls swapped,
// No would stay behind.
void InsertInTabOrder(QWidget* before, const std::array<QRadioButton*, 2>& answers)
{
    QWidget::setTabOrder(before, answers[0]);
    QWidget::setTabOrder(answers[0], answers[1]);
}

void GroupsStartWindow::connectGroupEvents()
{
    for (int i = 0; i < int(recentFileActions.size()); ++i)
        connect(recentFileActions[size_t(i)], &QAction::triggered, this, [this, i] { openRecentEntry(i + 1); });
    for (int i = 0; i < 2; ++i) {
        connect(equalSizesAnswers[size_t(i)], &QRadioButton::clicked, this, [this, i] { onEqualSizesAnswered(i); });
        connect(labelsAnswers[size_t(i)], &QRadioButton::clicked, this, [this, i] { onLabelsAnswered(i); });
    }
}

// show() leaves the stacking order alone, so without raise() the size box could cover the answers.
void GroupsStartWindow::showEqualSizesFrame()
{
    equalSizesFrame->show();
    equalSizesFrame->raise();
}

bool GroupsStartWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress || !IsEnterKey(static_cast<QKeyEvent*>(event)))
        return StartWindow::eventFilter(watched, event);
    const bool okOffered = okButton->isVisible() && okButton->isEnabled();
    const bool sizeGiven = Val(answerBox->text()) != 0;
    // With an empty or zero size, or while OK cannot be clicked, the key goes on to StartWindow.
    // Returning true ends it here, so one press is not handled a second time by the box.
    if (((watched == answerBox && sizeGiven) || watched == nameBox) && okOffered) {
        okButton->click();
        return true;
    }
    if (watched == countBox && sizeGiven && answerBox->isHidden() && equalSizesFrame->isVisible()) {
        equalSizesAnswers[0]->setFocus(Qt::TabFocusReason);
        return true;
    }
    return StartWindow::eventFilter(watched, event);
}

void GroupsStartWindow::focusAnswerBox(QLineEdit* box)
{
    box->setFocus(Qt::OtherFocusReason);
    box->selectAll();
}

void GroupsStartWindow::resetQuestions()
{
    AnswerOrderWarned = false;
    LabelsQuestionAsked = false;
    for (QRadioButton* b : equalSizesAnswers)
        b->setChecked(false);
    for (QWidget* w : std::initializer_list<QWidget*>{labelsAnswers[0], labelsAnswers[1], nameQuestionLabel, okButton,
                                                      answerBox, answerUpDown, confirmationLabel, proceedButton,
                                                      adjustButton, hintLabel, nameBox})
        w->hide();
    // writeCount keeps onCountEdited from acting, so the design's level count and the groups are
    // set here by hand to match the 2 in the box.
    writeCount(2);
    design_.FactorLevels[1] = 2;
    resetGroups(2);
    labelsAnswers[0]->setChecked(false);
    labelsAnswers[1]->setChecked(true);
    groups().useLabels = false;
    hintLabel->setText(GroupLabelCaption(1, unitWord()));
    nameQuestionLabel->setText(QStringLiteral("Do you want to assign ") + unitWord() + QStringLiteral(" labels?"));
    for (QWidget* w : std::initializer_list<QWidget*>{countBox, countUpDown, answerBox, answerUpDown, okButton})
        w->setEnabled(true);
    StartOverButton->show();
    // EqualScores keeps its old value, so it means nothing until onEqualSizesAnswered sets this
    // flag again. The frame is not touched either; showEqualSizesFrame brings it up.
    EqualScoresAnswered = false;
}

// The returned item is not connected here. The handlers listen to triggered, which Qt sends for a
// user's choice but not for setChecked, so showPreferences can tick items without storing them
// again.
QAction* GroupsStartWindow::createPreferenceMenus(const QString& caption)
{
    const auto item = [this](const QString& text) {
        QAction* action = preferencesMenu->addAction(text);
        action->setCheckable(true);
        return action;
    };
    preferencesMenu = menuBar()->addMenu(QStringLiteral("Set &Preferences"));
    runMaximizedAction = item(QStringLiteral("Run &Maximized"));
    outlierCheckAction = item(QStringLiteral("Check &Keyboard Input for Outliers"));
    outlierCheckAction->setChecked(true);
    QAction* own = item(caption);
    showSmallFsAction = item(QStringLiteral("Show &F-ratios less than one"));
    createHelpItems("Online Information");
    connect(runMaximizedAction, &QAction::triggered, this,
            [this] { storeRunMaximized(runMaximizedAction->isChecked()); });
    connect(outlierCheckAction, &QAction::triggered, this,
            [this] { storeOutlierCheck(outlierCheckAction->isChecked()); });
    connect(showSmallFsAction, &QAction::triggered, this, [this] { storeShowFs(showSmallFsAction->isChecked()); });
    return own;
}

void GroupsStartWindow::showPreferences()
{
    const Preferences& p = shell_.preferences;
    // A setting that is neither "True" nor "False" leaves Run Maximized unticked but ticks the
    // outlier check, in line with the tick it is created with.
    runMaximizedAction->setChecked(p.RunMaximizedSetting == QLatin1String("True"));
    outlierCheckAction->setChecked(p.OutlierCheckSetting != QLatin1String("False"));
    showSmallFsAction->setChecked(p.ShowSmallFs);
}
