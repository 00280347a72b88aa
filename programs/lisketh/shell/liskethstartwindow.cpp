/*
 * Adds a design type question ahead of the one-way start window's own questions and words those
 * questions to suit the answer. The constructor builds the controls and menus, connects them and
 * then runs onLoad, which leaves the window in its start-over state with the design type waiting
 * for an answer. Choosing a type stores RepeatedMeasures in the program's current problem, where
 * unitWord and sizeQuestion read it, and opens the count question. The stored coefficients-only
 * preference, read afresh at each use, decides the proceed button's caption and how much of the
 * confirmation is shown.
 */
#include "programs/lisketh/shell/liskethstartwindow.h"

#include "common/shell/formevents.h"
#include "common/shell/preferences.h"
#include "common/shell/shell.h"
#include "platform/prompter.h"
#include "platform/settingsstore.h"
#include "platform/updown.h"
#include "programs/lisketh/liskethprogram.h"

#include <QAction>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>

#include <algorithm>
#include <iterator>

namespace lisketh {

namespace {

// The design type on a line of its own between the problem label and the
// count question, its answers side by side in a frame (placed inside it).
constexpr ControlPlace kDesignTypePlaces[] = {
    // name                   left   top  width  height
    {"designTypePrompt",       120,  880,  1900,   300},
    {"designTypeFrame",       2040,  840,  5370,   375},
    {"independentGroupsOption", 30,   38,  2700,   300},
    {"repeatedMeasuresOption", 2760,  38,  2580,   300},
};

// How far the design type's line moves the one-way questions down: the
// distance between two lines of questions.
constexpr int kDesignTypeLine = 720;

// The one-way start window's design with the design type on the line under
// the problem label and every question from the count on one line lower,
// into the room the design leaves below the buttons.
StartWindowOptions LiskethStartWindowOptions()
{
    constexpr size_t kCount = std::size(kGroupsStartWindowPlaces) + std::size(kDesignTypePlaces);
    // The table is built on the first call and then lasts for the whole run, so whatever refers to
    // it after this function returns stays valid.
    static const std::array<ControlPlace, kCount> places = [] {
        std::array<ControlPlace, kCount> p{};
        std::copy(kGroupsStartWindowPlaces.begin(), kGroupsStartWindowPlaces.end(), p.begin());
        for (size_t i = 0; i < kGroupsStartWindowPlaces.size(); ++i) {
            // The answers in the equal-sizes frame are placed inside it.
            const bool inFrame = QLatin1String(p[i].name).startsWith(QLatin1String("equalSizes"))
                                 && QLatin1String(p[i].name) != QLatin1String("equalSizesFrame");
            // The threshold is the design type frame's top: a control at 840 moves to 1560, while
            // one above that keeps its place. Answers inside the equal-sizes frame are measured
            // from the frame, which moves itself, so shifting them too would move them twice.
            if (!inFrame && p[i].top >= kDesignTypePlaces[1].top)
                p[i].top += kDesignTypeLine;
        }
        // These rows are added after the shift, so the design type keeps its own tops of 880 and
        // 840 instead of moving down with the questions below it.
        std::copy(std::begin(kDesignTypePlaces), std::end(kDesignTypePlaces),
                  p.begin() + std::ptrdiff_t(kGroupsStartWindowPlaces.size()));
        return p;
    }();
    StartWindowOptions options = OneWayStartWindowOptions(QStringLiteral("Specific Comparisons"));
    options.places = places;
    return options;
}

}  // namespace

// The order matters: connectEvents needs the buttons and the coefficients action to exist, and
// onLoad comes last because it sets texts, check marks and visibility on all of them.
LiskethStartWindow::LiskethStartWindow(LiskethProgram& program)
    : GroupsStartWindow(program.shell, program.problem.design, program.navigator, LiskethStartWindowOptions(),
                        program.groups, kMaxGroups),
      program_(program)
{
    answerFirstTitleAtOk_ = QStringLiteral("Please answer a previous question!");
    createControls();
    coefficientsOnlyAction = createPreferenceMenus(QStringLiteral("Get &Coefficients Only (no data entered)"));
    setMenuHelpTopic(preferencesMenu->menuAction(), 5);
    setMenuHelpTopic(outlierCheckAction, 600);
    setMenuHelpTopic(coefficientsOnlyAction, 270);
    setMenuHelpTopic(showSmallFsAction, 753);
    startWatching();
    connectEvents();
    onLoad();
}

void LiskethStartWindow::createControls()
{
    QWidget* area = centralWidget();
    designTypePrompt = new QLabel(QStringLiteral("Select design type:"), area);
    designTypePrompt->setObjectName(QStringLiteral("designTypePrompt"));
    designTypeFrame = new QFrame(area);
    designTypeFrame->setObjectName(QStringLiteral("designTypeFrame"));
    // The position in this array is the index that onDesignTypeChosen receives, where 1 means
    // repeated measures.
    designTypeAnswers = {
        Named(new QRadioButton(QStringLiteral("Independent Groups"), designTypeFrame), "independentGroupsOption"),
        Named(new QRadioButton(QStringLiteral("Repeated Measures"), designTypeFrame), "repeatedMeasuresOption")};
    // Qt does not let the checked button of an auto-exclusive group be unchecked, so starting over
    // could not clear both answers. onDesignTypeChosen keeps the two apart by hand instead.
    for (QRadioButton* b : designTypeAnswers)
        b->setAutoExclusive(false);
    answerUpDown->setRange(2, 3000);
    // The design type is the first question after the problem label.
    InsertInTabOrder(problemLabelBox, designTypeAnswers);
}

void LiskethStartWindow::connectEvents()
{
    // Both questions have two answers, so one loop serves them; i is captured by value because the
    // loop has ended by the time a button is clicked.
    for (int i = 0; i < 2; ++i) {
        connect(designTypeAnswers[size_t(i)], &QRadioButton::clicked, this, [this, i] { onDesignTypeChosen(i); });
        // Once the sizes are known to be equal or not, the design type stays.
        connect(equalSizesAnswers[size_t(i)], &QRadioButton::clicked, this, [this] {
            // onStartOverClicked shows the prompt and the frame again.
            designTypePrompt->hide();
            designTypeFrame->hide();
        });
    }
    // The triggered signal does not fire on setChecked, so setting the check mark in onLoad does
    // not run this handler or write the preference back.
    connect(coefficientsOnlyAction, &QAction::triggered, this, &LiskethStartWindow::onCoefficientsOnlyToggled);
}

void LiskethStartWindow::onLoad()
{
    loadQuestions();
    cyclingNoteLabel->hide();
    showPreferences();
    coefficientsOnlyAction->setChecked(coefficientsOnly());
    showProceedCaption();
    // Starting over comes after the preferences and the caption are set, and the focus goes to the
    // problem label once the questions are in their first state.
    onStartOverClicked();
    showRecentFiles();
    problemLabelBox->setFocus();
}

QString LiskethStartWindow::unitWord() const
{
    // RepeatedMeasures is read at each call, so it must be stored before any wording is built from
    // this.
    return program_.current.RepeatedMeasures ? QStringLiteral("Treatment") : QStringLiteral("Group");
}

QString LiskethStartWindow::sizeQuestion(int g) const
{
    // In repeated measures the same subjects go through each treatment, so one number covers them
    // all and g plays no part.
    return program_.current.RepeatedMeasures ? QStringLiteral("How many subjects are there in each Treatment?")
                                             : GroupSizeQuestion(g);
}

bool LiskethStartWindow::coefficientsOnly() const
{
    // The preference is kept as text, and any text other than exactly "True" counts as off.
    return shell_.settings().value(kCoefficientsOnlyKey) == QLatin1String("True");
}

void LiskethStartWindow::showProceedCaption()
{
    proceedButton->setText(coefficientsOnly() ? QStringLiteral("&Set up Trend tests")
                                              : QStringLiteral("&Yes, proceed to data entry"));
}

void LiskethStartWindow::onCoefficientsOnlyToggled()
{
    const bool on = coefficientsOnlyAction->isChecked();
    // The value is stored first because showProceedCaption reads the stored preference, not the
    // check mark.
    shell_.settings().setValue(kCoefficientsOnlyKey, TruthText(on));
    showProceedCaption();
    if (!on) {
        StartOverButton->show();
        return;
    }
    // A confirmation or label question may already be on screen when the preference is turned on.
    // These controls go, since the way to the coefficients neither checks nor asks for group
    // labels.
    for (QWidget* w : std::initializer_list<QWidget*>{confirmationLabel, nameQuestionLabel, adjustButton,
                                                      labelsAnswers[0], labelsAnswers[1], hintLabel, nameBox})
        w->hide();
}

// Without data the confirmation asks nothing: the proceed button alone
// leads on.
void LiskethStartWindow::confirmationShown()
{
    if (!coefficientsOnly())
        return;
    // The base window has just put these two up, so they are taken away again here.
    confirmationLabel->hide();
    adjustButton->hide();
}

void LiskethStartWindow::renameGenericGroups()
{
    QStringList& names = groups().names;
    for (int j = 1; j <= names.size(); ++j) {
        // Only names that are still generic follow the new unit word; labels the user typed are
        // kept. Numbering for the generic name starts at 1, while the list starts at 0.
        if (IsGenericGroupName(names[j - 1]))
            names[j - 1] = GenericGroupName(j, int(names.size()), unitWord());
    }
}

void LiskethStartWindow::onDesignTypeChosen(int index)
{
    // With auto-exclusion off, a second click on the chosen answer would uncheck it, so it is set
    // again here and the other one, 1 - index, is cleared.
    designTypeAnswers[size_t(index)]->setChecked(true);
    designTypeAnswers[size_t(1 - index)]->setChecked(false);
    const bool repeated = index == 1;
    // This must come before unitWord, renameGenericGroups and sizeQuestion, which all take their
    // wording from it. With index 1 the count question becomes "How many Treatments are there?".
    program_.current.RepeatedMeasures = repeated;
    const QString unit = unitWord();
    countQuestionLabel->setText(QStringLiteral("How many ") + unit + QStringLiteral("s are there?"));
    nameQuestionLabel->setText(QStringLiteral("Do you want to assign ") + unit + QStringLiteral(" labels?"));
    hintLabel->setText(unit + QStringLiteral(" 1 label:  (Please use a unique first letter for each label)"));
    renameGenericGroups();
    if (repeated) {
        // Equal sizes are a given for repeated measures, so that question is skipped: the flags
        // below record it as already answered with yes, and the size box is shown at once.
        answerQuestionLabel->setText(sizeQuestion(1));
        equalSizesFrame->hide();
        adjustButton->setText(QStringLiteral("&No, adjust subject information"));
        answerBox->show();
        answerUpDown->show();
        EqualScores = true;
        EqualScoresAnswered = true;
    } else {
        nameQuestionLabel->hide();
        answerQuestionLabel->setText(QStringLiteral("Is the number of scores the same for all groups?"));
        for (QRadioButton* b : equalSizesAnswers)
            b->setChecked(false);
        showEqualSizesFrame();
        adjustButton->setText(QStringLiteral("&No, adjust scores information"));
        answerUpDown->hide();
        labelsAnswers[0]->hide();
        labelsAnswers[1]->hide();
        // Independent groups may differ in size, so the equal-sizes question is open again, even
        // if a repeated-measures choice had marked it answered.
        EqualScoresAnswered = false;
    }
    for (QWidget* w : std::initializer_list<QWidget*>{okButton, countQuestionLabel, countBox, countUpDown,
                                                      answerQuestionLabel})
        w->show();
    focusAnswerBox(countBox);
}

void LiskethStartWindow::onAdjustClicked()
{
    const int k = groups().count();
    // Equal sizes need one answer for all groups, so the current group is set to the last; unequal
    // sizes are gone through again from the first. With four groups this gives 4 or 1.
    CurrentGroup = EqualScores ? k : 1;
    // The box starts from the first group's size, so at least one group with a size must exist by
    // now.
    answerBox->setText(QString::number(groups().sizes[0]));
    for (QWidget* w : std::initializer_list<QWidget*>{nameQuestionLabel, hintLabel, nameBox, labelsAnswers[0],
                                                      labelsAnswers[1], confirmationLabel, proceedButton,
                                                      adjustButton})
        w->hide();
    // Repeated measures is tested first because EqualScores is true there as well and would
    // otherwise pick the wording for groups.
    answerQuestionLabel->setText(program_.current.RepeatedMeasures ? sizeQuestion(1)
                                 : EqualScores ? QStringLiteral("How many scores are there per group?")
                                               : GroupSizeQuestion(1));
    okButton->show();
    countBox->setEnabled(false);
    countUpDown->setEnabled(true);
    for (QWidget* w : std::initializer_list<QWidget*>{answerQuestionLabel, answerBox, answerUpDown})
        w->show();
    answerBox->setEnabled(true);
    answerUpDown->setEnabled(true);
    StartOverButton->show();
}

void LiskethStartWindow::onStartOverClicked()
{
    // Cleared before the questions are reset, so that wording taken from unitWord says "Group"
    // until a type is chosen.
    program_.current.RepeatedMeasures = false;
    equalSizesFrame->hide();
    resetQuestions();
    // The count question is hidden after the reset, since it has to wait until onDesignTypeChosen
    // shows it.
    for (QWidget* w : std::initializer_list<QWidget*>{countQuestionLabel, countBox, countUpDown,
                                                      answerQuestionLabel})
        w->hide();
    for (QRadioButton* b : designTypeAnswers)
        b->setChecked(false);
    designTypePrompt->show();
    designTypeFrame->show();
    EqualScores = false;
}

void LiskethStartWindow::onPurposeTriggered()
{
    prompter().MsgBox(
        QStringLiteral(
            "This program carries out specific comparisons for designs with one substantive variable, "
            "with a maximum of 16352 scores.  Either an independent groups or repeated-measures design is "
            "acceptable.  If you are performing a trend test, the program can furnish orthogonal "
            "polynomial coefficients for an equally or unequally spaced independent variable, whether the "
            "design has equal or unequal cell n.  The program can simply furnish the coefficients (use the "
            "Set Preferences Menu) or carry out the analysis on raw data using the coefficients.")
            + QStringLiteral("\n\r")
            + QStringLiteral("To carry out post-hoc comparisons employing Tukey's HSD method, use Darrowin "
                             "or Brimmeck."),
        MsgBoxStyle::OKOnly | MsgBoxStyle::Information, QStringLiteral("Purpose"));
}

}  // namespace lisketh
