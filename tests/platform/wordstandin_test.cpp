#include "platform/wordstandin.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QtGlobal>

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

TEST(WordSession, IsClosedUntilOpened)
{
    EXPECT_FALSE(WordSessionOpen());
    setWordSessionOpen(true);
    EXPECT_TRUE(WordSessionOpen());
    setWordSessionOpen(false);
}
