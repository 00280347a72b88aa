// The start window's design questions, driven as a user drives them.

#include "tests/programs/tesselin/tesselintest.h"
#include "tests/support/deletekey.h"
#include "tests/support/screensizes.h"

#include "common/dataentry/datagridwindow.h"
#include "programs/tesselin/engine/state.h"
#include "platform/helpwindow.h"
#include "platform/updown.h"
#include "common/shell/levellabelsdialog.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

using namespace tesselin;

namespace {

// What the name box shows for factor 1 until the user names it: the factor's letter followed by a
// hint. When the design is confirmed, a name of this kind is cut to its letter.
const QString kGenericA = QStringLiteral("A   (Click here to replace this generic factor name)");

// Reads the colour from the palette's text role. The tests use it to tell a generic name, shown in
// red, from one the user gave.
QColor textColour(const QLineEdit* box)
{
    return box->palette().color(QPalette::Text);
}

}  // namespace

// The design is already filled in before any question is answered: 3 factors of 2 levels with
// generic names. The confirmation and its two buttons stay hidden until every factor has been
// asked.
TEST_F(TesselinTest, FirstDisplayShowsTheDefaultDesign)
{
    start();
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Functional Measurement"));
    EXPECT_EQ(form->countBox->text(), QStringLiteral("3"));
    EXPECT_EQ(form->answerBox->text(), QStringLiteral("2"));
    EXPECT_EQ(form->nameBox->text(), kGenericA);
    EXPECT_EQ(textColour(form->nameBox), QColor(Qt::red));
    EXPECT_EQ(form->problemLabelBox->text(), QString());
    // The optional problem label has the focus first, so a test that types a count must go to its
    // box.
    EXPECT_EQ(QApplication::focusWidget(), form->problemLabelBox);
    EXPECT_FALSE(form->confirmationLabel->isVisible());
    EXPECT_FALSE(form->proceedButton->isVisible());
    EXPECT_FALSE(form->adjustButton->isVisible());
    EXPECT_EQ(design().NumFactors, 3);
    EXPECT_EQ(design().FactorLevels[3], 2);
}

// Seven is over the limit of six. The count falls back to 2, neither to the limit nor to the
// default of 3, and the design is rebuilt for two factors.
TEST_F(TesselinTest, MoreThanSixFactorsLeaveTwo)
{
    start();
    // The message comes up during the typing, so its answer is set beforehand.
    prompts.answer(MsgBoxAnswer::OK);
    typeInto(form->countBox, QStringLiteral("7"));
    ASSERT_EQ(prompts.boxes().size(), 1);
    EXPECT_EQ(prompts.boxes()[0].title, QStringLiteral("Program Limitation"));
    EXPECT_EQ(prompts.boxes()[0].buttonsAndIcon, MsgBoxStyle::OKOnly | MsgBoxStyle::Exclamation);
    EXPECT_EQ(form->countBox->text(), QStringLiteral("2"));
    EXPECT_EQ(design().NumFactors, 2);
    // The design must agree with the corrected box: 2 levels each and generic names again.
    EXPECT_EQ(design().FactorLevels[1], 2);
    EXPECT_EQ(design().FactorLevels[2], 2);
    EXPECT_EQ(design().FactorNames[2],
              QStringLiteral("B   (Click here to replace this generic factor name)"));
}

// Both counts must be at least 2. A factor count of 1 locks the level box as well as OK, since
// there is no valid design to ask about; a level count of 1 blocks OK.
TEST_F(TesselinTest, TooFewFactorsOrLevelsDisableOk)
{
    start();
    typeInto(form->countBox, QStringLiteral("1"));
    EXPECT_FALSE(form->okButton->isEnabled());
    EXPECT_FALSE(form->answerBox->isEnabled());
    typeInto(form->countBox, QStringLiteral("2"));
    EXPECT_TRUE(form->okButton->isEnabled());
    EXPECT_TRUE(form->answerBox->isEnabled());
    typeInto(form->answerBox, QStringLiteral("1"));
    EXPECT_FALSE(form->okButton->isEnabled());
}

TEST_F(TesselinTest, CountsAreRoundedToWholeNumbers)
{
    start();
    typeInto(form->answerBox, QStringLiteral("1.5"));  // 1.5 rounds to 2
    // The box itself shows the rounded value, so the user sees the count that will be used.
    EXPECT_EQ(form->answerBox->text(), QStringLiteral("2"));
    EXPECT_TRUE(form->okButton->isEnabled());
    // A period with nothing after it is dropped, which leaves 2.
    typeInto(form->answerBox, QStringLiteral("2."));
    EXPECT_EQ(form->answerBox->text(), QStringLiteral("2"));
}

// A period alone has no value to round. It counts as too few and disables OK, but brings up no
// message, since the user may still be typing.
TEST_F(TesselinTest, ALonePeriodIsNoCount)
{
    start();
    typeInto(form->answerBox, QStringLiteral("."));
    EXPECT_FALSE(form->okButton->isEnabled());
    typeInto(form->countBox, QStringLiteral("."));
    EXPECT_FALSE(form->okButton->isEnabled());
    EXPECT_FALSE(form->answerBox->isEnabled());
    EXPECT_TRUE(prompts.boxes().isEmpty());
}

TEST_F(TesselinTest, CountBoxesRefuseOtherKeys)
{
    start();
    typeInto(form->answerBox, QStringLiteral("3"));
    prompts.answer(MsgBoxAnswer::OK);
    // A letter is refused with a message, and the 3 typed before it is lost too: the box ends up
    // empty.
    QTest::keyClick(form->answerBox, Qt::Key_X);
    ASSERT_EQ(prompts.titles(), QStringList{QStringLiteral("Error!")});
    EXPECT_EQ(prompts.boxes()[0].prompt, QStringLiteral("Only numeric characters are permitted here"));
    EXPECT_EQ(form->answerBox->text(), QString());
}

TEST_F(TesselinTest, DeleteEditsACountBoxWithoutAMessage)
{
    // The X11 keyboard hands Delete the DEL character as its text; it types
    // nothing and removes the digit after the cursor.
    start();
    typeInto(form->answerBox, QStringLiteral("12"));
    form->answerBox->setFocus(Qt::OtherFocusReason);
    // With the cursor before the 1, Delete takes that digit and "12" becomes "2".
    form->answerBox->setCursorPosition(0);
    PressDeleteKey(form->answerBox);
    EXPECT_TRUE(prompts.boxes().isEmpty());
    EXPECT_EQ(form->answerBox->text(), QStringLiteral("2"));
}

TEST_F(TesselinTest, ControlKeysInACountBoxAreNoInput)
{
    // A keyboard sends a control character with Ctrl and a letter (Ctrl+A
    // is character 1); the line edit's own commands must still work.
    struct Case {
        Qt::Key key;
        QString text;
        const char* what;
    };
    // Ctrl+A comes in two forms, as the control character and as the plain letter. A check that
    // looked only at the text would take the second for a typed "a" and show the message.
    const Case cases[] = {
        {Qt::Key_A, QString(QChar(1)), "Ctrl+A with its control character"},
        {Qt::Key_A, QStringLiteral("a"), "Ctrl+A with the letter"},
        {Qt::Key_C, QString(QChar(3)), "Ctrl+C"},
    };
    start();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        typeInto(form->answerBox, QStringLiteral("3"));
        form->answerBox->setFocus(Qt::OtherFocusReason);
        // The event is built by hand so that its text can be chosen; sendEvent returns after it
        // has been handled, so the checks can follow directly.
        QKeyEvent press(QEvent::KeyPress, c.key, Qt::ControlModifier, c.text);
        QApplication::sendEvent(form->answerBox, &press);
        EXPECT_TRUE(prompts.boxes().isEmpty());
        EXPECT_EQ(form->answerBox->text(), QStringLiteral("3"));
    }
    // The loop shows that nothing is refused; this part shows that the command still does its
    // work, with the whole text selected.
    typeInto(form->answerBox, QStringLiteral("12"));
    QTest::keyClick(form->answerBox, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(form->answerBox->selectedText(), QStringLiteral("12"));
    EXPECT_TRUE(prompts.boxes().isEmpty());
}

// Enter goes from the factor count to the level count and from there to OK. With 0 in the level
// box it brings up a message instead.
TEST_F(TesselinTest, EnterMovesOnOnlyWithALevelCount)
{
    start();
    typeInto(form->answerBox, QStringLiteral("4"));
    form->countBox->setFocus(Qt::MouseFocusReason);
    QTest::keyClick(form->countBox, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), form->answerBox);
    QTest::keyClick(form->answerBox, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), form->okButton);
    typeInto(form->answerBox, QStringLiteral("0"));
    prompts.answer(MsgBoxAnswer::OK);
    QTest::keyClick(form->answerBox, Qt::Key_Return);
    EXPECT_EQ(prompts.titles(), QStringList{QStringLiteral("Error!")});
    EXPECT_EQ(prompts.boxes()[0].prompt, QStringLiteral("Please enter a number"));
}

// Three factors of 2 levels make 2 x 2 x 2 = 8 scores. After the last factor OK and Start Over
// give way to the two answers, and the focus is on yes, so Enter can confirm.
TEST_F(TesselinTest, ThreeFactorsOfTwoLevelsExpectEightScores)
{
    start();
    answerDesign({2, 2, 2}, {QStringLiteral("Size"), QStringLiteral("Time"), QStringLiteral("Rep")});
    EXPECT_TRUE(form->confirmationLabel->isVisible());
    EXPECT_EQ(form->confirmationLabel->text(), QStringLiteral("The program is expecting 8 scores.  Is that correct?"));
    EXPECT_TRUE(form->proceedButton->isVisible());
    EXPECT_TRUE(form->adjustButton->isVisible());
    EXPECT_FALSE(form->okButton->isVisible());
    EXPECT_FALSE(form->StartOverButton->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), form->proceedButton);
    EXPECT_EQ(design().NumScores, 8);
    EXPECT_TRUE(prompts.boxes().isEmpty());
}

TEST_F(TesselinTest, MoreThan16352ScoresAreRefused)
{
    start();
    prompts.answer(MsgBoxAnswer::OK);
    // 16384 is 32 over the limit. The count is checked when the last factor has been answered,
    // before the confirmation can appear.
    answerDesign({4, 4, 4, 4, 4, 16});  // 4^5 x 16 = 16384
    ASSERT_EQ(prompts.titles(), QStringList{QStringLiteral("Program Limitation!")});
    EXPECT_EQ(prompts.boxes()[0].prompt,
              QStringLiteral("You have specified 16384 scores, but the maximum allowed by the "
                             "program is 16352 scores."));
    EXPECT_EQ(prompts.boxes()[0].buttonsAndIcon, MsgBoxStyle::OKOnly | MsgBoxStyle::Critical);
    // The default design is back.
    EXPECT_EQ(form->countBox->text(), QStringLiteral("3"));
    EXPECT_EQ(design().NumFactors, 3);
    EXPECT_EQ(form->nameBox->text(), kGenericA);
    EXPECT_FALSE(form->proceedButton->isVisible());
}

// 2 x 8176 = 16352, so the limit itself is still allowed. A check with "at least" in place of
// "more than" would fail here.
TEST_F(TesselinTest, ExactlyTheLimitIsAccepted)
{
    start();
    answerDesign({2, 8176});
    EXPECT_EQ(form->confirmationLabel->text(),
              QStringLiteral("The program is expecting 16352 scores.  Is that correct?"));
}

// The product has 28 digits, more than a 64-bit integer can hold or a double can show exactly. The
// message must still give every digit, so the score count cannot be worked out in either type.
TEST_F(TesselinTest, CountsBeyondEveryRangeStillEndInTheLimitMessage)
{
    start();
    prompts.answer(MsgBoxAnswer::OK);
    answerDesign({99999, 99999, 99999, 99999, 99999, 99999});
    // Level counts are held at 32767; 32767^6 computed independently with
    // exact integers.
    ASSERT_EQ(prompts.titles(), QStringList{QStringLiteral("Program Limitation!")});
    EXPECT_EQ(prompts.boxes()[0].prompt,
              QStringLiteral("You have specified 1237713382987321429695725569 scores, but the "
                             "maximum allowed by the program is 16352 scores."));
}

// The digit brings up the message and empties the box; the letters after it are accepted as a new
// name, so there is one message and not three.
TEST_F(TesselinTest, ANameMustBeginWithALetter)
{
    start();
    prompts.answer(MsgBoxAnswer::OK);
    typeInto(form->nameBox, QStringLiteral("1st"));
    ASSERT_EQ(prompts.titles(), QStringList{QStringLiteral("Error")});
    EXPECT_EQ(prompts.boxes()[0].prompt,
              QStringLiteral("The factor name must begin with an alphabetic character!"));
    EXPECT_EQ(form->nameBox->text(), QStringLiteral("st"));  // the box was emptied at "1"
}

// Two checks guard the first character: the one during typing lets a quote pass, and the one
// behind OK stops it. After the message the same factor is still being asked.
TEST_F(TesselinTest, ANameBeginningWithAQuoteIsRefusedByOk)
{
    start();
    typeInto(form->nameBox, QStringLiteral("\"Size"));
    EXPECT_TRUE(prompts.boxes().isEmpty());  // the box itself lets it through
    prompts.answer(MsgBoxAnswer::OK);
    QTest::mouseClick(form->okButton, Qt::LeftButton);
    ASSERT_EQ(prompts.titles(), QStringList{QStringLiteral("Change required!")});
    EXPECT_EQ(prompts.boxes()[0].prompt,
              QStringLiteral("The first character of the factor name must be a letter"));
    EXPECT_EQ(prompts.boxes()[0].buttonsAndIcon, MsgBoxStyle::OKCancel | MsgBoxStyle::Critical);
    EXPECT_EQ(form->AskedFactor, 1);
}

// Here only the comma is dropped and the rest of the name is kept, unlike a leading digit, which
// empties the box. The recent-file entries store the names as a list separated by commas, so
// "Dose,mg" would read back as two names.
TEST_F(TesselinTest, ANameCannotHoldAComma)
{
    start();
    prompts.answer(MsgBoxAnswer::OK);
    typeInto(form->nameBox, QStringLiteral("Dose,mg"));
    EXPECT_EQ(prompts.titles(), QStringList{QStringLiteral("Error!")});
    EXPECT_EQ(form->nameBox->text(), QStringLiteral("Dosemg"));
    EXPECT_EQ(design().FactorNames[1], QStringLiteral("Dosemg"));
}

// Size and shape clash although one is in lower case: the comparison ignores case, and the message
// shows the second name as Shape. The clash is found at the confirmation, since it takes all the
// names to see it.
TEST_F(TesselinTest, FirstLettersMustDiffer)
{
    start();
    answerDesign({2, 3}, {QStringLiteral("Size"), QStringLiteral("shape")});
    prompts.answer(MsgBoxAnswer::OK);
    QTest::mouseClick(form->proceedButton, Qt::LeftButton);
    ASSERT_EQ(prompts.titles(), QStringList{QStringLiteral("Change required!")});
    EXPECT_EQ(prompts.boxes()[0].prompt,
              QStringLiteral("The program requires the first letter of all factor names to be "
                             "unique.  Please change the name of either Size or Shape."));
    // The questions go back to the first factor with its name kept, ready to be changed.
    EXPECT_EQ(form->AskedFactor, 1);
    EXPECT_EQ(form->nameBox->text(), QStringLiteral("Size"));
    EXPECT_FALSE(form->proceedButton->isVisible());
    EXPECT_TRUE(form->okButton->isVisible());
    EXPECT_FALSE(form->StartOverButton->isVisible());
    EXPECT_FALSE(form->answerBox->isEnabled());  // only names can change now
    // Renaming factor 1 and walking on reaches the confirmation again.
    typeInto(form->nameBox, QStringLiteral("Width"));
    // One OK for each of the two factors; the second leads back to the confirmation.
    QTest::mouseClick(form->okButton, Qt::LeftButton);
    QTest::mouseClick(form->okButton, Qt::LeftButton);
    EXPECT_TRUE(form->proceedButton->isVisible());
    QTest::mouseClick(form->proceedButton, Qt::LeftButton);
    // Still the one message from before: Width and Shape begin with different letters, so this
    // confirmation passes.
    EXPECT_EQ(prompts.boxes().size(), 1);
    EXPECT_EQ(design().FactorNames[1], QStringLiteral("Width"));
}

// The third factor is left unnamed and becomes C, which clashes with Colour. Generic names are
// therefore cut to their letter before the first letters are compared.
TEST_F(TesselinTest, AKeptGenericNameIsItsLetter)
{
    start();
    answerDesign({2, 2, 2}, {QStringLiteral("Colour"), QStringLiteral("Dose")});
    prompts.answer(MsgBoxAnswer::OK);
    QTest::mouseClick(form->proceedButton, Qt::LeftButton);
    ASSERT_EQ(prompts.boxes().size(), 1);
    EXPECT_TRUE(prompts.boxes()[0].prompt.endsWith(QStringLiteral("either Colour or C.")));
}

TEST_F(TesselinTest, AnEmptyNameIsAskedFor)
{
    start();
    answerDesign({2, 2, 2}, {QStringLiteral("Size"), QStringLiteral("Time"), QStringLiteral("Rep")});
    // The name box still holds the third factor's name while the confirmation is shown, so a name
    // can be lost after all the questions have been answered. The check at the confirmation has to
    // catch it.
    QTest::mouseClick(form->nameBox, Qt::LeftButton);  // empties the last factor's name
    prompts.answer(MsgBoxAnswer::OK);
    QTest::mouseClick(form->proceedButton, Qt::LeftButton);
    ASSERT_EQ(prompts.titles(), QStringList{QStringLiteral("Error")});
    EXPECT_EQ(prompts.boxes()[0].prompt, QStringLiteral("Please enter a name for Factor 3"));
    // The program goes back to the factor whose name is missing, not to the first.
    EXPECT_EQ(form->AskedFactor, 3);
    EXPECT_EQ(form->nameQuestionLabel->text(), QStringLiteral("What name do you want to assign to Factor 3?"));
}

// Answering no keeps the factor count of 3 but discards the levels 3, 4 and 5 and the three names:
// each factor is back to 2 levels and its generic name.
TEST_F(TesselinTest, NoAsksEveryFactorAgainWithTheSameCount)
{
    start();
    answerDesign({3, 4, 5}, {QStringLiteral("Size"), QStringLiteral("Time"), QStringLiteral("Rep")});
    QTest::mouseClick(form->adjustButton, Qt::LeftButton);
    EXPECT_EQ(form->countBox->text(), QStringLiteral("3"));
    EXPECT_EQ(form->AskedFactor, 1);
    EXPECT_EQ(form->answerBox->text(), QStringLiteral("2"));
    EXPECT_EQ(form->nameBox->text(), kGenericA);
    EXPECT_EQ(textColour(form->nameBox), QColor(Qt::red));
    EXPECT_TRUE(form->okButton->isVisible());
    EXPECT_TRUE(form->StartOverButton->isVisible());
    EXPECT_FALSE(form->proceedButton->isVisible());
    EXPECT_TRUE(form->countBox->isEnabled());
    // Every factor has its generic name again, the last one included.
    for (int f = 1; f <= 3; ++f)
        EXPECT_EQ(design().FactorNames[size_t(f)], GenericFactorName(f)) << f;
    // The last factor had 5 levels, so 2 here shows that the reset reached the end of the design.
    EXPECT_EQ(design().FactorLevels[3], 2);
}

// One click on the arrow is one step, from 3 to 4, and the design follows at once without OK.
TEST_F(TesselinTest, StartOverThenOneArrowGivesFourFactors)
{
    start();
    QTest::mouseClick(form->StartOverButton, Qt::LeftButton);
    EXPECT_EQ(form->countBox->text(), QStringLiteral("3"));
    QTest::mouseClick(form->countUpDown->upButton(), Qt::LeftButton);
    EXPECT_EQ(form->countBox->text(), QStringLiteral("4"));
    EXPECT_EQ(design().NumFactors, 4);
}

// The label reaches the design as it is typed; no OK is needed.
TEST_F(TesselinTest, TheProblemLabelIsKept)
{
    start();
    QTest::keyClicks(form->problemLabelBox, QStringLiteral("Pilot study"));
    EXPECT_EQ(design().ProblemLabel, QStringLiteral("Pilot study"));
}

TEST_F(TesselinTest, YesStoresTheConfirmedDesign)
{
    start();
    QTest::keyClicks(form->problemLabelBox, QStringLiteral("Pilot"));
    // Two factors but one name, so the second keeps its generic name.
    answerDesign({3, 4}, {QStringLiteral("Size")});
    QTest::mouseClick(form->proceedButton, Qt::LeftButton);
    EXPECT_TRUE(prompts.boxes().isEmpty());
    ASSERT_NE(program->dataEntry.dataGridWindow(), nullptr);
    EXPECT_TRUE(program->dataEntry.dataGridWindow()->isVisible());
    EXPECT_EQ(design().FactorNames[1], QStringLiteral("Size"));
    EXPECT_EQ(design().FactorNames[2], QStringLiteral("B"));  // generic name cut to its letter
    EXPECT_EQ(design().DesignLevels[1], 3);
    EXPECT_EQ(design().DesignLevels[2], 4);
    // 3 x 4 = 12 scores, and the larger of the two level counts, 4, is the maximum stored both in
    // the design and for the analysis.
    EXPECT_EQ(design().NumScores, 12);
    EXPECT_EQ(design().DesignScoreCount, 12);
    EXPECT_EQ(design().DesignMaxLevels, 4);
    EXPECT_EQ(program->engine.analysis.MaxLevels, 4);
    EXPECT_EQ(program->engine.analysis.NumSubstantiveFactors, 2);
    EXPECT_EQ(design().ProblemLabel, QStringLiteral("Pilot"));
}

// The two windows change places: the start window is hidden and the grid is shown.
TEST_F(TesselinTest, YesOpensTheDataGridInPlaceOfTheStartWindow)
{
    start();
    answerDesign({2, 2});
    QTest::mouseClick(form->proceedButton, Qt::LeftButton);
    settle();
    EXPECT_FALSE(form->isVisible());
    ASSERT_NE(program->dataEntry.dataGridWindow(), nullptr);
    EXPECT_TRUE(program->dataEntry.dataGridWindow()->isVisible());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);  // the busy pointer is gone
}

TEST_F(TesselinTest, LabelsAreAskedForWhenThePreferenceIsOn)
{
    // Stored before start(), because the caption of the yes button is already set when the window
    // opens.
    store().setValue(QStringLiteral("Use_Level_Labels"), QStringLiteral("True"));
    start();
    EXPECT_EQ(form->proceedButton->text(), QStringLiteral("Yes, Enter &Labels for Levels..."));
    answerDesign({2, 2}, {QStringLiteral("Size"), QStringLiteral("Time")});
    QTest::mouseClick(form->proceedButton, Qt::LeftButton);
    EXPECT_FALSE(form->isVisible());
    auto* labeler = program->shell.windows.find<LevelLabelsDialog>();
    ASSERT_NE(labeler, nullptr);
    EXPECT_TRUE(labeler->isVisible());
    // The dialog asks for one label at a time, factor by factor: s and l for Size, then am and pm
    // for Time, each taken over with OK.
    for (const char* label : {"s", "l", "am", "pm"}) {
        labeler->labelBox->setText(QLatin1String(label));
        QTest::mouseClick(labeler->OKButton, Qt::LeftButton);
    }
    QTest::mouseClick(labeler->FinishedButton, Qt::LeftButton);
    settle();
    // The dialog must be gone from the shell's windows, not just hidden, before the start window
    // comes back.
    EXPECT_EQ(program->shell.windows.find<LevelLabelsDialog>(), nullptr);
    EXPECT_TRUE(form->isVisible());
    // The same button now has its second task: with the labels entered, it leads on to the data.
    // The question and the no button are no longer needed, but Start Over is.
    EXPECT_EQ(form->proceedButton->text(), QStringLiteral("&Proceed to Data Entry"));
    EXPECT_TRUE(form->StartOverButton->isVisible());
    EXPECT_FALSE(form->adjustButton->isVisible());
    EXPECT_FALSE(form->confirmationLabel->isVisible());
    EXPECT_TRUE(design().UseLevelLabels);
    // Factor 2, level 2: the last of the four labels.
    EXPECT_EQ(design().LevelLabels[2][2], QStringLiteral("pm"));
    // Proceed goes on without checking again.
    ASSERT_EQ(program->dataEntry.dataGridWindow(), nullptr);
    QTest::mouseClick(form->proceedButton, Qt::LeftButton);
    ASSERT_NE(program->dataEntry.dataGridWindow(), nullptr);
    EXPECT_TRUE(program->dataEntry.dataGridWindow()->isVisible());
    EXPECT_TRUE(prompts.boxes().isEmpty());
}

TEST_F(TesselinTest, RightClickingABoxShowsItsHelpTopic)
{
    start();
    const struct {
        QLineEdit* box;
        int topic;
    } boxes[] = {{form->countBox, 10}, {form->answerBox, 20}, {form->nameBox, 30}};
    // Each box has a topic of its own. The text is taken before the click because a left click on
    // the name box empties it, and a right click must not.
    for (const auto& b : boxes) {
        SCOPED_TRACE(b.topic);
        const QString before = b.box->text();
        QTest::mouseClick(b.box, Qt::RightButton);
        EXPECT_EQ(lastPopupTopic(), b.topic);
        if (b.box != form->countBox) {  // countBox empties whenever it gets the focus
            EXPECT_EQ(b.box->text(), before);  // a right click is no click
        }
    }
}

// On a screen of each size the screen tests run on, opened and maximized:
// the design questions, the confirmation they end in, and the grid it
// opens.
TEST_F(TesselinTest, ScreenSizesShowTheQuestionsAndTheGridWholeOpenedAndMaximized)
{
    SKIP_UNLESS_ON_SCREEN_TEST_SIZE();
    start();
    // The grid is passed as a function because it does not exist until the proceed button has been
    // clicked. The first function answers a 2 x 3 design to bring up the confirmation.
    ExpectStartWindowAndNextWhole(
        form, [this] { answerDesign({2, 3}); }, form->proceedButton,
        [this] { return program->dataEntry.dataGridWindow(); });
}
