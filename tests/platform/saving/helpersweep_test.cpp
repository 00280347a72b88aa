// The next change of a file clears only what a save of that file made: a
// file that anyone but its owner may write can carry a helper's tag that
// its owner never set, so the sweep leaves it alone and names it to no one,
// whoever changes the file; and an entry is removed only while it is still
// the file that proved itself.

#include "platform/saving/atomicfile.h"
#include "platform/basicerror.h"
#include "platform/saving/filewritelock.h"
#include "platform/saving/regularfile.h"
#include "platform/saving/resolvedfile.h"
#include "platform/saving/savehelpers.h"
#include "platform/scriptedprompter.h"
#include "tests/support/filebytes.h"
#include "tests/support/inplacesave.h"
#include "tests/support/rollbackmarks.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <optional>
#include <string>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace helpersweep {

constexpr uid_t kOwner = 1234;
constexpr uid_t kMember = 2345;  // may write the shared file, through its group
constexpr uid_t kThird = 3456;   // another member, who owns a file beside it
constexpr gid_t kShared = 4321;
const BasicError kBusy(BasicError::PermissionDenied, QStringLiteral("busy"));

// Tags the file at `path` as a temporary of the file `info` describes (or,
// without it, of the name `name` alone), as anyone who may write it can.
void plantTag(const QString& path, const FileStatus* info, const QByteArray& name)
{
    HelperTag tag;
    if (info)
        tag.file = info->identity();
    tag.name = name;
    const QByteArray value = tag.encoded();
    ASSERT_EQ(::setxattr(native(path).constData(), kSaveHelperTag, value.constData(), size_t(value.size()), 0), 0)
        << strerror(errno);
}

void makeOwned(const QString& path, const QByteArray& bytes, uid_t owner, gid_t group, mode_t mode)
{
    writeBytes(path, bytes);
    ASSERT_EQ(::chown(native(path).constData(), owner, group), 0);
    ASSERT_EQ(::chmod(native(path).constData(), mode), 0);
}

// A file of the owner's and one of a third user's, beside the shared file
// in names of the exact form of its temporaries, writable by the shared
// group, tagged by a member of that group as helpers of the shared file (or
// of its name, before it exists), are kept by the next change of the file
// by its owner, by the administrator and by the third user, and named to
// no one.
TEST(HelperSweep, KeepsAFileTaggedByAUserWhoMayOnlyWriteIt)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "acting as other users needs the administrator's rights";
    struct Changer {
        const char* who;
        uid_t uid;
        gid_t gid;
    };
    const Changer changers[] = {{"the owner", kOwner, kOwner}, {"the administrator", 0, 0}, {"the third user", kThird, kShared}};
    for (const mode_t folderMode : {mode_t(0755), mode_t(01777)}) {
        for (const Changer& changer : changers) {
            for (const bool exists : {true, false}) {
                // The owner's own folder lets no one else make a copy in it.
                if (folderMode == 0755 && changer.uid == kThird)
                    continue;
                SCOPED_TRACE(std::string(folderMode == 0755 ? "the owner's folder, " : "a sticky folder, ")
                             + changer.who + (exists ? ", appending" : ", saving anew"));
                QTemporaryDir dir;
                ASSERT_EQ(::chown(native(dir.path()).constData(), kOwner, kOwner), 0);
                ASSERT_EQ(::chmod(native(dir.path()).constData(), folderMode), 0);
                const QString shared = dir.filePath(QStringLiteral("shared.F02"));
                const QString ownersFile = dir.filePath(QStringLiteral(".shared.F02.backup"));
                const QString thirdsFile = dir.filePath(QStringLiteral(".shared.F02.Notes1"));
                if (exists)
                    makeOwned(shared, "1 \r\n", kOwner, kShared, 0664);
                makeOwned(ownersFile, "the owner's backup\r\n", kOwner, kShared, 0664);
                makeOwned(thirdsFile, "the third user's notes\r\n", kThird, kThird, 0666);
                FileStatus info;
                const bool found = info.readAt(AT_FDCWD, native(shared).constData());
                ASSERT_EQ(found, exists);
                {
                    const ActingAs member(kMember, kShared);
                    plantTag(ownersFile, found ? &info : nullptr, "shared.F02");
                    plantTag(thirdsFile, found ? &info : nullptr, "shared.F02");
                }
                ScriptedPrompter prompter;
                {
                    const ActingAs acting(changer.uid, changer.gid);
                    const FileWriteLock lock(shared, FileWriteLock::Kind::Removed, kBusy);
                    const QByteArray before = exists ? ReadRegularFile(shared, rollback::kReadLimit).value() : QByteArray();
                    WriteFileAtomically(shared, before + "2 \r\n");
                }
                EXPECT_EQ(bytesOf(shared), exists ? QByteArray("1 \r\n2 \r\n") : QByteArray("2 \r\n"));
                EXPECT_EQ(bytesOf(ownersFile), QByteArray("the owner's backup\r\n"));
                EXPECT_EQ(bytesOf(thirdsFile), QByteArray("the third user's notes\r\n"));
                EXPECT_EQ(prompter.titles(), QStringList());
                QStringList names = namesBeside(dir.path());
                names.removeOne(QStringLiteral("shared.F02"));
                names.sort();
                EXPECT_EQ(names, (QStringList{QStringLiteral(".shared.F02.Notes1"), QStringLiteral(".shared.F02.backup")}));
            }
        }
    }
}

// A tag for a name alone is a temporary of a file not yet made: once a
// file of that name exists, it is not one of that file's, and is kept,
// even when only its owner may write it.
TEST(HelperSweep, ATagForANameAloneMatchesNoFileThatExists)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("v.F02"));
    const QString tagged = dir.filePath(QStringLiteral(".v.F02.Ab12Cd"));
    writeBytes(path, "1 \r\n");
    writeBytes(tagged, "kept\r\n");
    ASSERT_EQ(::chmod(native(tagged).constData(), 0600), 0);
    plantTag(tagged, nullptr, "v.F02");

    WriteFileAtomically(path, "2 \r\n");

    EXPECT_EQ(bytesOf(tagged), QByteArray("kept\r\n"));
}

// An entry whose name now leads to another file than the one that proved
// itself (put there in the moment between the proof and the removal) is
// not removed, stays at its name, and nothing else is left beside it.
TEST(HelperSweep, RemovesAnEntryOnlyWhileItIsTheFileThatProvedItself)
{
    QTemporaryDir dir;
    const QString proven = dir.filePath(QStringLiteral(".v.F02.old.Ab12Cd"));
    const QString other = dir.filePath(QStringLiteral("other.txt"));
    writeBytes(proven, "the copy\r\n");
    writeBytes(other, "another file\r\n");
    const HeldDescriptor held{::open(native(proven).constData(), O_RDONLY)};
    ASSERT_GE(held.fd, 0);
    ASSERT_EQ(::rename(native(other).constData(), native(proven).constData()), 0);  // swapped in

    const ResolvedFile entry(proven);
    EXPECT_FALSE(RemoveProvenEntry(entry, held.fd));

    EXPECT_EQ(bytesOf(proven), QByteArray("another file\r\n"));
    EXPECT_EQ(namesBeside(dir.path()), QStringList{QStringLiteral(".v.F02.old.Ab12Cd")});

    const ResolvedFile again(proven);
    const HeldDescriptor now{::open(native(proven).constData(), O_RDONLY)};
    EXPECT_TRUE(RemoveProvenEntry(again, now.fd));
    EXPECT_EQ(namesBeside(dir.path()), QStringList());
}

}  // namespace helpersweep
