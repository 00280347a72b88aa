// The interface fonts the windows name are shown in installed fonts of the
// same metrics, while the windows keep the names they were given.

#include "platform/fonts.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QLabel>

#include <gtest/gtest.h>

TEST(InterfaceFonts, NamesWithoutAnInstalledFontShowOneOfTheSameMetrics)
{
    struct Case {
        const char* name;
        bool bold;
        const char* shown;
    };
    const Case cases[] = {
        {"MS Sans Serif", false, "Liberation Sans"},
        {"MS Sans Serif", true, "Liberation Sans"},
        {"Arial", true, "Liberation Sans"},
        {"Courier New", false, "Liberation Mono"},
    };
    for (const Case& c : cases) {
        const QString name = QString::fromLatin1(c.name);
        if (QFontDatabase::hasFamily(name))
            continue;  // the font itself is installed and shown
        SCOPED_TRACE(c.name);
        QLabel label(QStringLiteral("Factor 1"));
        label.setFont(FontOf(name, 7.3125, c.bold, false));
        EXPECT_EQ(label.font().family(), name);
        const QFontInfo shown(label.font());
        EXPECT_EQ(shown.family(), QString::fromLatin1(c.shown));
        EXPECT_EQ(shown.bold(), c.bold);
    }
}

TEST(InterfaceFonts, AnInstalledFamilyIsShownAsItself)
{
    ASSERT_TRUE(QFontDatabase::hasFamily(QStringLiteral("Liberation Serif")));
    EXPECT_EQ(QFontInfo(FontOf(QStringLiteral("Liberation Serif"), 10, false, false)).family(),
              QStringLiteral("Liberation Serif"));
}
