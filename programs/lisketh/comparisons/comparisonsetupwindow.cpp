/*
 * Leads the user from the choice of comparison type through the entry of coefficients or abscissa
 * values to a set-up ready for the table. The values go straight into the current problem's
 * ComparisonSetup, while the window keeps just its place in the entry, CurrentSet and
 * CurrentGroup, both counted from 1. Control follows the captions: the text of the first option
 * tells which level of the type choice is showing, and the text of NextButton tells what its next
 * click does. The order is type, count or degree, values, check, ready state; dimension has to
 * size the arrays before a value is stored.
 */
#include "programs/lisketh/comparisons/comparisonsetupwindow.h"

#include "common/shell/exitroutine.h"
#include "common/shell/formevents.h"
#include "common/shell/shell.h"
#include "platform/basic.h"
#include "platform/basicerror.h"
#include "platform/prompter.h"
#include "platform/settingsstore.h"
#include "platform/updown.h"
#include "programs/lisketh/comparisons/comparisonsetup.h"
#include "programs/lisketh/comparisons/comparisontablewindow.h"
#include "programs/lisketh/engine/comparisonchecks.h"
#include "programs/lisketh/engine/comparisoncount.h"
#include "programs/lisketh/liskethprogram.h"

#include <QAction>
#include <QEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace lisketh {

using namespace MsgBoxStyle;

namespace {

// Designed positions in twips; the options inside their frame.
constexpr ControlPlace kSetupPlaces[] = {
    // name                  left   top  width  height
    {"comparisonTypeFrame",   120,  150,  4572,  1440},
    {"countLabel",           4900,  120,  2892,   924},
    {"countBox",             5220, 1080,   560,   495},
    {"countUpDown",          5800, 1080,   192,   492},
    {"OKButton",             6600, 1125,   972,   431},
    {"setPromptLabel",        240, 1800,  7332,   840},
    {"groupPromptLabel",        0, 2775,  3735,   495},
    {"valueBox",             3960, 2850,   855,   465},
    {"NextButton",           4920, 2880,  2892,   435},
    {"ComputeButton",         720, 3600,  3015,   495},
    {"DisplayButton",        4560, 3600,  2775,   495},
    {"RedefineButton",        720, 4320,  3015,   495},
    {"ReturnButton",         4560, 4320,  2775,   495},
    {"RestartButton",        2760, 5040,  2655,   495},
};

// In the units of the places above, which fit inside: NextButton ends at 4920 + 2892 = 7812 across
// and RestartButton at 5040 + 495 = 5535 down.
constexpr double kDesignWidth = 8055;
constexpr double kDesignHeight = 6812;

// These captions double as states: onNextClicked and storeValue compare the button's text with
// them. They must stay different from one another, and the button must be given its text from
// these constants, or a click does nothing or stores into the wrong array.
const QString kNextCoefficient = QStringLiteral("&Next Coefficient");
const QString kLastCoefficient = QStringLiteral("&Last Coefficient");
const QString kCheckCoefficients = QStringLiteral("&Check Coefficients");
const QString kNextAbscissa = QStringLiteral("&Next Abscissa Value");
const QString kLastAbscissa = QStringLiteral("&Last Abscissa Value");
const QString kCheckAbscissas = QStringLiteral("&Check Abscissa Values");
// The type choice is read from these two texts in the same way: the first option showing
// kTrendOption means the first level, kSingleOption the second.
const QString kTrendOption = QStringLiteral("Trend Test(s)");
const QString kSingleOption = QStringLiteral("Single component vs. remainder");
const QString kAbscissaInstruction =
    QStringLiteral("Enter abscissa values (numerical values of the independent variable):");

int ask(const EntryMessage& message)
{
    return prompter().MsgBox(message.text, message.buttonsAndIcon, message.title);
}

}  // namespace

// The controls are created before finishLoading is called, because the call passes on the two
// number boxes, and connectEvents and onLoad use the controls through their pointers.
ComparisonSetupWindow::ComparisonSetupWindow(LiskethProgram& program)
    : ProgramWindow(program.shell),
      program_(program),
      shell_(program.shell),
      layout_(program.shell.layout, this, MakeInnerArea(this), menuBar())
{
    setObjectName(QStringLiteral("Comparisons"));
    setWindowTitle(QStringLiteral("Set up Comparisons"));
    // Every control's text is bold, as in the program's other windows.
    QFont font = this->font();
    font.setBold(true);
    setFont(font);
    createControls();
    createMenus();
    finishLoading(&ComparisonSetupWindow::connectEvents, &ComparisonSetupWindow::onLoad, CloseBox::EndsProgram, {},
                  {countBox, valueBox});
}

void ComparisonSetupWindow::createControls()
{
    QWidget* area = centralWidget();
    comparisonTypeFrame = Named(new QGroupBox(QStringLiteral("Select Comparison Type:"), area), "comparisonTypeFrame");
    comparisonTypeFrame->setStyleSheet(QStringLiteral("QGroupBox::title { color: rgb(255, 0, 0); }"));
    // The index in typeOptions is the argument of onTypeClicked, so the order of the two matters
    // as much as their captions.
    typeOptions[0] = Named(new QRadioButton(kTrendOption, comparisonTypeFrame), "trendOption");
    typeOptions[1] = Named(new QRadioButton(QStringLiteral("Inter-group Specific Comparisons"), comparisonTypeFrame),
                           "comparisonsOption");
    countLabel = Named(new QLabel(QStringLiteral("How many Comparisons?"), area), "countLabel");
    countLabel->setWordWrap(true);
    countBox = Named(new QLineEdit(QStringLiteral("1"), area), "countBox");
    countUpDown = Named(new UpDown(area), "countUpDown");
    countUpDown->setBuddy(countBox);
    // The range belongs to the arrows; a number typed into the box is judged separately when OK is
    // clicked.
    countUpDown->setRange(1, 30);
    OKButton = Named(new QPushButton(QStringLiteral("&OK"), area), "OKButton");
    setPromptLabel = Named(new QLabel(area), "setPromptLabel");
    setPromptLabel->setAlignment(Qt::AlignCenter);
    setPromptLabel->setWordWrap(true);
    groupPromptLabel = Named(new QLabel(area), "groupPromptLabel");
    groupPromptLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    valueBox = Named(new QLineEdit(area), "valueBox");
    NextButton = Named(new QPushButton(kNextCoefficient, area), "NextButton");
    ComputeButton = Named(new QPushButton(QStringLiteral("&Compute Comparisons"), area), "ComputeButton");
    DisplayButton = Named(new QPushButton(QStringLiteral("&Display Coefficients "), area), "DisplayButton");
    RedefineButton = Named(new QPushButton(QStringLiteral("R&edefine Comparisons"), area), "RedefineButton");
    ReturnButton = Named(new QPushButton(QStringLiteral("&Return to Grid"), area), "ReturnButton");
    RestartButton = Named(new QPushButton(QStringLiteral("&New Problem"), area), "RestartButton");
    // With autoDefault set, Return presses the button that has the focus. focusNextStep and the
    // move to NextButton after the last value depend on this.
    for (QPushButton* b : {OKButton, NextButton, ComputeButton, DisplayButton, RedefineButton, ReturnButton, RestartButton})
        b->setAutoDefault(true);
    // The entry controls start hidden and appear as the type choice and OK call for them.
    for (QWidget* w : std::initializer_list<QWidget*>{countLabel, countBox, countUpDown, OKButton, setPromptLabel,
                                                      groupPromptLabel, valueBox, NextButton})
        w->hide();
    ComputeButton->setEnabled(false);
    DisplayButton->setEnabled(false);
}

void ComparisonSetupWindow::createMenus()
{
    FileItem = createMenu(QStringLiteral("&File"),
                          {{&ExitItem, "E&xit                   Alt + F4", "", MenuCommand::Exit}});
    createHelpMenu({&HelpItem, &ContentsItem, &SearchItem, &HowtoItem});
    setPlainMenuFont();
}

void ComparisonSetupWindow::connectEvents()
{
    connect(typeOptions[0], &QRadioButton::clicked, this, [this] { onTypeClicked(0); });
    connect(typeOptions[1], &QRadioButton::clicked, this, [this] { onTypeClicked(1); });
    connect(OKButton, &QPushButton::clicked, this, &ComparisonSetupWindow::onOKClicked);
    // textChanged is sent for setText and clear as well as for typing, so code that changes the
    // count text also hides an open entry through onCountChanged.
    connect(countBox, &QLineEdit::textChanged, this, &ComparisonSetupWindow::onCountChanged);
    connect(countBox, &QLineEdit::returnPressed, OKButton, &QPushButton::click);
    // Return in the value box acts as a click on NextButton, so a whole set can be typed without
    // leaving the keyboard.
    connect(valueBox, &QLineEdit::returnPressed, NextButton, &QPushButton::click);
    connect(NextButton, &QPushButton::clicked, this, &ComparisonSetupWindow::onNextClicked);
    connect(ComputeButton, &QPushButton::clicked, this, &ComparisonSetupWindow::onComputeClicked);
    connect(DisplayButton, &QPushButton::clicked, this, &ComparisonSetupWindow::onDisplayClicked);
    connect(RedefineButton, &QPushButton::clicked, this, &ComparisonSetupWindow::onRedefineClicked);
    connect(ReturnButton, &QPushButton::clicked, this, &ComparisonSetupWindow::onReturnClicked);
    connect(RestartButton, &QPushButton::clicked, this, &ComparisonSetupWindow::onRestartClicked);
}

// The set-up belongs to the current problem and not to the window, so what is entered here
// outlives hiding or unloading the window.
ComparisonSetup& ComparisonSetupWindow::setup()
{
    return program_.current.comparisons;
}

// Two sources count: the flag of this problem and the stored preference, whose text has to be
// exactly True. Either one is enough.
bool ComparisonSetupWindow::coefficientsOnly() const
{
    return program_.current.comparisons.coefficientsOnly
        || shell_.settings().value(kCoefficientsOnlyKey) == QLatin1String("True");
}

// k is taken from the sizes and not from the scores, so it holds on the coefficients-only road
// too. The sizes must be filled before the window loads, since the arrays are dimensioned by this
// number.
int ComparisonSetupWindow::groupCount() const
{
    return int(program_.current.comparisons.sizes.size());
}

QString ComparisonSetupWindow::groupsWord() const
{
    return program_.current.RepeatedMeasures ? QStringLiteral("treatments") : QStringLiteral("groups");
}

QString ComparisonSetupWindow::treatmentOrGroup() const
{
    return program_.current.RepeatedMeasures ? QStringLiteral("Treatment") : QStringLiteral("Group");
}

// A prompt is its head, the number with its leading blank and ":".
QString ComparisonSetupWindow::prompt(const QString& head, int number) const
{
    // The head "Coefficient for Group" with 2 gives "Coefficient for Group 2:"; the heads
    // therefore end without a blank.
    return head + Str(number) + QLatin1Char(':');
}

// The load: the type choice, or with only the coefficients wanted the
// entry of the abscissa values of every trend component.
void ComparisonSetupWindow::onLoad()
{
    shell_.layout.FormSwitching = false;
    // The layout comes before placeTypeOptions, which works from the size the frame has been
    // given.
    layout_.load(shell_.windowDesign(kDesignWidth, kDesignHeight, false), kSetupPlaces);
    placeTypeOptions();
    ComparisonSetup& s = setup();
    s.count = 1;
    s.singleComponent = false;
    s.sets.clear();
    countBox->setText(QStringLiteral("1"));
    if (coefficientsOnly()) {
        for (QWidget* w : std::initializer_list<QWidget*>{comparisonTypeFrame, ComputeButton, RedefineButton})
            w->hide();
        DisplayButton->setEnabled(false);
        // trends is set before dimension, which picks the row names by it. With 4 groups the call
        // below makes 3 sets of 4 zeros.
        s.trends = true;
        dimension(groupCount() - 1);
        openAbscissaEntry();
        setTabOrder(valueBox, NextButton);
    }
}

// Every dimensioning clears the sets, the names and the abscissa values.
void ComparisonSetupWindow::dimension(int count)
{
    // A negative count, as 0 groups give with k - 1, is taken as 0 for the sets and names;
    // converted to size_t as it stands it would become a huge length. The count itself is stored
    // unchanged.
    ComparisonSetup& s = setup();
    s.count = count;
    s.sets.assign(size_t(std::max(0, count)), std::vector<double>(size_t(groupCount()), 0.0));
    s.names = ComparisonNames(s.trends, std::max(0, count));
    s.abscissas.assign(size_t(groupCount()), 0.0);
}

void ComparisonSetupWindow::openAbscissaEntry()
{
    setPromptLabel->setText(kAbscissaInstruction);
    NextButton->setText(kNextAbscissa);
    ItemPrompt = QStringLiteral("Abscissa value for ") + treatmentOrGroup();
    // The names are those of trend components whatever was there before, one for each of the count
    // sets, so the count has to be settled first.
    setup().names = ComparisonNames(true, setup().count);
    CurrentGroup = 1;
    CurrentSet = 1;
    groupPromptLabel->setText(prompt(ItemPrompt, 1));
    showEntry(true);
}

// Every trend component, from the abscissa values.
void ComparisonSetupWindow::openAllComponents()
{
    ComparisonSetup& s = setup();
    // Cleared here because this road is also reached from OK, where a single component had been
    // chosen.
    s.singleComponent = false;
    dimension(groupCount() - 1);
    for (QWidget* w : std::initializer_list<QWidget*>{countLabel, OKButton, countBox, countUpDown})
        w->hide();
    openAbscissaEntry();
    comparisonTypeFrame->setEnabled(false);
}

void ComparisonSetupWindow::showEntry(bool shown)
{
    for (QWidget* w : std::initializer_list<QWidget*>{setPromptLabel, groupPromptLabel, valueBox, NextButton})
        w->setVisible(shown);
    // Clearing and focus belong to opening the entry; hiding it leaves the text in the box.
    if (shown) {
        valueBox->clear();
        valueBox->setFocus();
    }
}

// The type choice on two levels: trend tests or comparisons, then for
// trends one component or all of them. A click clears the abscissa values.
void ComparisonSetupWindow::onTypeClicked(int index)
{
    ComparisonSetup& s = setup();
    s.abscissas.assign(size_t(groupCount()), 0.0);
    // The first level. Index 0 goes on to the second level by changing the captions, index 1 goes
    // straight to the count of comparisons.
    if (typeOptions[0]->text() == kTrendOption) {
        s.count = 1;
        DisplayButton->setEnabled(false);
        ComputeButton->setEnabled(false);
        if (index == 0) {
            if (groupCount() < 3) {
                ask(TrendNeedsThreeGroupsMessage(program_.current.RepeatedMeasures ? Design::RepeatedMeasures
                                                                                    : Design::IndependentGroups));
                // An auto-exclusive radio button that is checked cannot be unchecked from code, so
                // the property is lifted for the moment it takes. The choice is then blank again
                // and can be made anew.
                typeOptions[0]->setAutoExclusive(false);
                typeOptions[0]->setChecked(false);
                typeOptions[0]->setAutoExclusive(true);
                return;
            }
            s.trends = true;
            typeOptions[0]->setText(kSingleOption);
            typeOptions[1]->setText(QStringLiteral("All components"));
            // Both options are cleared, since the click that led here left the first one checked
            // and it now stands for another choice.
            for (QRadioButton* option : typeOptions) {
                option->setAutoExclusive(false);
                option->setChecked(false);
                option->setAutoExclusive(true);
            }
            return;
        }
        s.trends = false;
        countLabel->setText(QStringLiteral("How many Comparisons?"));
        countBox->setText(QStringLiteral("1"));
        for (QWidget* w : std::initializer_list<QWidget*>{OKButton, countLabel, countBox, countUpDown})
            w->show();
        focusCountBox();
        // The frame is disabled once the choice is made, so the type cannot change under an entry;
        // onRedefineClicked enables it again.
        comparisonTypeFrame->setEnabled(false);
        return;
    }
    if (typeOptions[0]->text() != kSingleOption)
        return;
    // The count box now takes the degree of the polynomial instead of a number of comparisons.
    // singleComponent is what makes onOKClicked read it that way.
    if (index == 0) {
        countLabel->setText(QStringLiteral("Degree of polynomial (Enter 1 for Linear, 2 for Quadratic, etc)"));
        for (QWidget* w : std::initializer_list<QWidget*>{OKButton, countLabel, countBox, countUpDown})
            w->show();
        focusCountBox();
        s.singleComponent = true;
        comparisonTypeFrame->setEnabled(false);
        return;
    }
    openAllComponents();
    valueBox->setFocus();
}

// OK accepts the count of comparisons or the degree of the single
// component, after the questions a count outside 1 .. k - 1 brings.
void ComparisonSetupWindow::onOKClicked()
{
    ComparisonSetup& s = setup();
    const int k = groupCount();
    const Design design = program_.current.RepeatedMeasures ? Design::RepeatedMeasures : Design::IndependentGroups;
    const int m = ReadComparisonCount(countBox->text());
    s.count = m;
    if (const std::optional<EntryMessage> question = ComparisonCountQuestion(m, s.trends, k, design)) {
        const int answer = ask(*question);
        // A number below 1 ends here whatever the answer, so the arrays are not dimensioned from
        // it.
        if (m < 1) {
            if (s.trends) {
                if (answer == MsgBoxAnswer::OK) {
                    s.coefficientsOnly = true;
                } else {
                    s.count = 1;
                    countBox->setText(Str(1));
                    countBox->selectAll();
                }
            }
            return;
        }
        // From here on the number is at least 1 but still brought a question. For comparisons, OK
        // accepts it and falls through to the entry; another answer puts the count back to 1 and
        // waits for a new OK.
        if (!s.trends) {
            if (answer != MsgBoxAnswer::OK) {
                s.count = 1;
                countBox->setText(QStringLiteral("1"));
                countBox->selectAll();
                showEntry(false);
                return;
            }
        } else {
            // For a trend, OK gives up the single component and opens the entry for every
            // component; the other answer leaves degree 1 in the box.
            if (answer == MsgBoxAnswer::OK) {
                openAllComponents();
            } else {
                s.count = k - 1;
                countBox->setText(QStringLiteral("1"));
                countBox->selectAll();
                s.degree = 1;
                s.singleComponent = true;
            }
            return;
        }
    }
    int count = m;
    // The single component is tested against the rest, so the sets of every component are still
    // needed. With 4 groups and 2 typed, degree becomes 2 while count becomes 3.
    if (s.singleComponent) {
        s.degree = ReadComparisonCount(countBox->text());
        count = k - 1;
    }
    // Dimensioning comes before the entry opens, since storeValue writes into the arrays by index
    // and does not enlarge them.
    dimension(count);
    if (!s.trends) {
        SetPrompt = QStringLiteral("Enter coefficients for Comparison");
        setPromptLabel->setText(prompt(SetPrompt, 1));
        ItemPrompt = QStringLiteral("Coefficient for ") + treatmentOrGroup();
        NextButton->setText(kNextCoefficient);
        CurrentGroup = 1;
        CurrentSet = 1;
        groupPromptLabel->setText(prompt(ItemPrompt, 1));
        showEntry(true);
    } else {
        openAbscissaEntry();
    }
}

// A changed count abandons an entry that OK opened.
void ComparisonSetupWindow::onCountChanged()
{
    // What was stored stays in the set-up; the next OK that is accepted dimensions the arrays
    // afresh and so drops it.
    for (QWidget* w : std::initializer_list<QWidget*>{NextButton, valueBox, setPromptLabel, groupPromptLabel})
        w->hide();
}

// The value typed for the current group is stored; a text that is no
// number is refused and asked for again, with nothing stored.
void ComparisonSetupWindow::storeValue(bool last)
{
    ComparisonSetup& s = setup();
    // The kind of value is read from the caption, so this must run before the caption is changed
    // further down.
    const bool abscissa = NextButton->text() == kNextAbscissa || NextButton->text() == kLastAbscissa;
    const Design design = program_.current.RepeatedMeasures ? Design::RepeatedMeasures : Design::IndependentGroups;
    const EnteredValue entered = ReadEnteredValue(
        valueBox->text(), abscissa ? EntryKind::AbscissaValue : EntryKind::Coefficient, CurrentGroup, design);
    if (entered.refusal) {
        ask(*entered.refusal);
        valueBox->selectAll();
        valueBox->setFocus();
        return;
    }
    // Prompts count from 1 and the arrays from 0: the value of group 3 in set 2 goes to
    // sets[1][2].
    const auto i = size_t(CurrentGroup - 1);
    if (abscissa)
        s.abscissas[i] = entered.value;
    else
        s.sets[size_t(CurrentSet - 1)][i] = entered.value;
    const int k = groupCount();
    // After the last group the position stays at k and the button turns into the check. The checks
    // set CurrentGroup back to 1 when an entry starts again.
    if (last) {
        setPromptLabel->setText(abscissa ? QStringLiteral("Please click to check the abscissa values.")
                                         : QStringLiteral("Please click to check the coefficients."));
        groupPromptLabel->hide();
        valueBox->hide();
        NextButton->setText(abscissa ? kCheckAbscissas : kCheckCoefficients);
        NextButton->setFocus();
        return;
    }
    // Taken before the increment, because it asks whether the group coming next is the last. With
    // 3 groups, storing group 1 leaves the caption at Next, storing group 2 moves to group 3 and
    // changes it to Last, and storing group 3 changes it to Check.
    const bool lastNext = CurrentGroup == k - 1;
    ++CurrentGroup;
    groupPromptLabel->setText(prompt(ItemPrompt, CurrentGroup));
    valueBox->clear();
    valueBox->setFocus();
    if (lastNext)
        NextButton->setText(abscissa ? kLastAbscissa : kLastCoefficient);
}

// The one button that drives the entry: its caption is the entry's state.
void ComparisonSetupWindow::onNextClicked()
{
    const QString state = NextButton->text();
    if (state == kNextCoefficient || state == kNextAbscissa) {
        groupPromptLabel->show();
        // Next stores for the groups before the last one; the last group is stored under the Last
        // caption, so CurrentGroup does not pass k.
        if (CurrentGroup < groupCount())
            storeValue(false);
    } else if (state == kLastCoefficient || state == kLastAbscissa) {
        storeValue(true);
    } else if (state == kCheckCoefficients) {
        // The caption goes back to Next before the check, because both a refused set and an
        // accepted one with more to follow go on to an entry from group 1. After the final set the
        // ready state hides the button.
        NextButton->setText(kNextCoefficient);
        checkCoefficientSet();
    } else if (state == kCheckAbscissas) {
        checkAbscissaValues();
    }
}

void ComparisonSetupWindow::checkCoefficientSet()
{
    ComparisonSetup& s = setup();
    // A refused set leaves CurrentSet alone, so the same set is entered again over its old values.
    // An accepted set moves to the next, and after the last one the pairs are compared.
    if (const std::optional<EntryMessage> refusal = CheckCoefficientSet(s.sets[size_t(CurrentSet - 1)])) {
        ask(*refusal);
    } else if (CurrentSet < s.count) {
        ++CurrentSet;
    } else {
        checkOrthogonality();
        return;
    }
    CurrentGroup = 1;
    setPromptLabel->setText(prompt(SetPrompt, CurrentSet));
    groupPromptLabel->setText(prompt(ItemPrompt, 1));
    groupPromptLabel->show();
    valueBox->show();
    valueBox->clear();
    valueBox->setFocus();
}

// Each pair of sets that is not orthogonal is offered for redefinition;
// Yes starts the count and the sets again, No goes on to the next pair.
void ComparisonSetupWindow::checkOrthogonality()
{
    ComparisonSetup& s = setup();
    bool acceptedNonorthogonal = false;
    // The group sizes enter as weights, so two sets that are orthogonal for equal groups may be
    // listed here when the sizes differ.
    for (const NonorthogonalPair& pair : NonorthogonalPairs(s.sets, s.sizes)) {
        if (ask(pair.question) == MsgBoxAnswer::Yes) {
            redefine();
            return;
        }
        // One accepted pair is enough to leave out the message below that the coefficients are
        // valid; the sets can be computed all the same.
        acceptedNonorthogonal = true;
    }
    if (!acceptedNonorthogonal)
        ask(ValidCoefficientsMessage());
    enterReadyState();
    // Without scores there is nothing to compute from, and Display Coefficients is then the next
    // step.
    ComputeButton->setEnabled(s.haveScores);
    focusNextStep();
}

// Redefinition after Yes to the orthogonality question: one comparison,
// the count to be typed again.
void ComparisonSetupWindow::redefine()
{
    setup().count = 1;
    CurrentSet = 1;
    countBox->setText(QStringLiteral("1"));
    focusCountBox();
    // Called directly as well, because setText sends no textChanged when the box already shows 1.
    onCountChanged();
}

// The count box with the focus and its text selected, so that the number
// typed takes the place of the one it shows.
void ComparisonSetupWindow::focusCountBox()
{
    countBox->setFocus(Qt::OtherFocusReason);
    countBox->selectAll();
}

void ComparisonSetupWindow::checkAbscissaValues()
{
    ComparisonSetup& s = setup();
    // A refusal discards the position but not the numbers: the entry starts again at group 1 and
    // each value is overwritten as it is typed.
    if (const std::optional<EntryMessage> refusal = CheckAbscissaValues(s.abscissas)) {
        ask(*refusal);
        NextButton->setText(kNextAbscissa);
        setPromptLabel->setText(kAbscissaInstruction);
        ItemPrompt = QStringLiteral("Abscissa value for ") + treatmentOrGroup();
        CurrentGroup = 1;
        CurrentSet = 1;
        groupPromptLabel->setText(prompt(ItemPrompt, 1));
        showEntry(true);
        return;
    }
    try {
        // One set is made for each of the k - 1 components, even when a single one is to be
        // tested. This replaces the zeros that dimension put there, so the coefficients are first
        // usable after this check.
        s.sets = WeightedOrthogonalCoefficients(s.abscissas, s.sizes, groupCount() - 1);
    } catch (const BasicError&) {
        // Strictly monotone abscissas are always told apart; were they not,
        // the values are asked for again.
        ask(*CheckAbscissaValues(std::vector<double>(s.abscissas.size(), 0.0)));
        return;
    }
    s.count = groupCount() - 1;
    s.names = ComparisonNames(true, s.count);
    enterReadyState();
    // In coefficients-only use Compute stays disabled even if scores are present, and
    // focusNextStep then falls to Display.
    if (s.haveScores && !coefficientsOnly()) {
        ask(ValidAbscissaValuesMessage());
        ComputeButton->setEnabled(true);
    }
    focusNextStep();
}

// Reached from both checks once the sets are complete, which is why Display can be enabled here
// without a further test.
void ComparisonSetupWindow::enterReadyState()
{
    for (QWidget* w : std::initializer_list<QWidget*>{countLabel, countBox, countUpDown, OKButton, comparisonTypeFrame,
                                                      setPromptLabel, groupPromptLabel, valueBox, NextButton})
        w->hide();
    CurrentSet = 1;
    DisplayButton->setEnabled(true);
}

// The focus of the ready state: on the next step, Compute where it can be
// pressed, else Display, so that Return goes on with the values typed and
// never lands on Return to Grid, which throws them away.
void ComparisonSetupWindow::focusNextStep()
{
    // isVisibleTo asks whether the button was hidden within this window, so the answer holds even
    // while the window itself is not on the screen.
    QPushButton* next = ComputeButton->isVisibleTo(this) && ComputeButton->isEnabled() ? ComputeButton : DisplayButton;
    next->setFocus();
}

// Compute: the table is built from the sets with this window hidden; a
// build that stops (a zero error term, or No at the zero-F question) goes
// back to the grid with every score kept.
void ComparisonSetupWindow::onComputeClicked()
{
    ComparisonSetup& s = setup();
    // In this class only the two checks enable the button again, so a window shown again after the
    // table keeps Compute disabled until the values have been checked anew.
    ComputeButton->setEnabled(false);
    hide();
    ComparisonRequest request;
    // The degree is passed on in each case but has a meaning for the single component: with degree
    // 2 it names the quadratic component to be set against the remainder.
    request.partition = !s.trends ? Partition::Comparisons
                        : s.singleComponent ? Partition::SingleComponent
                                            : Partition::AllComponents;
    request.sets = s.sets;
    request.names = s.names;
    request.degree = s.degree;
    // Starts as true so that a build that throws takes the same way back to the grid as one that
    // reports itself abandoned.
    bool abandoned = true;
    try {
        s.table = BuildComparisonTable(s.sums, request);
        abandoned = s.table.abandoned;
    } catch (const BasicError&) {
        // The set-up only hands on sets the table can be built from.
    }
    if (abandoned) {
        shell_.layout.FormSwitching = true;
        shell_.windows.unload(this);
        program_.navigator.showDataEntry();
        return;
    }
    ShowComparisonTableWindow(program_, ComparisonView::Table);
}

// The coefficients over this window, in a window loaded afresh.
void ComparisonSetupWindow::onDisplayClicked()
{
    ShowComparisonTableWindow(program_, ComparisonView::Coefficients);
}

// Back to the type choice from any state.
void ComparisonSetupWindow::onRedefineClicked()
{
    comparisonTypeFrame->setEnabled(true);
    CurrentSet = 1;
    CurrentGroup = 1;
    // The captions of the first level have to come back, or onTypeClicked would take the next
    // click for a choice between one component and all of them.
    typeOptions[0]->setText(kTrendOption);
    typeOptions[1]->setText(QStringLiteral("Inter-group Specific Comparisons"));
    for (QRadioButton* option : typeOptions) {
        option->setAutoExclusive(false);
        option->setChecked(false);
        option->setAutoExclusive(true);
        option->show();
    }
    comparisonTypeFrame->show();
    countBox->setText(QStringLiteral("1"));
    setup().count = 1;
    valueBox->clear();
    for (QWidget* w : std::initializer_list<QWidget*>{countLabel, countBox, countUpDown, setPromptLabel,
                                                      groupPromptLabel, valueBox, NextButton, OKButton})
        w->hide();
    // Resets the state of the entry, which may have been left at Last or Check. The stored values
    // are not cleared here; the next type choice and dimension do that.
    NextButton->setText(kNextCoefficient);
    ComputeButton->setEnabled(false);
    DisplayButton->setEnabled(false);
    setup().singleComponent = false;
}

void ComparisonSetupWindow::onReturnClicked()
{
    shell_.layout.FormSwitching = true;
    shell_.windows.unload(this);
    program_.navigator.showDataEntry();
}

void ComparisonSetupWindow::onRestartClicked()
{
    shell_.flags.ExitRequested = false;
    // When no new problem is started, the window and its entries stay as they are.
    if (!StartNewProblem(shell_))
        return;
    shell_.layout.FormSwitching = true;
    shell_.windows.unload(this);
    program_.showStartWindow();
}

void ComparisonSetupWindow::onResized()
{
    if (layout_.resizeSuppressed())
        return;
    layout_.resize(QStringLiteral("Arial"));
    // The table of places lists the frame but not the options in it, so they have to be placed
    // after the frame has its new size.
    placeTypeOptions();
}

// The options keep their designed places in their frame, in the frame's
// share of the window, and its font.
void ComparisonSetupWindow::placeTypeOptions()
{
    // The divisors are the designed width and height of the frame, and int cuts off fractions. A
    // frame 90 pixels high gives 0.0625 pixels a unit, so the options start at 28 and 51 and are
    // 24 high. A change to the frame's entry in kSetupPlaces has to be made here too.
    const double unitsX = comparisonTypeFrame->width() / 4572.0;
    const double unitsY = comparisonTypeFrame->height() / 1440.0;
    typeOptions[0]->setGeometry(int(120 * unitsX), int(450 * unitsY), int(4350 * unitsX), int(390 * unitsY));
    typeOptions[1]->setGeometry(int(120 * unitsX), int(825 * unitsY), int(4350 * unitsX), int(390 * unitsY));
    for (QRadioButton* option : typeOptions)
        option->setFont(comparisonTypeFrame->font());
}

// A click in a number box empties it, as does the Delete key.
bool ComparisonSetupWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Resize && watched == centralWidget()) {
        onResized();
    } else if ((watched == countBox || watched == valueBox) && event->type() == QEvent::MouseButtonPress) {
        // The click is not swallowed, so the box still takes the focus and the caret. Emptying the
        // count box also sends textChanged, which closes an entry that is open.
        static_cast<QLineEdit*>(watched)->clear();
    } else if ((watched == countBox || watched == valueBox) && event->type() == QEvent::KeyPress
               && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Delete) {
        static_cast<QLineEdit*>(watched)->clear();
        // The key has done its work, so the box does not get to handle it a second time.
        return true;
    } else if (showHelpTopicOnRightClick(watched, event)) {
        return true;
    }
    return QMainWindow::eventFilter(watched, event);
}

}  // namespace lisketh
