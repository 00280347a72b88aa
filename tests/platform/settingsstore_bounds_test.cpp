// The settings store never writes a file that it would find damaged when it
// reads it again: a write that would carry the file past the most values
// or the most bytes it reads is refused, and the file stays as it was,
// every setting in it readable at the next start.

#include "platform/settingsstore.h"

#include "platform/basicerror.h"
#include "platform/inifile.h"
#include "platform/scriptedprompter.h"
#include "tests/support/filebytes.h"
#include "tests/support/sandbox.h"
#include "tests/support/settingsfile.h"

#include <gtest/gtest.h>

#include <QFileInfo>

namespace {

const QString kBoundedApplication = QStringLiteral("Tesselin_Setup");

QString boundedSettingsPath(const SettingsSandbox& sandbox)
{
    return sandbox.filePath(kBoundedApplication + QStringLiteral(".ini"));
}

// The refusal a write ends in, or none when it was made.
std::optional<BasicError> writeRefusal(const QList<std::pair<QString, QString>>& values)
{
    try {
        SettingsStore(kBoundedApplication).setValues(values);
    } catch (const BasicError& error) {
        return error;
    }
    return std::nullopt;
}

}  // namespace

// A file of exactly the most values the store reads: a value changed keeps
// the count and is written; a new value would pass it and is refused, with
// the file kept whole. One value fewer leaves room for exactly one more.
TEST(SettingsStore, AWriteNeverPassesTheMostValuesTheStoreReads)
{
    SettingsSandbox sandbox;
    ScriptedPrompter prompts;
    const QString path = boundedSettingsPath(sandbox);
    writeBytes(path, "[Settings]\n" + FillerValues(int(kMostSettingsValues)));

    EXPECT_EQ(writeRefusal({{QStringLiteral("K5"), QStringLiteral("changed")}}), std::nullopt);
    const QByteArray full = bytesOf(path);
    EXPECT_EQ(IniValueLineCount(full), kMostSettingsValues);

    const std::optional<BasicError> refused = writeRefusal({{QStringLiteral("New"), QStringLiteral("1")}});
    ASSERT_TRUE(refused.has_value());
    EXPECT_EQ(refused->number(), BasicError::PathFileAccessError);
    EXPECT_TRUE(refused->description().startsWith(QStringLiteral("The settings file ") + path
                                                  + QStringLiteral(" could not be written (")));
    EXPECT_EQ(bytesOf(path), full);
    const SettingsStore next(kBoundedApplication);
    EXPECT_FALSE(next.damaged());
    EXPECT_EQ(next.value(QStringLiteral("K5")), QStringLiteral("changed"));
    EXPECT_EQ(next.value(QStringLiteral("K10000")), QStringLiteral("0"));
    EXPECT_TRUE(prompts.boxes().isEmpty());  // the caller tells the user, once

    writeBytes(path, "[Settings]\n" + FillerValues(int(kMostSettingsValues) - 1));
    EXPECT_EQ(writeRefusal({{QStringLiteral("New"), QStringLiteral("1")}}), std::nullopt);
    EXPECT_EQ(IniValueLineCount(bytesOf(path)), kMostSettingsValues);
    EXPECT_FALSE(SettingsStore(kBoundedApplication).damaged());
}

// A file of exactly the most bytes the store reads, one long value: a write
// that adds a byte is refused and the file kept; a write that ends exactly
// at the bound is made and read again.
TEST(SettingsStore, AWriteNeverPassesTheMostBytesTheStoreReads)
{
    SettingsSandbox sandbox;
    ScriptedPrompter prompts;
    const QString path = boundedSettingsPath(sandbox);
    const QByteArray heading = "[Settings]\nLong=";
    const qsizetype longest = kLargestSettingsFile - heading.size() - 1;  // and its line end
    writeBytes(path, heading + QByteArray(longest, 'x') + '\n');
    ASSERT_EQ(QFileInfo(path).size(), kLargestSettingsFile);
    ASSERT_FALSE(SettingsStore(kBoundedApplication).damaged());
    const QByteArray full = bytesOf(path);

    const std::optional<BasicError> refused = writeRefusal({{QStringLiteral("More"), QStringLiteral("1")}});
    ASSERT_TRUE(refused.has_value());
    EXPECT_EQ(refused->number(), BasicError::PathFileAccessError);
    EXPECT_EQ(bytesOf(path), full);

    // "More=1\n" is 7 bytes: the long value shortened by as many leaves the
    // file at the bound.
    EXPECT_EQ(writeRefusal({{QStringLiteral("Long"), QString(longest - 7, u'y')},
                            {QStringLiteral("More"), QStringLiteral("1")}}),
              std::nullopt);
    EXPECT_EQ(QFileInfo(path).size(), kLargestSettingsFile);
    const SettingsStore next(kBoundedApplication);
    EXPECT_FALSE(next.damaged());
    EXPECT_EQ(next.value(QStringLiteral("More")), QStringLiteral("1"));
}
