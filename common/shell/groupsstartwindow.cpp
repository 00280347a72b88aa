#include "common/shell/groupsstartwindow.h"

#include "common/shell/keyfilters.h"
#include "common/shell/shell.h"
#include "platform/basic.h"
#include "platform/updown.h"

#include <QAction>
#include <QFontMetrics>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTextDocument>

const std::array<ControlPlace, 17> kGroupsStartWindowPlaces{{
    // name                left   top  width  height
    {"problemLabelPrompt",      0,  120,  3015,   375},
    {"problemLabelBox",      3240,  120,  3975,   375},
    {"countQuestionLabel",    960,  840,  4455,   375},
    {"countBox",             5640,  840,   552,   375},
    {"countUpDown",          6192,  840,   192,   375},
    {"hintLabel",             360, 2760,  6975,   375},
    {"cyclingNoteLabel",      360, 1200,  6015,   375},
    {"answerQuestionLabel",    24, 1680,  5988,   372},
    {"answerBox",            6080, 1680,   750,   375},
    {"answerUpDown",         6830, 1680,   192,   372},
    {"nameQuestionLabel",     360, 2400,  5055,   375},
    {"nameBox",               240, 3225,  5892,   375},
    {"okButton",             6240, 3225,   975,   405},
    {"confirmationLabel",     240, 4275,  6495,   375},
    {"proceedButton",         120, 4800,  3495,   495},
    {"adjustButton",         3840, 4800,  3615,   495},
    {"StartOverButton",      5760, 4800,  1575,   435},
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
    equalSizesAnswers = {new QRadioButton(QStringLiteral("Yes"), equalSizesFrame),
                         new QRadioButton(QStringLiteral("No"), equalSizesFrame)};
    labelsAnswers = {new QRadioButton(QStringLiteral("Yes"), area), new QRadioButton(QStringLiteral("No"), area)};
    for (QRadioButton* b : equalSizesAnswers)
        b->setAutoExclusive(false);
    for (QRadioButton* b : labelsAnswers) {
        b->setAutoExclusive(false);
        b->hide();
    }
    countUpDown->setRange(2, maxGroups_);
    answerUpDown->setRange(2, 2000);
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

// The answers' designed places, in the scale the size box shows (750 units
// wide by design); the equal-sizes answers stand in the size box's place,
// a little above it.
void GroupsStartWindow::placeFrame()
{
    const double unit = answerBox->width() / 750.0;
    const auto px = [unit](int twips) { return int(twips * unit + 0.5); };
    equalSizesAnswers[0]->setGeometry(px(120), px(80), px(900), px(300));
    equalSizesAnswers[1]->setGeometry(px(120), px(420), px(900), px(300));
    // Measured only while the frame is shown, as the labels answers below:
    // showEqualSizesFrame places the frame again when it appears.
    const int answersWidth = equalSizesFrame->isHidden()
                                 ? 0
                                 : std::max(WidenToCaption(equalSizesAnswers[0]), WidenToCaption(equalSizesAnswers[1]));
    equalSizesFrame->setGeometry(answerBox->x(), std::max(0, answerBox->y() - px(200)),
                                 std::max(px(1092), px(120) + answersWidth), px(721));
    // The labels answers stand below the group count box, on either side of
    // the labels question's line.
    labelsAnswers[0]->setGeometry(countBox->x(), nameQuestionLabel->y() - px(120), px(900), px(300));
    labelsAnswers[1]->setGeometry(countBox->x(), nameQuestionLabel->y() + px(240), px(900), px(300));
    widenLabelsAnswers();
    equalSizesFrame->raise();
}

void GroupsStartWindow::showEqualSizesFrame()
{
    if (!equalSizesFrame->isHidden())
        return;
    equalSizesFrame->show();
    placeFrame();
}

// Measured only while shown: they are hidden until the labels question is
// asked, and measuring their captions before would only add to the
// window's start.
void GroupsStartWindow::widenLabelsAnswers()
{
    for (QRadioButton* b : labelsAnswers) {
        if (!b->isHidden())
            WidenToCaption(b);
    }
}

namespace {

// A caption as drawn: an "&" marks the access key and is not shown ("&&"
// shows one).
QString shownCaption(QString caption)
{
    caption.replace(QLatin1String("&&"), QString(QChar(1)));
    caption.remove(QLatin1Char('&'));
    caption.replace(QChar(1), QLatin1Char('&'));
    return caption;
}

// The size `control` needs for its caption in its font. A one-line label
// of plain text without frame or indent is measured by its caption's
// advance and its margins alone: its own size hint lays the caption out as
// a paragraph three times over, several times the work, and the window
// measures its prompts while it starts. Other controls give their size
// hints, which an option button keeps until its caption or font changes.
QSize captionSize(QWidget* control)
{
    auto* label = qobject_cast<QLabel*>(control);
    if (!label || label->wordWrap() || label->textFormat() == Qt::RichText || Qt::mightBeRichText(label->text())
        || label->indent() >= 0 || label->frameWidth() != 0)
        return control->sizeHint();
    label->ensurePolished();
    const QFontMetrics metrics(label->font());
    const QString text = label->buddy() ? shownCaption(label->text()) : label->text();
    const int margin = label->margin();
    return QSize(metrics.horizontalAdvance(text), metrics.height())
        .grownBy(label->contentsMargins() + QMargins(margin, margin, margin, margin));
}

}  // namespace

int WidenToCaption(QWidget* control)
{
    const QSize needed = captionSize(control);
    const int width = std::max(control->width(), needed.width());
    control->resize(width, std::max(control->height(), needed.height()));
    return width;
}

// The shared layout has placed the designed controls for the new size;
// the answers follow them.
void GroupsStartWindow::resizeEvent(QResizeEvent* event)
{
    StartWindow::resizeEvent(event);
    placeFrame();
}

bool GroupsStartWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress || !IsEnterKey(static_cast<QKeyEvent*>(event)))
        return StartWindow::eventFilter(watched, event);
    const bool okOffered = okButton->isVisible() && okButton->isEnabled();
    const bool sizeGiven = Val(answerBox->text()) != 0;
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
    placeFrame();
    for (QRadioButton* b : equalSizesAnswers)
        b->setChecked(false);
    for (QWidget* w : std::initializer_list<QWidget*>{labelsAnswers[0], labelsAnswers[1], nameQuestionLabel, okButton,
                                                      answerBox, answerUpDown, confirmationLabel, proceedButton,
                                                      adjustButton, hintLabel, nameBox})
        w->hide();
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
    EqualScoresAnswered = false;
}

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
    runMaximizedAction->setChecked(p.RunMaximizedSetting == QLatin1String("True"));
    outlierCheckAction->setChecked(p.OutlierCheckSetting != QLatin1String("False"));
    showSmallFsAction->setChecked(p.ShowSmallFs);
}
