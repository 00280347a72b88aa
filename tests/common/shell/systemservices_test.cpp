/*
 * Checks system services of the shell by what they leave behind: fields of a SystemState, the
 * decimal separator of the process, and the dialogs a scripted prompter records. Each test builds
 * its own objects and calls the service directly. The separator and the environment variable
 * belong to the whole process, so the tests that touch them set the point again or unset the
 * variable at their end.
 */
#include "common/shell/systemservices.h"

#include "common/shell/shell.h"
#include "platform/basic.h"
#include "platform/scriptedprompter.h"
#include "tests/support/sandbox.h"
#include "tests/support/testshellprogram.h"

#include <gtest/gtest.h>

TEST(WordDocumentFolder, TakesTheFolderOfTheDocument)
{
    // The folder starts as before and must read after once the call is done; a non-empty before
    // shows whether the field was left alone.
    struct Case {
        const char* document;
        const char* before;
        const char* after;
    };
    const Case cases[] = {
        {"/home/ann/docs/results.docx", "", "/home/ann/docs/"},
        {"/results.docx", "", "/"},
        {"results.docx", "/old/", "/old/"},  // no folder part: unchanged
        {"/", "/old/", "/old/"},             // the only slash is the last character
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.document);
        SystemState system;
        system.WordDocument = QLatin1String(c.document);
        system.WordDocumentDir = QLatin1String(c.before);
        WordDocumentFolder(system);
        EXPECT_EQ(system.WordDocumentDir, QLatin1String(c.after));
    }
}

TEST(SystemServices, ReportTheirPlatformAnswers)
{
    SystemState system;
    EXPECT_EQ(GetWindowsPlatform(system), QStringLiteral("NT"));
    EXPECT_EQ(system.WindowsPlatform, QStringLiteral("NT"));
    ForceNumLockOn(system);
    qputenv("WORD_VERSION", "7");
    DetectWordVersion(system);
    EXPECT_EQ(system.WordVersion, 7);
    qunsetenv("WORD_VERSION");
}

TEST(SetDecimalSeparator, ChangesOnlyThisProcesssSeparator)
{
    SetDecimalSeparator(QStringLiteral(","));
    EXPECT_EQ(decimalSeparator(), QLatin1Char(','));
    EXPECT_EQ(CStr(2.5), QStringLiteral("2,5"));
    SetDecimalSeparator(QString());  // an empty text changes nothing
    EXPECT_EQ(decimalSeparator(), QLatin1Char(','));
    // The point is set again because the separator would otherwise stay a comma for tests run
    // later in the same process.
    SetDecimalSeparator(QStringLiteral("."));
    EXPECT_EQ(CStr(2.5), QStringLiteral("2.5"));
}

TEST(ShowPrinterSetup, ACancelIsSilent)
{
    SettingsSandbox sandbox;
    ScriptedPrompter prompts;
    // One answer is queued for each ShowPrinterSetup call below, the cancel first.
    prompts.answerPrinter(false);
    prompts.answerPrinter(true);
    TestShellProgram program;
    Shell shell(ProgramProfile{QStringLiteral("Testprog"), QStringLiteral("Testprog_Setup"), {},
                               {}, {}, {}, 16352},
                program);
    shell.loadHelperWindow();
    ShowPrinterSetup(shell);
    ShowPrinterSetup(shell);
    // An assertion that stops the test, since boxes()[0] is read next.
    ASSERT_EQ(prompts.boxes().size(), 2);  // the two dialogs, no message
    EXPECT_EQ(prompts.boxes()[0].kind, RecordedBox::Printer);
    EXPECT_EQ(prompts.boxes()[0].title, QStringLiteral("Printer Setup"));
    EXPECT_EQ(prompts.boxes()[0].flags, 64);
}
