// Quendle's design questions, answered the user's way: the totals of
// designs with one to three between factors, and every refusal with its
// message and nothing of the refused answer kept.

#include "tests/programs/quendle/quendletest.h"
#include "tests/support/screensizes.h"

#include "common/shell/levellabelsdialog.h"
#include "platform/updown.h"

#include <QAction>
#include <QFontMetrics>
#include <QLabel>

using startwindowdriver::Settle;
using startwindowdriver::TypeInto;

namespace {

// The tail shared by three refusals; it begins with two spaces because it is appended straight to
// the sentence naming the factor.
const QString kTooFewLevels = QStringLiteral(
    "  There must be at least 2 levels in a factor.  Please re-enter the design specifications.");

}  // namespace

// Works through the designs one by one: the total in the confirmation is compared with one worked
// out by hand, then the grid is opened and its rows, columns and captions are checked against the
// number of between factors.
TEST_F(QuendleTest, DesignsOfOneToThreeBetweenFactorsAreTotalledAndOpenTheirGrid)
{
    // N = product of the between levels x the sum of the scores per subject.
    struct Case {
        QuendleDesign design;
        int scores;
        const char* source;
    };
    const Case cases[] = {
        {{{3}, 4, {4, 2}}, 18, "3 x (4 + 2)"},
        {{{2, 3}, 4, {4, 2}}, 36, "2 x 3 x (4 + 2)"},
        {{{2, 2, 3}, 3, {3, 1, 2}}, 72, "2 x 2 x 3 x (3 + 1 + 2)"},
        {{{8176}, 2, {1, 1}}, 16352, "8176 x (1 + 1): the largest design"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.source);
        // The reset ends the previous case's run. form must be cleared with it, because
        // answerDesign starts a new program only when form is null; a stale pointer would send the
        // typing to a window that is gone.
        program.reset();
        form = nullptr;
        answerDesign(c.design);
        EXPECT_TRUE(messageBoxes().isEmpty());
        EXPECT_TRUE(form->confirmationLabel->isVisible());
        EXPECT_EQ(form->confirmationLabel->text(), QStringLiteral("The program is expecting %1 scores.  Is "
                                                       "that correct?")
                                            .arg(c.scores));
        // OK is hidden once the questions are answered, so proceedButton is what leads on to the
        // grid.
        EXPECT_FALSE(form->okButton->isVisible());
        QTest::mouseClick(form->proceedButton, Qt::LeftButton);
        Settle();
        DataGridWindow* grid = program->dataEntry.dataGridWindow();
        ASSERT_NE(grid, nullptr);
        // Time and Subj follow the b between factors, and FactorNames is counted from 1. With
        // levels {2, 3}, b is 2, NumFactors is 4, Time is factor 3 and Subj factor 4.
        const int b = int(c.design.levels.size());
        EXPECT_EQ(design().NumFactors, b + 2);
        EXPECT_EQ(design().FactorNames[size_t(b + 1)], "Time");
        EXPECT_EQ(design().FactorNames[size_t(b + 2)], "Subj");
        // The grid has one row per score and no heading row, so its row count is the confirmed
        // total itself.
        EXPECT_EQ(grid->scoresGrid->Rows(), c.scores);
        // Each of the b + 2 factors takes two columns, a name and a level, and the score takes the
        // last one. Columns count from 0: for b = 1 there are 7 columns and the scores stand in
        // column 6.
        EXPECT_EQ(grid->scoresGrid->Cols(), 2 * b + 5);
        EXPECT_EQ(grid->scoreColumn(), 2 * b + 4);
        EXPECT_EQ(grid->AnovaButton->text(), "&Anova Table");
        EXPECT_EQ(grid->Graphs->text(), b == 1 ? "Show &Graph..." : "Show Two-Way &Graphs...");
        EXPECT_EQ(grid->Tables->text(), b == 1 ? "Show Group &Means..." : "Show Two-&Way Tables...");
    }
}

// Follows the proposals from question to question: the periods for subject 1, then subject 1's own
// answer for subject 2, which is taken by clicking OK without typing.
TEST_F(QuendleTest, SubjectTwoIsProposedSubjectOnesScoresAndUntouchedNamesBecomeLetters)
{
    start();
    TypeInto(form->countBox, "2");
    // No name is given for this factor, so its name must end up as the letter A, while the second
    // factor keeps the typed Dose.
    startwindowdriver::AnswerFactor(form, 2);
    startwindowdriver::AnswerFactor(form, 3, "Dose");
    answer(5);  // periods
    EXPECT_EQ(form->answerQuestionLabel->text(), "How many Subjects are there in each treatment combination?");
    answer(3);  // subjects
    EXPECT_EQ(form->answerQuestionLabel->text(), "How many scores are there for Subject 1 in each treatment combination?");
    EXPECT_EQ(form->answerBox->text(), "5");  // the periods
    answer(3);
    EXPECT_EQ(form->answerBox->text(), "3");  // subject 1's answer
    // OK alone accepts the proposed 3. The total is then 2 x 3 levels x (3 + 3 + 1) scores = 42.
    QTest::mouseClick(form->okButton, Qt::LeftButton);
    answer(1);
    EXPECT_EQ(form->confirmationLabel->text(), "The program is expecting 42 scores.  Is that correct?");
    QTest::mouseClick(form->proceedButton, Qt::LeftButton);
    Settle();
    EXPECT_EQ(design().FactorNames[1], "A");
    EXPECT_EQ(design().FactorNames[2], "Dose");
    // ScoresPerSubject counts subjects from 0, unlike FactorNames above, which counts factors from
    // 1.
    EXPECT_EQ(design().ScoresPerSubject, (std::vector<int>{3, 3, 1}));
}

// Each question is read whole beside its answer box: a long one goes on to
// a second line inside its label, none runs under the box or its arrows.
TEST_F(QuendleTest, EveryQuestionShowsWholeBesideItsAnswerBox)
{
    start();
    TypeInto(form->countBox, "1");
    // Measures the question now on show, so it must be called before that question is answered.
    // The text is laid out again in the label's own font, alignment and wrapping, and the space it
    // needs is compared with the space the label has.
    const auto expectWhole = [this](const char* question) {
        SCOPED_TRACE(question);
        QLabel* label = form->answerQuestionLabel;
        EXPECT_EQ(label->text(), QString::fromLatin1(question));
        const QRect room = label->contentsRect();
        // The flags must follow the label's wrapping: measured as a single line, a wrapped
        // question would seem too wide, and measured as wrapped, an unwrapped one would seem to
        // fit.
        const int flags = label->wordWrap() ? Qt::TextWordWrap : Qt::TextSingleLine;
        const QRect needed = QFontMetrics(label->font()).boundingRect(room, flags | int(label->alignment()), label->text());
        // With wrapping on, too long a text shows up mainly as too much height; without it, as too
        // much width. Both are therefore compared.
        EXPECT_LE(needed.width(), room.width());
        EXPECT_LE(needed.height(), room.height());
        EXPECT_FALSE(label->geometry().intersects(form->answerBox->geometry()));
        EXPECT_FALSE(label->geometry().intersects(form->answerUpDown->geometry()));
    };
    expectWhole("How many levels are there in Factor 1?");
    startwindowdriver::AnswerFactor(form, 2);
    expectWhole("How many time periods are there?");
    answer(12);
    expectWhole("How many Subjects are there in each treatment combination?");
    answer(12);
    expectWhole("How many scores are there for Subject 1 in each treatment combination?");
    // Answers subjects 1 to 11, which leaves subject 12 on show and tests the question with a
    // two-digit number in it.
    for (int subject = 1; subject < 12; ++subject)
        answer(2);
    expectWhole("How many scores are there for Subject 12 in each treatment combination?");
}

// The count is refused as soon as it is typed, and 3.6 is refused like 4 rather than cut down to
// 3. All cases run in one window, so each refusal must leave it fit for the next entry.
TEST_F(QuendleTest, TheFactorCountIsRefusedOutsideOneToThree)
{
    struct Case {
        const char* typed;
        const char* title;
        const char* message;
    };
    const Case cases[] = {
        {"4", "Program Limitation", "Sorry, the program only accommodates 3 factors."},
        {"0", "Error", "There must be at least 1 factor (besides Time Periods and Subjects)."},
        {"3.6", "Program Limitation", "Sorry, the program only accommodates 3 factors."},
    };
    start();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        // Clears what the previous case left in the prompter, so that exactly one box is counted
        // per case. The answer is queued before the typing, since the typing itself brings up the
        // box.
        prompts.clear();
        prompts.answer(MsgBoxAnswer::OK);
        TypeInto(form->countBox, QString::fromLatin1(c.typed));
        ASSERT_EQ(messageBoxes().size(), 1);
        EXPECT_EQ(messageBoxes()[0].title, QString::fromLatin1(c.title));
        EXPECT_EQ(messageBoxes()[0].prompt, QString::fromLatin1(c.message));
        EXPECT_EQ(form->countBox->text(), "1");
        EXPECT_EQ(design().NumFactors, 1);
    }
    // The design that follows has one between factor.
    prompts.clear();
    TypeInto(form->countBox, "1");
    // Two levels, two periods, and two subjects with 1 and 2 scores: 2 x (1 + 2) = 6, so none of
    // the refused counts has left a trace in the total.
    startwindowdriver::AnswerFactor(form, 2);
    answer(2);
    answer(2);
    answer(1);
    answer(2);
    EXPECT_EQ(form->confirmationLabel->text(), "The program is expecting 6 scores.  Is that correct?");
}

// Takes the questions as far as the one under test, gives 1 there, and expects the same return to
// the first question wherever the refusal came.
TEST_F(QuendleTest, ALevelCountOfOneIsRefusedForFactorsPeriodsAndSubjects)
{
    struct Case {
        int question;  // 1: factor 2's levels, 2: the periods, 3: the subjects
        const char* what;
    };
    const Case cases[] = {
        {1, "You have specified that factor 2 has only 1 levels."},
        {2, "You have specified that the Time Periods factor  has only 1 levels."},
        {3, "You have specified that the Subjects per treatment combination factor has only 1 levels."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        program.reset();
        form = nullptr;
        start();
        prompts.answer(MsgBoxAnswer::OK);
        TypeInto(form->countBox, "2");
        // Three levels and the name Load both differ from the defaults, so the checks after the
        // refusal can tell a design that was reset from one that was kept.
        startwindowdriver::AnswerFactor(form, 3, "Load");
        startwindowdriver::AnswerFactor(form, c.question == 1 ? 1 : 2);
        // Case 2 stops here with 1 period. Case 3 gives 3 periods, which is accepted, and goes on
        // to answer 1 for the subjects.
        if (c.question >= 2)
            answer(c.question == 2 ? 1 : 3);
        if (c.question == 3)
            answer(1);
        ASSERT_EQ(messageBoxes().size(), 1);
        EXPECT_EQ(messageBoxes()[0].title, "Error");
        EXPECT_EQ(messageBoxes()[0].prompt, QString::fromLatin1(c.what) + kTooFewLevels);
        // Back at factor 1 with the defaults: nothing of the answers kept.
        EXPECT_EQ(form->answerQuestionLabel->text(), "How many levels are there in Factor 1?");
        EXPECT_EQ(design().FactorLevels[1], 2);
        EXPECT_EQ(design().FactorLevels[2], 2);
        // The name is back to the letter with its hint, as it stands before the user has touched
        // it.
        EXPECT_TRUE(design().FactorNames[1].startsWith("A   (Click here"));
        EXPECT_TRUE(form->nameBox->isVisible());
        EXPECT_FALSE(form->confirmationLabel->isVisible());
        prompts.clear();
    }
}

// With 4 periods, 5 scores are refused while 4, the limit itself, is accepted for subject 2.
TEST_F(QuendleTest, ScoresPerSubjectBeyondThePeriodsAreRefused)
{
    start();
    TypeInto(form->countBox, "1");
    startwindowdriver::AnswerFactor(form, 2);
    answer(4);  // periods
    answer(2);  // subjects
    prompts.answer(MsgBoxAnswer::OK);
    // The box is expected from the typing alone, before OK is clicked.
    TypeInto(form->answerBox, "5");
    ASSERT_EQ(messageBoxes().size(), 1);
    EXPECT_EQ(messageBoxes()[0].title, "Error");
    EXPECT_EQ(messageBoxes()[0].prompt,
              "The number of scores for a participant cannot be greater than the number of time "
              "periods.");
    // The refused 5 gives way to 2, and the click on OK takes that as subject 1's answer. The
    // total becomes 2 levels x (2 + 4) = 12.
    EXPECT_EQ(form->answerBox->text(), "2");
    QTest::mouseClick(form->okButton, Qt::LeftButton);
    answer(4);
    EXPECT_EQ(form->confirmationLabel->text(), "The program is expecting 12 scores.  Is that correct?");
    EXPECT_EQ(design().ScoresPerSubject, (std::vector<int>{2, 4}));
}

// The refusal comes after the last answer, when the total is known, and must leave neither a
// confirmation nor a grid.
TEST_F(QuendleTest, ADesignBeyondTheLimitIsRefusedAndTheQuestionsStartOver)
{
    struct Case {
        QuendleDesign design;
        const char* scores;
    };
    // The second total is 30000 x 30000 x 30000 x (300 + 300) = 16200000000000000; the message
    // must show it in full, so the product may not wrap around on the way.
    const Case cases[] = {
        {{{8177}, 2, {1, 1}}, "16354"},                          // one pair past the limit
        {{{30000, 30000, 30000}, 300, {300, 300}}, "16200000000000000"},  // beyond 32 bits
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scores);
        program.reset();
        form = nullptr;
        prompts.clear();
        prompts.answer(MsgBoxAnswer::OK);
        answerDesign(c.design);
        ASSERT_EQ(messageBoxes().size(), 1);
        EXPECT_EQ(messageBoxes()[0].title, "Program Limitation!");
        EXPECT_EQ(messageBoxes()[0].prompt,
                  QStringLiteral("You have specified %1 scores, but the maximum allowed by the "
                                 "program is 16352 scores.")
                      .arg(QLatin1String(c.scores)));
        EXPECT_FALSE(form->confirmationLabel->isVisible());
        EXPECT_FALSE(form->proceedButton->isVisible());
        // The count is open again at 1 and the scores per subject are emptied, so a new design
        // starts without remains of the refused one.
        EXPECT_EQ(form->countBox->text(), "1");
        EXPECT_TRUE(form->countBox->isEnabled());
        EXPECT_EQ(form->answerBox->text(), "2");
        EXPECT_TRUE(design().ScoresPerSubject.empty());
        EXPECT_EQ(program->dataEntry.dataGridWindow(), nullptr);
    }
}

// The record joins the factor names with commas, so Dose,mg with Time and Subj would read back as
// four names instead of three.
TEST_F(QuendleTest, AFactorNameWithACommaIsRefusedForTheRecentFilesRecord)
{
    start();
    TypeInto(form->countBox, "1");
    prompts.answer(MsgBoxAnswer::OK);
    TypeInto(form->nameBox, "Dose,mg");
    ASSERT_EQ(messageBoxes().size(), 1);
    EXPECT_EQ(messageBoxes()[0].prompt, "A factor name cannot contain a comma.");
    EXPECT_FALSE(design().FactorNames[1].contains(u','));
}

TEST_F(QuendleTest, LevelLabelsAreAskedForTheBetweenFactorsOnlyAndShowInTheGrid)
{
    // Stored before answerDesign starts the program, so the setting is in place for the whole run.
    store().setValue("Use_Level_Labels", "True");
    const QuendleDesign d{{2, 3}, 2, {2, 1}};
    answerDesign(d, {"Drug", "Age"});
    // The same button has two duties in turn: first it opens the label window, and after Finished
    // its caption changes and it leads to the grid.
    ASSERT_EQ(form->proceedButton->text(), "Yes, Enter &Labels for Levels...");
    QTest::mouseClick(form->proceedButton, Qt::LeftButton);
    Settle();
    auto* labeler = program->shell.windows.find<LevelLabelsDialog>();
    ASSERT_NE(labeler, nullptr);
    // Labels are asked factor by factor: lo and hi for the two levels of Drug, then y, m and o for
    // the three of Age.
    for (const char* label : {"lo", "hi", "y", "m", "o"}) {
        ASSERT_TRUE(labeler->labelBox->isEnabled()) << label;
        TypeInto(labeler->labelBox, QString::fromLatin1(label));
        QTest::keyClick(labeler->labelBox, Qt::Key_Return);
    }
    // Five labels for 2 + 3 levels, and none asked for Time or Subj.
    EXPECT_FALSE(labeler->labelBox->isEnabled());
    ASSERT_TRUE(labeler->FinishedButton->isEnabled());
    QTest::mouseClick(labeler->FinishedButton, Qt::LeftButton);
    Settle();
    ASSERT_TRUE(form->isVisible());
    ASSERT_EQ(form->proceedButton->text(), "&Proceed to Data Entry");
    QTest::mouseClick(form->proceedButton, Qt::LeftButton);
    Settle();
    DataGridWindow* grid = program->dataEntry.dataGridWindow();
    ASSERT_NE(grid, nullptr);
    // The expected order is worked out by the test, with factor 1 changing faster than factor 2.
    // Each combination has 2 + 1 rows, so row 3 is the first of the second combination: subject 1,
    // time 1, hi, y.
    const QList<GridRowLevels> rows = GridOrderOf(d);
    const QStringList drug{"lo", "hi"};
    const QStringList age{"y", "m", "o"};
    for (int r = 0; r < rows.size(); ++r) {
        // Levels stand in the odd columns, next to their factor's name. Subj and Time still show
        // numbers; only the between factors show labels.
        EXPECT_EQ(grid->scoresGrid->TextMatrix(r, 1), QString::number(rows[r].subject));
        EXPECT_EQ(grid->scoresGrid->TextMatrix(r, 3), QString::number(rows[r].time));
        EXPECT_EQ(grid->scoresGrid->TextMatrix(r, 5), drug[rows[r].levels[0] - 1]);
        EXPECT_EQ(grid->scoresGrid->TextMatrix(r, 7), age[rows[r].levels[1] - 1]);
    }
    EXPECT_TRUE(messageBoxes().isEmpty());
}

TEST_F(QuendleTest, ThreeBetweenFactorsMakeTheGridWindowWider)
{
    DataGridWindow* two = openGrid({{2, 2}, 2, {1, 1}});
    ASSERT_NE(two, nullptr);
    // The widths are copied out now because the window goes with the program at the reset below.
    const int twoWidth = two->width();
    const int twoGrid = two->scoresGrid->width();
    program.reset();
    form = nullptr;
    DataGridWindow* three = openGrid({{2, 2, 2}, 2, {1, 1}});
    ASSERT_NE(three, nullptr);
    // Widths are whole pixels, so the ratio is held to 1.2 only within 0.02.
    EXPECT_NEAR(double(three->width()) / twoWidth, 1.2, 0.02);
    EXPECT_NEAR(double(three->scoresGrid->width()) / twoGrid, 1.2, 0.02);
}

// Names stand in the even columns, Subj and Time first. The between factors are cut to three
// letters, while the four letters of Subj and Time stay whole.
TEST_F(QuendleTest, ANarrowGridCutsTheBetweenFactorsNamesButNotTimeAndSubj)
{
    DataGridWindow* grid = openGrid({{2, 2, 2}, 2, {1, 1}}, {"Treatment", "Dosage", "Location"});
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->scoresGrid->TextMatrix(0, 0), "Subj");
    EXPECT_EQ(grid->scoresGrid->TextMatrix(0, 2), "Time");
    EXPECT_EQ(grid->scoresGrid->TextMatrix(0, 4), "Tre");
    EXPECT_EQ(grid->scoresGrid->TextMatrix(0, 6), "Dos");
    EXPECT_EQ(grid->scoresGrid->TextMatrix(0, 8), "Loc");
    EXPECT_EQ(design().FactorNames[1], "Treatment");  // the design keeps the names
}

// On a screen of each size the screen tests run on, opened and maximized:
// the design questions, the confirmation they end in, and the grid it
// opens.
TEST_F(QuendleTest, ScreenSizesShowTheQuestionsAndTheGridWholeOpenedAndMaximized)
{
    SKIP_UNLESS_ON_SCREEN_TEST_SIZE();
    // Needed although answerDesign can start the program itself: form and its proceedButton are
    // passed as arguments below, before the function that answers the design is run.
    start();
    // The design and the grid are handed over as functions because the grid window does not exist
    // until the confirmation has been accepted.
    ExpectStartWindowAndNextWhole(
        form, [this] { answerDesign({{2, 3}, 2, {2, 2}}); }, form->proceedButton,
        [this] { return program->dataEntry.dataGridWindow(); });
}
