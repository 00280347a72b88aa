// Every way out of the start window runs the exit routine.

#include "tests/programs/tesselin/tesselintest.h"

#include "platform/prompter.h"
#include "common/shell/levellabelsdialog.h"

#include <QAction>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace tesselin;

namespace {

// The save question as the data entry window asks it, with Cancel marking
// the exit as cancelled.
void installSaveQuestion(TestedTesselin& program)
{
    // Start-up leaves this flag true; it is cleared so that the exit has data to ask about.
    program.shell.flags.NoDataAccepted = false;
    // Holds the program by reference, so the program must outlive every call of the question.
    program.saveQuestion = [&program] {
        const int answer = prompter().MsgBox(
            QStringLiteral("The data have not been saved in a file.  Do you wish to save the data?"),
            MsgBoxStyle::YesNoCancel, QStringLiteral("Exit"));
        // Yes and No are treated alike: both only mark the question as answered, and nothing is
        // saved here.
        if (answer == MsgBoxAnswer::Cancel)
            program.shell.flags.ExitCancelled = true;
        else
            program.shell.flags.SavePromptAnswered = true;
    };
}

}  // namespace

TEST_F(TesselinTest, AltF4EndsTheProgram)
{
    start();
    // Sent to an edit box, so the shortcut must work from within a control.
    QTest::keyClick(form->nameBox, Qt::Key_F4, Qt::AltModifier);
    settle();
    EXPECT_TRUE(ended);
    // Every window is unloaded, including the helper window that is never shown.
    EXPECT_TRUE(program->shell.windows.windows().isEmpty());
}

TEST_F(TesselinTest, F4WithOtherModifiersDoesNotEndTheProgram)
{
    start();
    // Alt must be the only modifier: neither Shift+Alt+F4 nor F4 alone may end the program.
    QTest::keyClick(form->problemLabelBox, Qt::Key_F4, Qt::AltModifier | Qt::ShiftModifier);
    QTest::keyClick(form->problemLabelBox, Qt::Key_F4);
    EXPECT_FALSE(ended);
}

TEST_F(TesselinTest, TheCloseBoxEndsTheProgram)
{
    start();
    // close() returns true only if the window accepts being closed.
    EXPECT_TRUE(form->close());
    settle();
    EXPECT_TRUE(ended);
    EXPECT_TRUE(program->shell.flags.ExitRequested);
}

TEST_F(TesselinTest, FileExitEndsTheProgram)
{
    start();
    form->ExitItem->trigger();
    // The menu command has ended the program by the time trigger() returns, so no settle() is
    // needed.
    EXPECT_TRUE(ended);
}

TEST_F(TesselinTest, CancelAtTheSaveQuestionKeepsTheProgramOpen)
{
    start();
    installSaveQuestion(*program);
    prompts.answer(MsgBoxAnswer::Cancel);
    form->ExitItem->trigger();
    settle();
    EXPECT_FALSE(ended);
    EXPECT_EQ(prompts.titles(), QStringList{QStringLiteral("Exit")});
    EXPECT_TRUE(program->shell.windows.isLoaded(form));
    EXPECT_TRUE(form->isVisible());
    // The exit routine clears the flag again after a cancelled exit, so it does not carry over to
    // the next attempt.
    EXPECT_FALSE(program->shell.flags.ExitCancelled);
}

TEST_F(TesselinTest, ACancelledCloseBoxLeavesTheWindowOnTheScreen)
{
    start();
    installSaveQuestion(*program);
    prompts.answer(MsgBoxAnswer::Cancel);
    EXPECT_FALSE(form->close());  // the close is refused
    settle();
    EXPECT_FALSE(ended);
    EXPECT_TRUE(form->isVisible());
    // Asked again, the user lets the program end.
    prompts.answer(MsgBoxAnswer::No);
    // The earlier Cancel must not block this attempt: the question comes up again, and No lets the
    // close through.
    EXPECT_TRUE(form->close());
    settle();
    EXPECT_TRUE(ended);
}

TEST_F(TesselinTest, AltF4InTheLabelsDialogEndsTheProgram)
{
    // Stored before start(), so that start-up finds the preference; in an empty store it is off.
    store().setValue(QStringLiteral("Use_Level_Labels"), QStringLiteral("True"));
    start();
    answerDesign({2, 2}, {QStringLiteral("Size"), QStringLiteral("Time")});
    QTest::mouseClick(form->proceedButton, Qt::LeftButton);
    auto* labeler = program->shell.windows.find<LevelLabelsDialog>();
    ASSERT_NE(labeler, nullptr);
    // The key goes to a box in the dialog, so Alt+F4 there must end the whole program and not just
    // close the dialog.
    QTest::keyClick(labeler->labelBox, Qt::Key_F4, Qt::AltModifier);
    settle();
    EXPECT_TRUE(ended);
}
