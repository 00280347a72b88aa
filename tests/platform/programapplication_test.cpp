// A run-time error escaping an event handler is shown as the run-time error
// box and the program goes on.

#include "platform/basicerror.h"
#include "platform/programapplication.h"
#include "platform/scriptedprompter.h"

#include <QApplication>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <stdexcept>

TEST(ProgramApplication, IsTheApplicationOfTheWindowTests)
{
    EXPECT_NE(dynamic_cast<ProgramApplication*>(QCoreApplication::instance()), nullptr);
}

// Errors are shown with their own text, the standard text of their number,
// or as an internal error; the next event is handled as usual.
TEST(ProgramApplication, ErrorsFromPostedWorkAreShownWithTheirNumbers)
{
    struct Case {
        std::function<void()> fault;
        QString prompt;
    };
    const Case cases[] = {
        {[] { throw BasicError(30009, QStringLiteral("Invalid Row value")); },
         QStringLiteral("Run-time error '30009':\n\nInvalid Row value")},
        {[] { throw BasicError(BasicError::Overflow); }, QStringLiteral("Run-time error '6':\n\nOverflow")},
        {[] { throw std::out_of_range("vector"); }, QStringLiteral("Run-time error '51':\n\nInternal error: vector")},
    };
    for (const Case& c : cases) {
        ScriptedPrompter prompts;
        prompts.answer(MsgBoxAnswer::OK);
        QObject context;
        QTimer::singleShot(0, &context, c.fault);
        QTest::qWait(5);
        ASSERT_EQ(prompts.boxes().size(), 1);
        EXPECT_EQ(prompts.boxes()[0].prompt, c.prompt);
        EXPECT_EQ(prompts.boxes()[0].title, QApplication::applicationName());
        EXPECT_EQ(prompts.boxes()[0].buttonsAndIcon, MsgBoxStyle::OKOnly | MsgBoxStyle::Critical);
        bool handled = false;
        QTimer::singleShot(0, &context, [&handled] { handled = true; });
        QTest::qWait(5);
        EXPECT_TRUE(handled);
    }
}
