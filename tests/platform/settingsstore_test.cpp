#include "platform/settingsstore.h"

#include "platform/basicerror.h"
#include "tests/support/filesizelimit.h"
#include "tests/support/sandbox.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>

TEST(SettingsStore, AValueNeverWrittenReadsEmpty)
{
    SettingsSandbox sandbox;
    SettingsStore store(QStringLiteral("Tesselin_Setup"));
    EXPECT_EQ(store.value(QStringLiteral("Run_Maximized")), QString());
}

TEST(SettingsStore, KeepsTextsInTheApplicationsFileAndSection)
{
    SettingsSandbox sandbox;
    {
        SettingsStore store(QStringLiteral("Tesselin_Setup"));
        store.setValue(QStringLiteral("Run_Maximized"), QStringLiteral("True"));
        EXPECT_EQ(QFileInfo(store.fileName()).fileName(), QStringLiteral("Tesselin_Setup.ini"));
    }
    SettingsStore again(QStringLiteral("Tesselin_Setup"));
    EXPECT_EQ(again.value(QStringLiteral("Run_Maximized")), QStringLiteral("True"));
    QFile file(sandbox.filePath(QStringLiteral("Tesselin_Setup.ini")));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(file.readAll());
    EXPECT_TRUE(text.contains(QStringLiteral("[Settings]")));
    EXPECT_TRUE(text.contains(QStringLiteral("Run_Maximized=True")));
}

TEST(SettingsStore, ValueNamesCompareWithoutRegardToCase)
{
    SettingsSandbox sandbox;
    SettingsStore store(QStringLiteral("Tesselin_Setup"));
    store.setValue(QStringLiteral("Recent_File1_LevelLabels"), QStringLiteral("a1,a2"));
    EXPECT_EQ(store.value(QStringLiteral("Recent_File1_Levellabels")), QStringLiteral("a1,a2"));
    store.setValue(QStringLiteral("RECENT_FILE1_LEVELLABELS"), QStringLiteral("b1,b2"));
    EXPECT_EQ(store.value(QStringLiteral("Recent_File1_LevelLabels")), QStringLiteral("b1,b2"));
}

TEST(SettingsStore, ReadsAHandWrittenFile)
{
    SettingsSandbox sandbox;
    QFile file(sandbox.filePath(QStringLiteral("Tesselin_Setup.ini")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("[Settings]\nrecent_file1_factornames=Size,Shape\nOUTLIERCHECK=False\n");
    file.close();
    SettingsStore store(QStringLiteral("Tesselin_Setup"));
    EXPECT_EQ(store.value(QStringLiteral("Recent_File1_FactorNames")), QStringLiteral("Size,Shape"));
    EXPECT_EQ(store.value(QStringLiteral("OutlierCheck")), QStringLiteral("False"));
}

TEST(SettingsStore, ApplicationsDoNotShareValues)
{
    SettingsSandbox sandbox;
    SettingsStore tesselin(QStringLiteral("Tesselin_Setup"));
    SettingsStore other(QStringLiteral("Other_Setup"));
    tesselin.setValue(QStringLiteral("Run_Maximized"), QStringLiteral("True"));
    EXPECT_EQ(other.value(QStringLiteral("Run_Maximized")), QString());
}

// On a full disk the store's file cannot be rewritten: the write is an
// error the caller hears of, and once there is room again writing works.
TEST(SettingsStore, AWriteThatDoesNotReachTheDiskIsAnError)
{
    SettingsSandbox sandbox;
    SettingsStore store(QStringLiteral("Tesselin_Setup"));
    store.setValue(QStringLiteral("Run_Maximized"), QStringLiteral("True"));
    int number = 0;
    {
        FileSizeLimit full(8);
        try {
            store.setValue(QStringLiteral("Recent_File1"), QStringLiteral("/data/pilot.dat"));
        } catch (const BasicError& error) {
            number = error.number();
        }
    }
    EXPECT_EQ(number, BasicError::PathFileAccessError);
    EXPECT_NO_THROW(store.setValue(QStringLiteral("OutlierCheck"), QStringLiteral("False")));
    EXPECT_EQ(SettingsStore(QStringLiteral("Tesselin_Setup")).value(QStringLiteral("OutlierCheck")),
              QStringLiteral("False"));
}

// A record of several values is written in one go: all of it is in the file
// afterwards, names matched without regard to case as single writes are,
// and a write that does not reach the disk is the same error.
TEST(SettingsStore, SeveralValuesAreWrittenTogether)
{
    SettingsSandbox sandbox;
    SettingsStore store(QStringLiteral("Tesselin_Setup"));
    store.setValue(QStringLiteral("Recent_File1_NFactors"), QStringLiteral("2"));
    store.setValues({{QStringLiteral("Recent_File1"), QStringLiteral("/data/pilot.dat")},
                     {QStringLiteral("RECENT_FILE1_NFACTORS"), QStringLiteral("3")}});
    SettingsStore again(QStringLiteral("Tesselin_Setup"));
    EXPECT_EQ(again.value(QStringLiteral("Recent_File1")), QStringLiteral("/data/pilot.dat"));
    EXPECT_EQ(again.value(QStringLiteral("Recent_File1_NFactors")), QStringLiteral("3"));
    int number = 0;
    {
        FileSizeLimit full(8);
        try {
            store.setValues({{QStringLiteral("Recent_File2"), QStringLiteral("/data/main.dat")},
                             {QStringLiteral("Recent_File2_NFactors"), QStringLiteral("4")}});
        } catch (const BasicError& error) {
            number = error.number();
        }
    }
    EXPECT_EQ(number, BasicError::PathFileAccessError);
}
