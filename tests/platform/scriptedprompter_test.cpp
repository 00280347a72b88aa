// The test prompter: it must record what the user would have seen, answer
// in the order scripted, and refuse a box nobody expected.

#include "platform/scriptedprompter.h"

#include <gtest/gtest.h>

namespace {

// The answers are queued on script, yet the boxes are raised through prompter(): while a
// ScriptedPrompter lives, that call reaches it, so calling code needs no reference to the script.
TEST(ScriptedPrompter, RecordsBoxesAndAnswersInOrder)
{
    ScriptedPrompter script;
    script.answer(MsgBoxAnswer::Yes);
    script.answer(MsgBoxAnswer::Cancel);

    EXPECT_EQ(prompter().MsgBox(QStringLiteral("Go on?"), MsgBoxStyle::YesNo + MsgBoxStyle::Critical,
                                QStringLiteral("Warning!!!")),
              MsgBoxAnswer::Yes);
    EXPECT_EQ(prompter().MsgBox(QStringLiteral("Save?"), MsgBoxStyle::YesNoCancel,
                                QStringLiteral("Save Changes")),
              MsgBoxAnswer::Cancel);

    // The checks below index into the list, so a wrong count has to end the test here.
    ASSERT_EQ(script.boxes().size(), 2);
    const RecordedBox& first = script.boxes().at(0);
    EXPECT_EQ(first.kind, RecordedBox::Message);
    EXPECT_EQ(first.title, QStringLiteral("Warning!!!"));
    EXPECT_EQ(first.prompt, QStringLiteral("Go on?"));
    EXPECT_EQ(first.buttonsAndIcon, 20);  // Yes/No 4 + critical 16
    EXPECT_EQ(script.titles(), (QStringList{QStringLiteral("Warning!!!"), QStringLiteral("Save Changes")}));
    EXPECT_TRUE(script.allAnswersUsed());
}

// Both calls throw because no answer is queued, yet both boxes are in the list afterwards: a box
// is recorded even when it is refused.
TEST(ScriptedPrompter, UnexpectedBoxThrowsAndIsStillRecorded)
{
    ScriptedPrompter script;
    EXPECT_THROW(prompter().MsgBox(QStringLiteral("Surprise"), MsgBoxStyle::OKOnly,
                                   QStringLiteral("Oops!")),
                 UnexpectedPrompt);
    EXPECT_THROW(prompter().InputBox(QStringLiteral("Name?"), QStringLiteral("Ask"), QString()),
                 UnexpectedPrompt);
    ASSERT_EQ(script.boxes().size(), 2);
    EXPECT_EQ(script.boxes().at(0).title, QStringLiteral("Oops!"));
    EXPECT_EQ(script.boxes().at(1).kind, RecordedBox::Input);
    // Two boxes were recorded, but the input box is left out of this list.
    ASSERT_EQ(script.messageBoxes().size(), 1);
    EXPECT_EQ(script.messageBoxes().at(0).title, QStringLiteral("Oops!"));
}

TEST(ScriptedPrompter, MessageAnswersAndInputAnswersAreSeparateQueues)
{
    ScriptedPrompter script;
    // Both input answers are queued before the message box is raised, so its throw shows that it
    // looks only at its own queue. It also takes nothing from this one: "12" is still the next
    // input answer.
    script.answerInput(QStringLiteral("12"));
    script.answerInput(std::nullopt);  // the user cancels
    EXPECT_FALSE(script.allAnswersUsed());

    // An input answer does not answer a message box.
    EXPECT_THROW(prompter().MsgBox(QStringLiteral("?"), MsgBoxStyle::OKOnly, QStringLiteral("T")),
                 UnexpectedPrompt);
    // The scripted "12" comes back, not the initial "3", which is only recorded.
    EXPECT_EQ(prompter().InputBox(QStringLiteral("Levels?"), QStringLiteral("Design"),
                                  QStringLiteral("3")),
              std::optional<QString>(QStringLiteral("12")));
    // A scripted cancel is an entry in the queue, so it returns nullopt, where an empty queue
    // would throw.
    EXPECT_EQ(prompter().InputBox(QStringLiteral("Levels?"), QStringLiteral("Design"), QString()),
              std::nullopt);
    // The refused message box holds index 0, so the first input box is at 1.
    EXPECT_EQ(script.boxes().at(1).initial, QStringLiteral("3"));
    EXPECT_EQ(script.boxes().at(1).prompt, QStringLiteral("Levels?"));
    EXPECT_TRUE(script.allAnswersUsed());
}

TEST(ScriptedPrompter, ClearForgetsBoxesAndAnswers)
{
    ScriptedPrompter script;
    script.answer(MsgBoxAnswer::OK);
    prompter().MsgBox(QStringLiteral("a"), MsgBoxStyle::OKOnly, QStringLiteral("b"));
    // The first answer was used by the box above. This one stays queued, so that clear() has both
    // a box and an unused answer to drop.
    script.answer(MsgBoxAnswer::No);
    script.clear();
    EXPECT_TRUE(script.boxes().isEmpty());
    EXPECT_TRUE(script.allAnswersUsed());
}

TEST(ScriptedPrompter, UninstallsItselfWhenDestroyed)
{
    {
        // The inner scope destroys the script before the later calls, which would throw if it were
        // still installed, as it has no answers.
        ScriptedPrompter script;
        EXPECT_EQ(&prompter(), static_cast<Prompter*>(&script));
    }
    // Without a scripted prompter every box takes its first button.
    EXPECT_EQ(prompter().MsgBox(QStringLiteral("?"), MsgBoxStyle::YesNo, QStringLiteral("T")),
              MsgBoxAnswer::Yes);
    // A second style shows that the default follows the buttons and is not a fixed Yes.
    EXPECT_EQ(prompter().MsgBox(QStringLiteral("?"), MsgBoxStyle::RetryCancel, QStringLiteral("T")),
              MsgBoxAnswer::Retry);
}

}  // namespace
