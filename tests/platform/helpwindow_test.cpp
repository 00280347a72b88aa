#include "platform/helpwindow.h"

#include "platform/scriptedprompter.h"
#include "tests/support/sandbox.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QLineEdit>

namespace {

const char kHelp[] = R"(<html><body>
<h1>Help</h1>
<ul class="contents">
<li><a href="#first">First topic</a></li>
<li><a href="#second">Second
   topic</a></li>
</ul>
<h2><a name="first"></a>First topic</h2><p>One.</p>
<h2><a name="second"></a>Second topic</h2><p>Two.</p>
<div class="popup"><a name="topic-10"></a>Popup ten.</div>
<div class="popup"><a name="topic-20"></a>Popup <b>twenty</b>.</div>
<ul class="index">
<li><a href="#second">zebra</a></li>
<li><a href="#first">Apple</a></li>
<li><a href="#second">apricot</a></li>
</ul>
</body></html>)";

QString writeHelp(const SettingsSandbox& dir)
{
    const QString path = dir.filePath(QStringLiteral("Test.html"));
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(kHelp);
    return path;
}

}  // namespace

TEST(ReadHelpFileIndex, FindsContentsKeywordsAndPopups)
{
    const HelpFileIndex index = ReadHelpFileIndex(QString::fromUtf8(kHelp));
    ASSERT_EQ(index.contents.size(), 2);
    EXPECT_EQ(index.contents[0].anchor, QStringLiteral("first"));
    EXPECT_EQ(index.contents[1].title, QStringLiteral("Second topic"));
    ASSERT_EQ(index.keywords.size(), 3);
    EXPECT_EQ(index.keywords[0].title, QStringLiteral("Apple"));  // sorted without case
    EXPECT_EQ(index.keywords[1].title, QStringLiteral("apricot"));
    EXPECT_EQ(index.keywords[2].title, QStringLiteral("zebra"));
    EXPECT_EQ(index.popups.value(10), QStringLiteral("Popup ten."));
    EXPECT_EQ(index.popups.value(20), QStringLiteral("Popup <b>twenty</b>."));
}

TEST(WinHelp, ContentsSearchHelpOnHelpAndQuit)
{
    SettingsSandbox dir;
    const QString path = writeHelp(dir);
    using namespace HelpCommand;
    EXPECT_NE(WinHelp(nullptr, path, HELP_CONTENTS), 0);
    HelpWindow* window = currentHelpWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->currentAnchor(), QString());

    EXPECT_NE(WinHelp(nullptr, path, HELP_PARTIALKEY, QStringLiteral("apr")), 0);
    EXPECT_EQ(window->selectedKeyword(), QStringLiteral("apricot"));
    auto* search = window->findChild<QLineEdit*>();
    ASSERT_NE(search, nullptr);
    search->setText(QStringLiteral("z"));
    EXPECT_EQ(window->selectedKeyword(), QStringLiteral("zebra"));
    emit search->returnPressed();
    EXPECT_EQ(window->currentAnchor(), QStringLiteral("second"));

    EXPECT_NE(WinHelp(nullptr, path, HELP_HELPONHELP), 0);
    EXPECT_EQ(window->currentAnchor(), QStringLiteral("using-help"));

    EXPECT_NE(WinHelp(nullptr, path, HELP_CONTEXT, {}, 20), 0);
    EXPECT_EQ(window->currentAnchor(), QStringLiteral("topic-20"));

    EXPECT_NE(WinHelp(nullptr, path, HELP_QUIT), 0);
    QApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(currentHelpWindow(), nullptr);
}

TEST(WinHelp, AMissingHelpFileIsReported)
{
    ScriptedPrompter prompts;
    prompts.answer(1);
    EXPECT_EQ(WinHelp(nullptr, QStringLiteral("/nowhere/Missing.html"),
                      HelpCommand::HELP_CONTENTS),
              0);
    ASSERT_EQ(prompts.boxes().size(), 1);
    EXPECT_TRUE(prompts.boxes()[0].prompt.contains(QStringLiteral("/nowhere/Missing.html")));
}

TEST(ShowWhatsThisTopic, ShowsThePopupOfItsNumber)
{
    SettingsSandbox dir;
    const QString path = writeHelp(dir);
    QWidget box;
    EXPECT_TRUE(ShowWhatsThisTopic(&box, path, 10));
    EXPECT_EQ(lastPopupTopic(), 10);
    EXPECT_FALSE(ShowWhatsThisTopic(&box, path, 30));
    EXPECT_EQ(lastPopupTopic(), 10);
}
