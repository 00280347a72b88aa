/*
 * Checks how ReadPreferences turns stored texts into the fields of a Preferences, given the
 * decimal separator of the locale as its second argument. Every test makes a sandbox, opens a
 * store, writes at most one value, reads into a fresh Preferences and compares the fields.
 */
#include "common/shell/preferences.h"

#include "common/shell/shellstate.h"
#include "platform/settingsstore.h"
#include "tests/support/sandbox.h"

#include <gtest/gtest.h>

TEST(ReadPreferences, AnEmptyStoreGivesTheDefaults)
{
    SettingsSandbox sandbox;
    SettingsStore store(QStringLiteral("Test_Setup"));
    Preferences p;
    ReadPreferences(store, QStringLiteral("."), p);
    EXPECT_EQ(p.RunMaximizedSetting, QStringLiteral("False"));
    EXPECT_EQ(p.OutlierCheckSetting, QString());
    EXPECT_TRUE(p.OutlierCheck);  // on by default
    EXPECT_FALSE(p.ShowSmallFs);
    EXPECT_EQ(p.DecimalSeparator, QStringLiteral("."));
    EXPECT_EQ(p.LevelLabelsSetting, QStringLiteral("False"));
    EXPECT_FALSE(p.LevelLabelsPreference);
}

TEST(ReadPreferences, ComparisonsAreExact)
{
    struct Case {
        const char* name;
        const char* stored;
        bool on;  // the switch's state as read
    };
    // The match is case-sensitive, and the default decides which text counts. A switch that is off
    // by default turns on only for "True", so "true" leaves it off. OutlierCheck is on by default
    // and turns off only for "False", so "false" leaves it on.
    const Case cases[] = {
        {"Run_Maximized", "True", true},   {"Run_Maximized", "true", false},
        {"OutlierCheck", "False", false},  {"OutlierCheck", "false", true},
        {"OutlierCheck", "True", true},    {"ShowFsCheck", "True", true},
        {"ShowFsCheck", "TRUE", false},    {"Use_Level_Labels", "True", true},
        {"Use_Level_Labels", "yes", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + "=" + c.stored);
        SettingsSandbox sandbox;
        SettingsStore store(QStringLiteral("Test_Setup"));
        store.setValue(QLatin1String(c.name), QLatin1String(c.stored));
        Preferences p;
        ReadPreferences(store, QStringLiteral("."), p);
        const QString name = QLatin1String(c.name);
        // Run_Maximized is judged by its text, the others by a bool. A name not listed here falls
        // through to LevelLabelsPreference, so a case for another switch needs its own branch.
        const bool read = name == QLatin1String("Run_Maximized")
                              ? p.RunMaximizedSetting == QLatin1String("True")
                          : name == QLatin1String("OutlierCheck") ? p.OutlierCheck
                          : name == QLatin1String("ShowFsCheck")  ? p.ShowSmallFs
                                                                  : p.LevelLabelsPreference;
        EXPECT_EQ(read, c.on);
    }
}

TEST(ReadPreferences, OnlyACommaOrAPeriodChoosesTheSeparator)
{
    const struct {
        const char* stored;
        const char* locale;
        const char* separator;
    } cases[] = {{",", ".", ","}, {".", ",", "."}, {";", ".", "."}, {"", ",", ","}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        SettingsSandbox sandbox;
        SettingsStore store(QStringLiteral("Test_Setup"));
        store.setValue(PreferenceName::DecimalStyle, QLatin1String(c.stored));
        Preferences p;
        ReadPreferences(store, QLatin1String(c.locale), p);
        EXPECT_EQ(p.DecimalSeparator, QLatin1String(c.separator));
    }
}
