// A mark vouches for its copy only as the copy was when the mark was set:
// whoever loses the right to write a file cannot write it through the copy
// a killed save of theirs left, nor fill its disk through it; the copy
// they changed is asked about as one that proves nothing, and it is neither
// put back, nor removed, nor named as left behind.

#include "platform/saving/atomicfile.h"
#include "platform/basicerror.h"
#include "platform/saving/inplacewrite.h"
#include "platform/saving/regularfile.h"
#include "platform/saving/savehelpers.h"
#include "platform/scriptedprompter.h"
#include "tests/support/filebytes.h"
#include "tests/support/inplacesave.h"
#include "tests/support/rollbackmarks.h"
#include "tests/support/smalldisk.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <cerrno>
#include <optional>
#include <string>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace pinnedcopy {

constexpr uid_t kOwner = 1234;
constexpr uid_t kMember = 2345;
constexpr gid_t kShared = 4321;
constexpr gid_t kElsewhere = 5432;  // the member's group once out of the shared one
const QByteArray kForged = "the former member's own text\r\n";

// The one name beside `file` in `folder` that is not the file's or its
// second name's: the copy a killed save left.
QString copyBeside(const QString& folder, const QStringList& fileNames)
{
    QStringList names = namesBeside(folder);
    for (const QString& name : fileNames)
        names.removeOne(name);
    return names.size() == 1 ? folder + QLatin1Char('/') + names.front() : QString();
}

// The owner's file in `folder`, of group kShared and mode 0664, with a
// second name, whose write in place by a member of the group was killed
// half way; its copy, or nothing when the kill did not come.
QString memberKilledHalfWay(const QString& folder, const QByteArray& old)
{
    const QString path = folder + QStringLiteral("/scores.dat");
    writeBytes(path, old);
    EXPECT_EQ(::chown(native(path).constData(), kOwner, kShared), 0);
    EXPECT_EQ(::chmod(native(path).constData(), 0664), 0);
    hardLink(path, folder + QStringLiteral("/scores.lnk"));
    const bool killed = killedAt(InPlaceWriteStep::HalfWritten, [&] {
        const ActingAs member(kMember, kShared);
        WriteFileAtomically(path, linesFrom(90000, 2000));
    });
    return killed ? copyBeside(folder, {QStringLiteral("scores.dat"), QStringLiteral("scores.lnk")}) : QString();
}

// Sets the length the copy's tag claims, as the copy's owner can.
void claimLength(const QString& copy, qint64 length)
{
    HelperTag tag;
    ASSERT_TRUE(HelperTag::decode(attributeOf(copy, kSaveHelperTag), tag));
    tag.length = length;
    const QByteArray value = tag.encoded();
    ASSERT_EQ(::setxattr(native(copy).constData(), kSaveHelperTag, value.constData(), size_t(value.size()), 0), 0)
        << strerror(errno);
}

// The member, out of the group and so no longer allowed to write the file,
// writes its own text into the copy its killed save left: at the copy's
// length, or at another with the tag's length set to match.
TEST(PinnedCopy, AWriterWhoseRightWasTakenAwayCannotWriteTheFileThroughItsCopy)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "acting as other users needs the administrator's rights";
    for (const bool sameLength : {true, false}) {
        for (const int answer : {MsgBoxAnswer::No, MsgBoxAnswer::Yes}) {
            SCOPED_TRACE(std::string(sameLength ? "the same length" : "another length, the tag's to match")
                         + (answer == MsgBoxAnswer::Yes ? ", opened as it is" : ", left"));
            QTemporaryDir dir;
            ASSERT_EQ(::chown(native(dir.path()).constData(), kOwner, kShared), 0);
            ASSERT_EQ(::chmod(native(dir.path()).constData(), 02775), 0);
            const QString path = dir.filePath(QStringLiteral("scores.dat"));
            const QByteArray old = linesFrom(1, 2000);
            const QString copy = memberKilledHalfWay(dir.path(), old);
            ASSERT_FALSE(copy.isEmpty());
            const QByteArray half = bytesOf(path);
            QByteArray forged = kForged;
            while (forged.size() < old.size())
                forged += kForged;
            forged = sameLength ? forged.left(old.size()) : forged + kForged;
            {
                const ActingAs former(kMember, kElsewhere);
                ASSERT_LT(::open(native(path).constData(), O_WRONLY | O_CLOEXEC), 0);
                ASSERT_EQ(errno, EACCES);
                writeBytes(copy, forged);
                if (!sameLength)
                    claimLength(copy, forged.size());
            }
            ASSERT_EQ(bytesOf(copy), forged);

            ScriptedPrompter prompter;
            std::optional<QByteArray> read;
            {
                const ActingAs owner(kOwner, kShared);
                read = rollback::openAnswering(path, answer, prompter);
            }

            EXPECT_EQ(bytesOf(path), half);
            EXPECT_FALSE(bytesOf(path).contains(kForged));
            EXPECT_EQ(read.has_value(), answer == MsgBoxAnswer::Yes);
            ASSERT_EQ(prompter.titles(), QStringList{QStringLiteral("File Not Restored!")});
            const QString question = prompter.boxes().front().prompt;
            EXPECT_TRUE(question.contains(copy)) << question.toStdString();
            EXPECT_TRUE(question.contains(QStringLiteral("has been changed since"))) << question.toStdString();
            EXPECT_FALSE(question.contains(QStringLiteral("keeps the copy"))) << question.toStdString();
            EXPECT_EQ(hasMark(path), answer == MsgBoxAnswer::No);
            EXPECT_EQ(bytesOf(copy), forged);
        }
    }
}

// The former member makes its copy a sparse file of 6 GiB with a tag to
// match, in a sticky folder on a small disk: the owner's next change asks
// about the copy, fills nothing, and saves; the copy, the former member's
// file, is neither removed nor named.
TEST(PinnedCopy, ACopyGrownSinceItsMarkFillsNoDisk)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "acting as other users needs the administrator's rights";
    SmallDisk disk("4m");
    if (!disk.mounted())
        GTEST_SKIP() << "mounting a disk needs the administrator's rights";
    if (!disk.keepsUserAttributes())
        GTEST_SKIP() << "this system's memory disks keep no user attributes";
    const QString folder = disk.dir().path();
    ASSERT_EQ(::chmod(native(folder).constData(), 01777), 0);
    const QString path = folder + QStringLiteral("/scores.dat");
    const QByteArray old = linesFrom(1, 2000);
    const QString copy = memberKilledHalfWay(folder, old);
    ASSERT_FALSE(copy.isEmpty());
    constexpr qint64 kGrown = qint64(6) << 30;
    {
        const ActingAs former(kMember, kElsewhere);
        ASSERT_EQ(::truncate(native(copy).constData(), off_t(kGrown)), 0) << strerror(errno);
        claimLength(copy, kGrown);
    }
    struct statvfs before {};
    ASSERT_EQ(::statvfs(native(folder).constData(), &before), 0);

    ScriptedPrompter prompter;
    prompter.answer(MsgBoxAnswer::Yes);
    BasicError error(0);
    {
        const ActingAs owner(kOwner, kShared);
        try {
            WriteFileAtomically(path, "saved\r\n");
        } catch (const BasicError& e) {
            error = e;
        }
    }

    EXPECT_EQ(error.number(), 0) << error.description().toStdString();
    EXPECT_EQ(bytesOf(path), QByteArray("saved\r\n"));
    ASSERT_EQ(prompter.titles(), QStringList{QStringLiteral("File Not Restored!")});
    EXPECT_TRUE(prompter.boxes().front().prompt.contains(QStringLiteral("has been changed since")))
        << prompter.boxes().front().prompt.toStdString();
    struct statvfs after {};
    ASSERT_EQ(::statvfs(native(folder).constData(), &after), 0);
    EXPECT_GE(after.f_bfree + 4, before.f_bfree);  // a few blocks of the new contents at most
    EXPECT_EQ(QFileInfo(copy).size(), kGrown);
    EXPECT_FALSE(hasMark(path));
}

}  // namespace pinnedcopy
