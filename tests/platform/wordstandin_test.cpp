#include "platform/wordstandin.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QtGlobal>

#include <utility>

TEST(ReportedWordVersion, FollowsTheEnvironment)
{
    struct Case {
        const char* setting;  // nullptr: not set
        int version;
    };
    const Case cases[] = {
        {nullptr, kNewestWordVersion}, {"2", 2}, {"6", 6}, {"7", 7}, {"8", 8}, {"9", 9},
        {"12", 12}, {"-1", -1}, {"3", kNewestWordVersion}, {"word", kNewestWordVersion},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.setting ? c.setting : "unset");
        if (c.setting)
            qputenv("WORD_VERSION", QByteArray(c.setting));
        else
            qunsetenv("WORD_VERSION");
        EXPECT_EQ(ReportedWordVersion(), c.version);
    }
    qunsetenv("WORD_VERSION");
}

// Word 2 takes DDE strings, Word 6 and 7 the Word.Basic object, Word 8 and
// later the Word.Application object; no Word (-1), the "not offered" mark
// (0) and the versions between have no way in.
TEST(WordInterfaceOf, FollowsTheVersionsOfEachObjectModel)
{
    const std::pair<int, WordInterface> cases[] = {
        {2, WordInterface::Dde},          {6, WordInterface::WordBasicObject},
        {7, WordInterface::WordBasicObject}, {8, WordInterface::Application},
        {16, WordInterface::Application}, {kNoWord, WordInterface::None},
        {kWordNotOffered, WordInterface::None}, {3, WordInterface::None},
        {5, WordInterface::None},
    };
    for (const auto& [version, expected] : cases) {
        SCOPED_TRACE(version);
        EXPECT_EQ(WordInterfaceOf(version), expected);
    }
}

TEST(WordSession, IsClosedUntilOpened)
{
    EXPECT_FALSE(WordSessionOpen());
    setWordSessionOpen(true);
    EXPECT_TRUE(WordSessionOpen());
    setWordSessionOpen(false);
}
