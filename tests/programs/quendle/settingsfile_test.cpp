// Quendle started through its Main with settings files it cannot trust:
// records whose counts no design question accepts, a file of 9,000
// values, a file past the store's bound.

#include "tests/programs/quendle/quendletest.h"

#include "tests/support/filebytes.h"
#include "tests/support/settingsfile.h"

namespace {

// A sound record (A (2) x Time (3) x Subj (2), 3 and 2 scores a subject,
// 10 scores) as entry 1, then `damaged` as entry 2.
QByteArray recordsFile(const QByteArray& damagedLevels, const QByteArray& damagedScores)
{
    return "[Settings]\n"
           "Recent_File1=/d/1.dat\nRecent_File1_NFactors=3\nRecent_File1_FactorNames=A,Time,Subj\n"
           "Recent_File1_Nlevels=2,3,2\nRecent_File1_Numscores=3,2\nRecent_File1_LevLabels=False\n"
           "Recent_File2=/d/2.dat\nRecent_File2_NFactors=5\n"
           "Recent_File2_FactorNames=A,B,C,Time,Subj\nRecent_File2_Nlevels="
           + damagedLevels + "\nRecent_File2_Numscores=" + damagedScores
           + "\nRecent_File2_LevLabels=True\nRecent_File2_LevelLabels=\n";
}

}  // namespace

// Records holding several nine-digit counts at once (a Time of 999,999,999
// periods with labels on and an empty label list, between factors whose
// product overflows, a billion subjects) are dropped as Quendle starts,
// beside 9,000 other values (a megabyte) that are read once: the start window shows
// with the sound entry alone and no message.
TEST_F(QuendleTest, RecordsOfCountsOutOfReachAreDroppedAtStartUpAndTheFileReadOnce)
{
    const QByteArray damaged[][2] = {
        {"2,2,2,999999999,2", "3,2"},
        {"999999999,999999999,999999999,3,2", "3,2"},
        {"2,2,2,3,999999999", "999999999,999999999"},
    };
    for (const auto& [levels, scores] : damaged) {
        SCOPED_TRACE(levels.constData());
        const QByteArray bytes = recordsFile(levels, scores) + FillerValues(9000, 100);
        writeBytes(sandbox.filePath(QStringLiteral("Quendle_Setup.ini")), bytes);
        const std::optional<qint64> before = BytesReadSoFar();
        start();
        if (before) {
            EXPECT_LT(*BytesReadSoFar() - *before, 2 * bytes.size());
        }
        ASSERT_TRUE(form->isVisible());
        EXPECT_EQ(program->shell.recent.RecentFileCount, 1);
        EXPECT_TRUE(form->recentFileActions[0]->isVisible());
        EXPECT_FALSE(form->recentFileActions[1]->isVisible());
        EXPECT_TRUE(messageBoxes().isEmpty());
        restart();
    }
}

// A settings file past the store's bound is not read: Quendle starts with
// its defaults, says so once, and leaves the file as it was.
TEST_F(QuendleTest, ASettingsFileBeyondTheBoundIsReportedOnceAndLeftAlone)
{
    const QString path = sandbox.filePath(QStringLiteral("Quendle_Setup.ini"));
    writeBytes(path, recordsFile("2,2,2,3,2", "3,2"));
    ASSERT_TRUE(QFile::resize(path, kLargestSettingsFile + 1));
    prompts.answer(MsgBoxAnswer::OK);
    start();
    ASSERT_TRUE(form->isVisible());
    EXPECT_EQ(prompts.titles(), QStringList{QStringLiteral("Settings Not Read!")});
    EXPECT_EQ(program->shell.recent.RecentFileCount, 0);
    EXPECT_EQ(QFileInfo(path).size(), kLargestSettingsFile + 1);
}
