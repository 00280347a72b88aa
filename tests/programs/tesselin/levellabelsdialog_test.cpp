// The level labels dialog, opened on a design set up as the start window
// leaves it.

#include "tests/programs/tesselin/tesselintest.h"

#include "programs/tesselin/engine/state.h"
#include "common/shell/levellabelsdialog.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

using namespace tesselin;

namespace {

// Drives the level labels dialog through its own controls and checks the labels it writes into the
// program's design. A test calls `open` first: it fills the design the dialog works on and shows
// the dialog, which the other helpers then reach through `labeler`. `enter` feeds one label at a
// time, while `asking` and `done` tell from the enabled controls whether the dialog still wants a
// label. Finishing or cancelling unloads the window, so tests then look at the design, the
// `returned` signal and the recorded prompts.
class LevelLabelsDialogTest : public TesselinTest {
protected:
    // A confirmed design with the given level counts and names A, B, ...
    LevelLabelsDialog* open(const QList<int>& levels)
    {
        start();
        Design& d = design();
        d.NumFactors = int(levels.size());
        // The longest factor sets the size of each label list. Levels {3, 120} give lists of 121
        // entries, of which factor 1 uses only 1 to 3.
        int maxLevels = 0;
        for (int f = 1; f <= d.NumFactors; ++f) {
            d.FactorLevels[size_t(f)] = levels[f - 1];
            d.FactorNames[size_t(f)] = QString(QChar(char16_t(64 + f)));
            maxLevels = std::max(maxLevels, levels[f - 1]);
        }
        // Slots beyond `NumFactors` get a list too. Entry 0 stays unused because levels count from
        // 1, hence the extra entry.
        for (int f = 0; f < kFactorSlots; ++f)
            d.LevelLabels[size_t(f)] = QStringList(maxLevels + 1);
        d.UseLevelLabels = true;
        labeler = new LevelLabelsDialog(program->shell, program->engine.design);
        labeler->show();
        return labeler;
    }
    // Sets the text whole instead of typing it, so it replaces what the box holds, such as the old
    // label shown during a correction, and can also submit an empty label.
    void enter(const QString& label)
    {
        labeler->labelBox->setText(label);
        QTest::mouseClick(labeler->OKButton, Qt::LeftButton);
    }
    // Skips the unused entry 0 and cuts the list at the factor's own level count, so index 0 of
    // the result is level 1 and padding from a longer factor stays out.
    QStringList labelsOf(int factor) const
    {
        return program->engine.design.LevelLabels[size_t(factor)].mid(
            1, program->engine.design.FactorLevels[size_t(factor)]);
    }
    // The cell indices button is left out on purpose: it is disabled while equal labels are
    // corrected, though labels are still asked for then.
    bool asking() const
    {
        return labeler->labelBox->isEnabled() && labeler->OKButton->isEnabled()
               && !labeler->FinishedButton->isEnabled();
    }
    bool done() const
    {
        return !labeler->labelBox->isEnabled() && !labeler->OKButton->isEnabled()
               && !labeler->cellIndicesButton->isEnabled() && labeler->FinishedButton->isEnabled()
               && labeler->questionLabel->text().isEmpty();
    }

    LevelLabelsDialog* labeler = nullptr;
};

}  // namespace

TEST_F(LevelLabelsDialogTest, AsksLevelByLevelWithNumbersWrittenAsStr)
{
    open({2, 3});
    EXPECT_EQ(labeler->windowTitle(), QStringLiteral("Labels for Levels"));
    // Str puts a blank before a number that is not negative, which gives two spaces before it. The
    // later questions have them before the level only, so the spacing is part of the check.
    EXPECT_EQ(labeler->questionLabel->text(), QStringLiteral("For Factor  1, A, what is the label for level  1?"));
    EXPECT_TRUE(asking());
    enter(QStringLiteral("a1"));
    EXPECT_EQ(labeler->questionLabel->text(), QStringLiteral("Please enter a label for Factor 1, A, Level  2."));
    EXPECT_EQ(labeler->labelBox->text(), QString());
    enter(QStringLiteral("a2"));
    EXPECT_EQ(labeler->questionLabel->text(), QStringLiteral("Please enter a label for Factor 2, B, Level  1."));
    for (const char* label : {"b1", "b2", "b3"})
        enter(QLatin1String(label));
    EXPECT_TRUE(done());
    EXPECT_EQ(labelsOf(1), (QStringList{"a1", "a2"}));
    EXPECT_EQ(labelsOf(2), (QStringList{"b1", "b2", "b3"}));

    // The spy has to be connected before the click, or it would miss the signal.
    QSignalSpy returned(labeler, &LevelLabelsDialog::returned);
    QTest::mouseClick(labeler->FinishedButton, Qt::LeftButton);
    EXPECT_EQ(returned.count(), 1);
    EXPECT_FALSE(program->shell.windows.isLoaded(labeler));
    EXPECT_TRUE(design().UseLevelLabels);
    EXPECT_TRUE(prompts.boxes().isEmpty());
}

TEST_F(LevelLabelsDialogTest, AnEmptyLabelIsAskedForAgain)
{
    open({2, 2});
    enter(QStringLiteral("x"));
    // The answer is queued before the step that raises the message, since the click returns only
    // once the box has been answered.
    prompts.answer(MsgBoxAnswer::OK);
    enter(QString());
    ASSERT_EQ(prompts.titles(), QStringList{QStringLiteral("Value Missing!")});
    EXPECT_EQ(prompts.boxes()[0].prompt, QStringLiteral("Please enter a label for Factor 1, A, Level  2."));
    EXPECT_EQ(labeler->CurrentLevel, 2);
}

TEST_F(LevelLabelsDialogTest, AThirdCharacterEmptiesTheBox)
{
    open({2, 2});
    prompts.answer(MsgBoxAnswer::OK);
    // Keys arrive one by one, so "ab" is accepted and the "c" raises the message. The whole box is
    // emptied, not just the extra character.
    QTest::keyClicks(labeler->labelBox, QStringLiteral("abc"));
    ASSERT_EQ(prompts.titles(), QStringList{QStringLiteral("Label Error!")});
    EXPECT_EQ(prompts.boxes()[0].prompt,
              QStringLiteral("The length of a label is limited to two characters."));
    EXPECT_EQ(labeler->labelBox->text(), QString());
}

TEST_F(LevelLabelsDialogTest, ALabelCannotHoldAComma)
{
    open({2, 2});
    prompts.answer(MsgBoxAnswer::OK);
    // Unlike a label that is too long, a comma costs only itself: the "a" typed before it stays.
    QTest::keyClicks(labeler->labelBox, QStringLiteral("a,"));
    EXPECT_EQ(prompts.titles(), QStringList{QStringLiteral("Label Error!")});
    EXPECT_EQ(labeler->labelBox->text(), QStringLiteral("a"));
}

TEST_F(LevelLabelsDialogTest, CellIndicesLabelAWholeFactor)
{
    open({3, 120});
    enter(QStringLiteral("z"));  // typed labels of the factor are replaced
    // Factor 1 stands at level 2 here, yet the button fills it from level 1, so "z" gives way to
    // "1".
    QTest::mouseClick(labeler->cellIndicesButton, Qt::LeftButton);
    EXPECT_EQ(labelsOf(1), (QStringList{"1", "2", "3"}));
    EXPECT_EQ(labeler->questionLabel->text(), QStringLiteral("Please enter a label for Factor 2, B, Level  1"));
    QTest::mouseClick(labeler->cellIndicesButton, Qt::LeftButton);
    EXPECT_TRUE(done());
    // Index 99 is level 100. Its index has three characters, so the two-character limit on typed
    // labels does not apply to filled ones.
    EXPECT_EQ(labelsOf(2).value(99), QStringLiteral("100"));
    EXPECT_EQ(labelsOf(2).value(119), QStringLiteral("120"));
    QTest::mouseClick(labeler->FinishedButton, Qt::LeftButton);
    EXPECT_FALSE(program->shell.windows.isLoaded(labeler));
}

TEST_F(LevelLabelsDialogTest, EqualLabelsAreCorrectedFactorByFactor)
{
    open({2, 2, 2});
    // Factor 1 gets distinct labels, factors 2 and 3 a pair of equal ones each. The first click on
    // Finished reports factor 2 alone; factor 3 comes up at the next click.
    for (const char* label : {"x", "y", "p", "p", "q", "q"})
        enter(QLatin1String(label));
    ASSERT_TRUE(done());
    prompts.answer(MsgBoxAnswer::OK);
    QTest::mouseClick(labeler->FinishedButton, Qt::LeftButton);
    ASSERT_EQ(prompts.titles(), QStringList{QStringLiteral("Error")});
    EXPECT_EQ(prompts.boxes()[0].prompt,
              QStringLiteral("Two or more of the levels for Factor 2, B, have the same label."
                             "  Please correct."));
    EXPECT_EQ(prompts.boxes()[0].buttonsAndIcon, MsgBoxStyle::OKOnly | MsgBoxStyle::Exclamation);
    EXPECT_EQ(labeler->questionLabel->text(), QStringLiteral("For Factor  2, B, what is the label for level  1?"));
    EXPECT_EQ(labeler->labelBox->text(), QStringLiteral("p"));  // the old label of level 1
    EXPECT_FALSE(labeler->cellIndicesButton->isEnabled());
    EXPECT_FALSE(labeler->FinishedButton->isEnabled());
    enter(QStringLiteral("p"));
    enter(QStringLiteral("P"));  // upper and lower case differ
    EXPECT_TRUE(done());  // factor 3 is not asked again
    prompts.answer(MsgBoxAnswer::OK);
    QTest::mouseClick(labeler->FinishedButton, Qt::LeftButton);
    // The recorded boxes add up over the test, so the message for factor 3 is the second one, at
    // index 1.
    ASSERT_EQ(prompts.boxes().size(), 2);
    EXPECT_TRUE(prompts.boxes()[1].prompt.contains(QStringLiteral("Factor 3, C,")));
    enter(QStringLiteral("q"));
    enter(QStringLiteral("q "));  // a blank makes a different label
    QTest::mouseClick(labeler->FinishedButton, Qt::LeftButton);
    EXPECT_FALSE(program->shell.windows.isLoaded(labeler));
    EXPECT_EQ(labelsOf(3), (QStringList{"q", "q "}));
}

TEST_F(LevelLabelsDialogTest, StartOverAsksFromTheFirstLevelAgain)
{
    open({2, 2});
    for (const char* label : {"a", "b", "c", "d"})
        enter(QLatin1String(label));
    QTest::mouseClick(labeler->RestartButton, Qt::LeftButton);
    EXPECT_TRUE(asking());
    EXPECT_EQ(labeler->CurrentFactor, 1);
    EXPECT_EQ(labeler->CurrentLevel, 1);
    EXPECT_EQ(labeler->questionLabel->text(), QStringLiteral("Please enter a label for Factor 1, A, Level  1."));
    EXPECT_EQ(labelsOf(2), (QStringList{"c", "d"}));  // stored labels stay until replaced
}

TEST_F(LevelLabelsDialogTest, CancelAndTheCloseBoxTurnLabelsOff)
{
    for (bool closeBox : {false, true}) {
        SCOPED_TRACE(closeBox ? "close box" : "Cancel");
        open({2, 2});
        QSignalSpy returned(labeler, &LevelLabelsDialog::returned);
        if (closeBox)
            labeler->close();
        else
            QTest::mouseClick(labeler->CancelButton, Qt::LeftButton);
        EXPECT_FALSE(design().UseLevelLabels);
        EXPECT_EQ(returned.count(), 1);
        EXPECT_FALSE(program->shell.windows.isLoaded(labeler));
        // Drops the whole program so that the second pass opens its dialog on a fresh one, with
        // nothing left over from the pass that cancelled.
        program.reset();
        settle();
    }
}

TEST_F(LevelLabelsDialogTest, ClickingTheBoxEmptiesIt)
{
    open({2, 2});
    labeler->labelBox->setText(QStringLiteral("ab"));
    QTest::mouseClick(labeler->labelBox, Qt::LeftButton);
    EXPECT_EQ(labeler->labelBox->text(), QString());
}
