#include "programs/darrowin/shell/darrowinstartwindow.h"

#include "common/shell/shell.h"
#include "platform/basic.h"
#include "platform/prompter.h"
#include "platform/settingsstore.h"
#include "platform/updown.h"
#include "programs/darrowin/darrowinprogram.h"

#include <QAction>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>

namespace darrowin {

namespace {

// The designed places of the controls (twips): the group count on the
// first line, the equal-sizes question and the size below it, then the
// labels question, the label and the confirmation.
constexpr ControlPlace kStartWindowPlaces[] = {
    // name                left   top  width  height
    {"problemLabelPrompt",               0,  120,  3015,   375},
    {"problemLabelBox",             3240,  120,  3975,   375},
    {"countQuestionLabel",             960,  840,  4455,   375},
    {"countBox",             5640,  840,   552,   375},
    {"countUpDown",           6192,  840,   192,   375},
    {"hintLabel",             360, 2760,  6975,   375},
    {"cyclingNoteLabel",             360, 1200,  6015,   375},
    {"answerQuestionLabel",              24, 1680,  5988,   372},
    {"answerBox",             6080, 1680,   750,   375},
    {"answerUpDown",           6830, 1680,   192,   372},
    {"nameQuestionLabel",             360, 2400,  5055,   375},
    {"nameBox",              240, 3225,  5892,   375},
    {"okButton",          6240, 3225,   975,   405},
    {"confirmationLabel",             240, 4275,  6495,   375},
    {"proceedButton",           120, 4800,  3495,   495},
    {"adjustButton",          3840, 4800,  3615,   495},
    {"StartOverButton",   5760, 4800,  1575,   435},
};

StartWindowOptions darrowinStartWindow()
{
    StartWindowOptions options;
    options.places = kStartWindowPlaces;
    options.caption = QStringLiteral("One-Way Analysis of Variance");
    options.designWidth = 7575;
    options.loadHeight = 6528;
    options.defaultFactors = 1;
    options.upDownMinimum = 2;
    options.answerUpDownMinimum = 2;
    options.exitCaption = QStringLiteral("E&xit                 Alt + F4");
    return options;
}

QAction* item(QMenu* menu, const QString& caption)
{
    QAction* action = menu->addAction(caption);
    action->setCheckable(true);
    return action;
}

const QString& kMeanKey = kMeanResponseKey;

}  // namespace

DarrowinStartWindow::DarrowinStartWindow(DarrowinProgram& program)
    : StartWindow(program.shell, program.problem.design, program.navigator, darrowinStartWindow()),
      program_(program)
{
    createControls();
    createMenus();
    startWatching();
    connectEvents();
    onLoad();
}

void DarrowinStartWindow::createControls()
{
    QWidget* area = centralWidget();
    equalSizesFrame = new QFrame(area);
    equalSizesFrame->setObjectName(QStringLiteral("equalSizesFrame"));
    equalSizesAnswers = {new QRadioButton(QStringLiteral("Yes"), equalSizesFrame),
               new QRadioButton(QStringLiteral("No"), equalSizesFrame)};
    labelsAnswers = {new QRadioButton(QStringLiteral("Yes"), area),
               new QRadioButton(QStringLiteral("No"), area)};
    for (QRadioButton* b : equalSizesAnswers)
        b->setAutoExclusive(false);
    for (QRadioButton* b : labelsAnswers)
        b->setAutoExclusive(false);
    countUpDown->setRange(2, kMaxGroups);
    answerUpDown->setRange(2, 2000);
}

void DarrowinStartWindow::createMenus()
{
    preferencesMenu = menuBar()->addMenu(QStringLiteral("Set &Preferences"));
    runMaximizedAction = item(preferencesMenu, QStringLiteral("Run &Maximized"));
    outlierCheckAction = item(preferencesMenu, QStringLiteral("Check &Keyboard Input for Outliers"));
    outlierCheckAction->setChecked(true);
    meanResponseAction = item(preferencesMenu, QStringLiteral("&Include Test of Mean Response"));
    showSmallFsAction = item(preferencesMenu, QStringLiteral("Show &F-ratios less than one"));
    setMenuHelpTopic(preferencesMenu->menuAction(), 5);
    setMenuHelpTopic(outlierCheckAction, 600);
    setMenuHelpTopic(meanResponseAction, 260);
    setMenuHelpTopic(showSmallFsAction, 753);
    createHelpItems("Online Information");
}

void DarrowinStartWindow::connectEvents()
{
    for (int i = 0; i < int(recentFileActions.size()); ++i)
        connect(recentFileActions[size_t(i)], &QAction::triggered, this, [this, i] { openRecentEntry(i + 1); });
    for (int i = 0; i < 2; ++i) {
        connect(equalSizesAnswers[size_t(i)], &QRadioButton::clicked, this, [this, i] { onEqualSizesAnswered(i); });
        connect(labelsAnswers[size_t(i)], &QRadioButton::clicked, this, [this, i] { onLabelsAnswered(i); });
    }
    connect(runMaximizedAction, &QAction::triggered, this, [this] { storeRunMaximized(runMaximizedAction->isChecked()); });
    connect(outlierCheckAction, &QAction::triggered, this,
            [this] { storeOutlierCheck(outlierCheckAction->isChecked()); });
    connect(showSmallFsAction, &QAction::triggered, this, [this] { storeShowFs(showSmallFsAction->isChecked()); });
    connect(meanResponseAction, &QAction::triggered, this, &DarrowinStartWindow::onMeanResponseToggled);
}

// The answers' designed places, in the scale the size box shows (750 units
// wide by design); the equal-sizes answers stand in the size box's place,
// a little above it.
void DarrowinStartWindow::placeFrame()
{
    const double unit = answerBox->width() / 750.0;
    const auto px = [unit](int twips) { return int(twips * unit + 0.5); };
    equalSizesFrame->setGeometry(answerBox->x(), std::max(0, answerBox->y() - px(200)), px(1092), px(721));
    equalSizesAnswers[0]->setGeometry(px(120), px(80), px(900), px(300));
    equalSizesAnswers[1]->setGeometry(px(120), px(420), px(900), px(300));
    // The labels answers stand below the group count box, on either side of
    // the labels question's line.
    labelsAnswers[0]->setGeometry(countBox->x(), nameQuestionLabel->y() - px(120), px(900), px(300));
    labelsAnswers[1]->setGeometry(countBox->x(), nameQuestionLabel->y() + px(240), px(900), px(300));
    equalSizesFrame->raise();
}

// The shared layout has placed the designed controls for the new size;
// the answers follow them.
void DarrowinStartWindow::resizeEvent(QResizeEvent* event)
{
    StartWindow::resizeEvent(event);
    placeFrame();
}

void DarrowinStartWindow::onLoad()
{
    loadQuestions();
    countQuestionLabel->setText(QStringLiteral("How many Groups are there?"));
    cyclingNoteLabel->hide();
    proceedButton->setText(QStringLiteral("&Yes, proceed to data entry"));
    adjustButton->setText(QStringLiteral("&No, adjust Group information"));
    onStartOverClicked();
    const Preferences& p = shell_.preferences;
    runMaximizedAction->setChecked(p.RunMaximizedSetting == QLatin1String("True"));
    outlierCheckAction->setChecked(p.OutlierCheckSetting != QLatin1String("False"));
    showSmallFsAction->setChecked(p.ShowSmallFs);
    meanResponseAction->setChecked(shell_.settings().value(kMeanKey) == QLatin1String("True"));
    showRecentFiles();
    problemLabelBox->setFocus();
}

void DarrowinStartWindow::onMeanResponseToggled()
{
    shell_.settings().setValue(kMeanKey, meanResponseAction->isChecked() ? QStringLiteral("True")
                                                                : QStringLiteral("False"));
}

void DarrowinStartWindow::onPurposeTriggered()
{
    prompter().MsgBox(
        QStringLiteral(
            "This program provides group means, variances, and analysis of variance for a "
            "one-way, independent groups design.  A graph showing means and confidence intervals "
            "may be obtained.  Post-hoc comparisons using Tukey's HSD procedure are available.  A "
            "maximum of 16352 scores is permitted.  If you have a repeated-measures design with "
            "one substantive factor, use the Brimmeck program instead."),
        MsgBoxStyle::OKOnly | MsgBoxStyle::Information, QStringLiteral("Purpose"));
}

QString GenericGroupName(int group, int groups)
{
    if (groups <= 26)
        return QString(QChar(char16_t(u'A' + group - 1)))
               + QStringLiteral("   (Click here to replace this generic Group label)");
    return QStringLiteral("G") + QString::number(group)
           + QStringLiteral(" (Click here to replace this generic Group label)");
}

bool IsGenericGroupName(const QString& name)
{
    return name.contains(QLatin1String("Group label)"));
}

QString GroupLabelCaption(int group)
{
    return QStringLiteral("Group") + Str(group)
           + QStringLiteral(" label: (Please use a unique first letter for each label)");
}

QString GroupSizeQuestion(int group)
{
    return QStringLiteral("How many scores are there in Group") + Str(group) + QStringLiteral("?");
}

}  // namespace darrowin
