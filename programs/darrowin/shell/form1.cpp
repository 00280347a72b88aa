/*
 * Asks for the number of groups, their sizes and their labels in a window designed in twips, and
 * ties the preference items to stored settings. The base window receives the table of places; the
 * constructor then adds the answer buttons and menus, connects them and sets the starting state
 * through Form_Load. The answer buttons are not in that table, so placeFrame positions them from
 * neighbouring controls after each resize. The free functions at the end build names and captions
 * for a group number counted from 1.
 */
#include "programs/darrowin/shell/form1.h"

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
constexpr ControlPlace kForm1Places[] = {
    // name                left   top  width  height
    {"Label7",               0,  120,  3015,   375},
    {"Text4",             3240,  120,  3975,   375},
    {"Label1",             960,  840,  4455,   375},
    {"Text1",             5640,  840,   552,   375},
    {"UpDown1",           6192,  840,   192,   375},
    {"Label2",             360, 2760,  6975,   375},
    {"Label6",             360, 1200,  6015,   375},
    {"Label3",              24, 1680,  5988,   372},
    {"Text2",             6080, 1680,   750,   375},
    {"UpDown2",           6830, 1680,   192,   372},
    {"Label5",             360, 2400,  5055,   375},
    {"Text3",              240, 3225,  5892,   375},
    {"Command1",          6240, 3225,   975,   405},
    {"Label4",             240, 4275,  6495,   375},
    {"Command2",           120, 4800,  3495,   495},
    {"Command3",          3840, 4800,  3615,   495},
    {"StartOverButton",   5760, 4800,  1575,   435},
};

// The minimum of 2 for both up-down controls agrees with the lower ends set in createControls, so
// a change belongs in both places.
StartWindowOptions darrowinStartWindow()
{
    StartWindowOptions options;
    options.places = kForm1Places;
    options.caption = QStringLiteral("One-Way Analysis of Variance");
    options.designWidth = 7575;
    options.loadHeight = 6528;
    options.defaultFactors = 1;
    options.upDownMinimum = 2;
    options.answerUpDownMinimum = 2;
    options.exitCaption = QStringLiteral("E&xit                 Alt + F4");
    return options;
}

// The item is checkable because its handler reads the new choice from isChecked, which Qt has
// flipped by the time triggered arrives.
QAction* item(QMenu* menu, const QString& caption)
{
    QAction* action = menu->addAction(caption);
    action->setCheckable(true);
    return action;
}

const QString& kMeanKey = kMeanResponseKey;

}  // namespace

Form1::Form1(DarrowinProgram& program)
    : StartWindow(program.shell, program.problem.design, program.navigator, darrowinStartWindow()),
      program_(program)
{
    // These two calls set the pointers that connectEvents and Form_Load use, so they come first
    // and Form_Load last.
    createControls();
    createMenus();
    startWatching();
    connectEvents();
    Form_Load();
}

void Form1::createControls()
{
    QWidget* area = centralWidget();
    Frame1 = new QFrame(area);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    // In both pairs index 0 is Yes and index 1 is No. Option2 lies inside Frame1 and is placed
    // relative to it, Option1 directly on the window's area.
    Option2 = {new QRadioButton(QStringLiteral("Yes"), Frame1),
               new QRadioButton(QStringLiteral("No"), Frame1)};
    Option1 = {new QRadioButton(QStringLiteral("Yes"), area),
               new QRadioButton(QStringLiteral("No"), area)};
    // Qt refuses to uncheck the checked button of an exclusive set, so with exclusivity on, code
    // could not return a question to unanswered. With it off, a click no longer clears the other
    // button by itself.
    for (QRadioButton* b : Option2)
        b->setAutoExclusive(false);
    for (QRadioButton* b : Option1)
        b->setAutoExclusive(false);
    UpDown1->setRange(2, kMaxGroups);
    UpDown2->setRange(2, 2000);
}

void Form1::createMenus()
{
    PreferenceItem = menuBar()->addMenu(QStringLiteral("Set &Preferences"));
    MaxItem = item(PreferenceItem, QStringLiteral("Run &Maximized"));
    Outlieritem = item(PreferenceItem, QStringLiteral("Check &Keyboard Input for Outliers"));
    // A starting value; Form_Load sets the mark again from the stored preference.
    Outlieritem->setChecked(true);
    Meanitem = item(PreferenceItem, QStringLiteral("&Include Test of Mean Response"));
    ShowFsitem = item(PreferenceItem, QStringLiteral("Show &F-ratios less than one"));
    setMenuHelpTopic(PreferenceItem->menuAction(), 5);
    setMenuHelpTopic(Outlieritem, 600);
    setMenuHelpTopic(Meanitem, 260);
    setMenuHelpTopic(ShowFsitem, 753);
    createHelpItems("Online Information");
}

void Form1::connectEvents()
{
    // Recent entries are numbered from 1, so action 0 opens entry 1. The index is captured by
    // value because the loop has ended long before a click.
    for (int i = 0; i < int(mnuLastFile.size()); ++i)
        connect(mnuLastFile[size_t(i)], &QAction::triggered, this, [this, i] { openRecentEntry(i + 1); });
    for (int i = 0; i < 2; ++i) {
        connect(Option2[size_t(i)], &QRadioButton::clicked, this, [this, i] { Option2_Click(i); });
        connect(Option1[size_t(i)], &QRadioButton::clicked, this, [this, i] { Option1_Click(i); });
    }
    connect(MaxItem, &QAction::triggered, this, [this] { storeRunMaximized(MaxItem->isChecked()); });
    connect(Outlieritem, &QAction::triggered, this,
            [this] { storeOutlierCheck(Outlieritem->isChecked()); });
    connect(ShowFsitem, &QAction::triggered, this, [this] { storeShowFs(ShowFsitem->isChecked()); });
    connect(Meanitem, &QAction::triggered, this, &Form1::Meanitem_Click);
}

// The answers' designed places, in the scale the size box shows (750 units
// wide by design); the equal-sizes answers stand in the size box's place,
// a little above it.
void Form1::placeFrame()
{
    // A size box 50 pixels wide gives 50 / 750 pixels per twip, so 300 twips become 20 pixels;
    // adding 0.5 rounds to the nearest pixel.
    const double unit = Text2->width() / 750.0;
    const auto px = [unit](int twips) { return int(twips * unit + 0.5); };
    // The frame just holds its answers: 120 + 900 is within 1092, and 420 + 300 within 721. The
    // lower limit of 0 keeps its top from leaving the window when the size box is near the upper
    // edge.
    Frame1->setGeometry(Text2->x(), std::max(0, Text2->y() - px(200)), px(1092), px(721));
    Option2[0]->setGeometry(px(120), px(80), px(900), px(300));
    Option2[1]->setGeometry(px(120), px(420), px(900), px(300));
    // The labels answers stand below the group count box, on either side of
    // the labels question's line.
    Option1[0]->setGeometry(Text1->x(), Label5->y() - px(120), px(900), px(300));
    // The first answer spans -120 to 180 twips from the label's top and this one 240 to 540, which
    // leaves 60 between them.
    Option1[1]->setGeometry(Text1->x(), Label5->y() + px(240), px(900), px(300));
    // The frame overlaps the size box, so it has to be on top for its answers to be seen and
    // clicked.
    Frame1->raise();
}

// The shared layout has placed the designed controls for the new size;
// the answers follow them.
void Form1::resizeEvent(QResizeEvent* event)
{
    StartWindow::resizeEvent(event);
    placeFrame();
}

void Form1::Form_Load()
{
    loadQuestions();
    Label1->setText(QStringLiteral("How many Groups are there?"));
    Label6->hide();
    Command2->setText(QStringLiteral("&Yes, proceed to data entry"));
    Command3->setText(QStringLiteral("&No, adjust Group information"));
    StartOverButton_Click();
    const Preferences& p = shell_.preferences;
    MaxItem->setChecked(p.RunMaximizedSetting == QLatin1String("True"));
    // The defaults differ: with neither setting stored as "True" or "False", the outlier check is
    // on and running maximized is off.
    Outlieritem->setChecked(p.OutlierCheckSetting != QLatin1String("False"));
    ShowFsitem->setChecked(p.ShowSmallFs);
    Meanitem->setChecked(shell_.settings().value(kMeanKey) == QLatin1String("True"));
    showRecentFiles();
    Text4->setFocus();
}

void Form1::Meanitem_Click()
{
    // Stored as the text that Form_Load compares with, so the two spellings must stay in step.
    shell_.settings().setValue(kMeanKey, Meanitem->isChecked() ? QStringLiteral("True")
                                                                : QStringLiteral("False"));
}

void Form1::PurposeItem_Click()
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

// The form depends on the total, not on the group, so one design never mixes the two: group 3 of 5
// starts with "C", group 3 of 27 with "G3". Single letters end at Z, hence the limit of 26.
QString GenericGroupName(int group, int groups)
{
    if (groups <= 26)
        return QString(QChar(char16_t(u'A' + group - 1)))
               + QStringLiteral("   (Click here to replace this generic Group label)");
    return QStringLiteral("G") + QString::number(group)
           + QStringLiteral(" (Click here to replace this generic Group label)");
}

// Looks for the ending that both forms of GenericGroupName share, so rewording that text means
// changing this too. The match is case-sensitive, and a typed name that contains the same words
// also counts as generic.
bool IsGenericGroupName(const QString& name)
{
    return name.contains(QLatin1String("Group label)"));
}

QString GroupLabelCaption(int group)
{
    // As in Basic, Str puts a blank before a number that is not negative, so the literal ends
    // without one.
    return QStringLiteral("Group") + Str(group)
           + QStringLiteral(" label: (Please use a unique first letter for each label)");
}

QString GroupSizeQuestion(int group)
{
    return QStringLiteral("How many scores are there in Group") + Str(group) + QStringLiteral("?");
}

}  // namespace darrowin
