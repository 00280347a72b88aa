// Darrowin started through its Main with records of groups whose counts no
// design question accepts, beside 9,000 other values (a megabyte).

#include "tests/programs/darrowin/darrowintest.h"

#include "tests/support/filebytes.h"
#include "tests/support/settingsfile.h"

// Records holding several nine-digit counts at once (nine-digit group
// sizes, a nine-digit number of groups) and more groups than Darrowin takes
// are dropped as it starts, beside 9,000 other values (a megabyte) read once: the
// start window shows with the sound entry alone (groups a, b, c of 2, 3
// and 4 scores) and no message.
TEST_F(DarrowinTest, RecordsOfCountsOutOfReachAreDroppedAtStartUpAndTheFileReadOnce)
{
    const QByteArray damaged[][3] = {
        {"3", ",,", "999999999,999999999,999999999"},
        {"999999999", "", "999999999,999999999"},
        {"301", QByteArray(300, ','), QByteArray("2") + QByteArray(300, ',').replace(",", ",2")},
    };
    for (const auto& [groups, names, sizes] : damaged) {
        SCOPED_TRACE(groups.constData());
        const QByteArray bytes =
            "[Settings]\nRecent_File1=/d/1.dat\nRecent_File1_Ngroups=3\n"
            "Recent_File1_GroupNames=a,b,c\nRecent_File1_Nlevels=2,3,4\n"
            "Recent_File2=/d/2.dat\nRecent_File2_Ngroups=" + groups
            + "\nRecent_File2_GroupNames=" + names + "\nRecent_File2_Nlevels=" + sizes + "\n"
            + FillerValues(9000, 100);
        writeBytes(sandbox.filePath(QStringLiteral("Darrowin_Setup.ini")), bytes);
        const std::optional<qint64> before = BytesReadSoFar();
        start();
        if (before) {
            EXPECT_LT(*BytesReadSoFar() - *before, 2 * bytes.size());
        }
        ASSERT_TRUE(form->isVisible());
        EXPECT_EQ(program->shell.recent.RecentFileCount, 1);
        EXPECT_EQ(program->shell.recent.entry(1).ScoresPerGroup, (QList<int>{2, 3, 4}));
        EXPECT_TRUE(messageBoxes().isEmpty());
        restart();
    }
}
