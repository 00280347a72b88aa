/*
 * Opens the about box through a real Shell and checks what it shows and how it can be left.
 * ShowAboutBox is the way in, and the box is then looked up in shell.windows, which also tells
 * whether it is still loaded. The three ways out differ: OK only hides the box, closing it unloads
 * it, and Alt+F4 ends the whole program.
 */
#include "common/shell/aboutbox.h"

#include "common/shell/shell.h"
#include "platform/scriptedprompter.h"
#include "tests/support/sandbox.h"
#include "tests/support/testshellprogram.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>

namespace {

class AboutTest : public ::testing::Test {
protected:
    AboutTest()
    {
        shell.loadHelperWindow();
    }
    // Runs while the members are still alive, so windows waiting for deletion go before the shell
    // does.
    ~AboutTest() override { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    SettingsSandbox sandbox;
    ScriptedPrompter prompts;
    // Declared before program, which takes its address, as program is before shell.
    bool ended = false;
    TestShellProgram program{&ended};
    // Filled by position; the title, the version text and the credit expected below come from
    // here.
    Shell shell{ProgramProfile{QStringLiteral("Testprog"), QStringLiteral("Testprog_Setup"),
                               QStringLiteral("Testprog.html"),
                               QStringLiteral("About Functional Measurement"),
                               QStringLiteral("Version 3.0.0"), QStringLiteral("The Suite"), 16352},
                program};
};

QStringList labelTexts(const AboutBox* box)
{
    QStringList out;
    for (const QLabel* label : box->findChildren<QLabel*>())
        out << label->text();
    return out;
}

}  // namespace

// The expected size works out as 6180 x 0.75 / 15 = 309 and 2844 x 0.75 / 15 = 142.2, taken as
// 142.
TEST_F(AboutTest, ShowsVersionAndCreditsModally)
{
    ShowAboutBox(shell);
    auto* about = shell.windows.find<AboutBox>();
    ASSERT_NE(about, nullptr);
    EXPECT_TRUE(about->isVisible());
    EXPECT_TRUE(about->isModal());
    EXPECT_EQ(about->windowTitle(), QStringLiteral("About Functional Measurement"));
    EXPECT_EQ(about->versionLabel->text(), QStringLiteral("Version 3.0.0"));
    const QStringList texts = labelTexts(about);
    for (const char* credit : {"Testprog", "The Suite", "Built with Qt", "GPL-3.0-or-later"})
        EXPECT_TRUE(texts.contains(QLatin1String(credit))) << credit;
    // Designed 6180 x 2844 twips at LayoutScale 0.75, 15 twips to the pixel.
    EXPECT_EQ(about->size(), QSize(309, 142));
}

TEST_F(AboutTest, OkHidesTheBoxAndTheNextOpeningShowsItAgain)
{
    ShowAboutBox(shell);
    auto* about = shell.windows.find<AboutBox>();
    // Moved off its opening place, so that a box placed afresh would be noticed.
    about->move(about->pos() + QPoint(7, 5));
    const QPoint place = about->pos();
    QTest::mouseClick(about->okButton, Qt::LeftButton);
    EXPECT_FALSE(about->isVisible());
    ShowAboutBox(shell);
    EXPECT_EQ(shell.windows.find<AboutBox>(), about);  // not loaded again
    EXPECT_EQ(about->pos(), place);
}

TEST_F(AboutTest, TheCloseBoxUnloadsIt)
{
    ShowAboutBox(shell);
    auto* about = shell.windows.find<AboutBox>();
    about->close();
    // Gone from the list at once, without any deferred deletion being delivered first.
    EXPECT_EQ(shell.windows.find<AboutBox>(), nullptr);
    ShowAboutBox(shell);
    EXPECT_NE(shell.windows.find<AboutBox>(), nullptr);
}

TEST_F(AboutTest, AltF4EndsTheProgram)
{
    ShowAboutBox(shell);
    auto* about = shell.windows.find<AboutBox>();
    // Sent to the button, so the key press starts at a child of the box.
    QTest::keyClick(about->okButton, Qt::Key_F4, Qt::AltModifier);
    EXPECT_TRUE(shell.flags.ExitRequested);
    EXPECT_TRUE(ended);
}
