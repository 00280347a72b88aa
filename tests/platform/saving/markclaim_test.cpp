// A mark is a claim that anyone who may write a file can make, and a copy
// proves itself by its bytes: a forged keeping mark moves, renames or
// untags nothing; a mark that pins no bytes puts nothing back; a lock a
// former writer holds on its copy keeps no one out; a copy kept for the
// user becomes a file of the user's own; and what an administrator's tools
// change without touching a copy's bytes leaves it fit to be put back.

#include "platform/saving/atomicfile.h"
#include "platform/basicerror.h"
#include "platform/saving/inplacewrite.h"
#include "platform/saving/regularfile.h"
#include "platform/saving/resolvedfile.h"
#include "platform/saving/savehelpers.h"
#include "platform/scriptedprompter.h"
#include "tests/support/filebytes.h"
#include "tests/support/filesizelimit.h"
#include "tests/support/inplacesave.h"
#include "tests/support/rollbackmarks.h"
#include "tests/support/sharedfolder.h"
#include "tests/support/smalldisk.h"

#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cerrno>
#include <functional>
#include <optional>
#include <string>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace markclaim {

using sharedfolder::kOwner;
using sharedfolder::kMember;
using sharedfolder::kStranger;
using sharedfolder::kShared;
using sharedfolder::kElsewhere;
using sharedfolder::kKey;
using sharedfolder::kForged;
using sharedfolder::bytesPin;
using sharedfolder::earlierPin;
using sharedfolder::forgedMark;
using sharedfolder::tagAsCopy;
using sharedfolder::chownAndMode;
using sharedfolder::readAs;
using sharedfolder::RoomAtTheQuestion;
using sharedfolder::opens;
using sharedfolder::MembersCopyLeft;
using sharedfolder::OwnersYesKilledAt;

// A group member who may write a shared file, but may rename nothing in the
// folder of the one who reads it next, marks the shared file as if a yes
// were keeping its copy there, naming the reader's dot file (in both forms
// of pin, the digest of its very bytes in the newer). The reader's read
// leaves the dot file where and as it was, tag and all, and never calls it
// the shared file's old contents.
TEST(MarkClaim, AForgedKeepingMarkMovesAndUntagsNothing)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "acting as other users needs the administrator's rights";
    const QByteArray kHidden = "Deny from all\n";
    for (const uid_t reader : {kOwner, uid_t(0)}) {
        for (const char* state : {"kept-aside", "kept", "kept-own"}) {
            // An earlier pin of the tagged dot file, a pin of its bytes, and
            // a pin of its bytes with no tag on it (a file of the reader's
            // own holding them is not the old contents for that).
            for (const int form : {0, 1, 2}) {
                const bool earlier = form == 0;
                const bool tagged = form != 2;
                SCOPED_TRACE(std::string(reader == 0 ? "the administrator" : "the owner") + " reads, " + state
                             + (earlier ? ", an earlier pin" : ", a pin of its bytes") + (tagged ? "" : ", untagged"));
                QTemporaryDir home;
                QTemporaryDir shared;
                const gid_t readerGroup = reader == 0 ? 0 : kOwner;
                chownAndMode(home.path(), reader, readerGroup, 0755);
                chownAndMode(shared.path(), kOwner, kShared, 0755);
                const QString dotFile = home.filePath(QStringLiteral(".htaccess"));
                writeBytes(dotFile, kHidden);
                chownAndMode(dotFile, reader, readerGroup, 0644);
                const QString path = shared.filePath(QStringLiteral("shared.dat"));
                writeBytes(path, "1 \r\n");
                chownAndMode(path, kOwner, kShared, 0664);
                FileStatus file;
                ASSERT_TRUE(file.readAt(AT_FDCWD, native(path).constData()));
                if (tagged)
                    tagAsCopy(dotFile, file, "shared.dat", kHidden.size());
                const QByteArray tag = attributeOf(dotFile, kSaveHelperTag);
                const QByteArray mark = forgedMark(state, rollback::realFolder(home), ".htaccess",
                                                   earlier ? earlierPin(dotFile) : bytesPin(kHidden));
                {
                    const ActingAs member(kMember, kShared);
                    rollback::setMark(path, mark);
                }

                ScriptedPrompter prompter;
                const std::optional<QByteArray> read = readAs(reader, reader == 0 ? 0 : kShared, path, prompter);

                EXPECT_EQ(read, std::optional<QByteArray>("1 \r\n"));
                EXPECT_EQ(bytesOf(dotFile), kHidden) << "the dot file was moved or changed";
                EXPECT_FALSE(QFileInfo::exists(home.filePath(QStringLiteral("htaccess"))));
                EXPECT_EQ(attributeOf(dotFile, kSaveHelperTag), tag) << "the dot file's tag was taken off";
                EXPECT_EQ(namesBeside(home.path()), QStringList{QStringLiteral(".htaccess")});
                EXPECT_FALSE(prompter.titles().contains(QStringLiteral("Old Contents Kept!")))
                    << prompter.titles().join(QStringLiteral(", ")).toStdString();
            }
        }
    }
}

// A member plants its own copy of a shared file, tagged for it, and a mark
// that pins none of its bytes; taken out of the group it rewrites the copy
// (at the same length, at another with the tag to match, or as a sparse
// file of 6 GiB on a small disk). The owner's read puts none of it into the
// file, fills nothing, and the question names the copy and says it stays.
TEST(MarkClaim, AMarkThatPinsNoBytesPutsNothingBack)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "acting as other users needs the administrator's rights";
    SmallDisk disk("4m");
    if (!disk.mounted())
        GTEST_SKIP() << "mounting a disk needs the administrator's rights";
    if (!disk.keepsUserAttributes())
        GTEST_SKIP() << "this system's memory disks keep no user attributes";
    enum class Rewrite { SameLength, OtherLength, Sparse };
    for (const Rewrite rewrite : {Rewrite::SameLength, Rewrite::OtherLength, Rewrite::Sparse}) {
        SCOPED_TRACE(rewrite == Rewrite::SameLength ? "the same length"
                     : rewrite == Rewrite::OtherLength ? "another length" : "a sparse 6 GiB");
        const QString folder = disk.dir().path() + QStringLiteral("/lab");
        ASSERT_TRUE(QDir().mkpath(folder));
        chownAndMode(folder, kOwner, kShared, 01777);
        const QString path = folder + QStringLiteral("/scores.dat");
        const QByteArray old = linesFrom(1, 2000);
        writeBytes(path, old);
        chownAndMode(path, kOwner, kShared, 0664);
        FileStatus file;
        ASSERT_TRUE(file.readAt(AT_FDCWD, native(path).constData()));
        const QByteArray copyName = NewHelperName(ResolvedFile(path), HelperTag::Role::Copy);
        const QString copy = QFileInfo(folder).canonicalFilePath() + QLatin1Char('/') + QFile::decodeName(copyName);
        {
            const ActingAs member(kMember, kShared);
            writeBytes(copy, old);
            tagAsCopy(copy, file, "scores.dat", old.size());
            rollback::setMark(path, forgedMark("writing", QFileInfo(folder).canonicalFilePath(), copyName, {}));
        }
        {
            const ActingAs former(kMember, kElsewhere);
            ASSERT_LT(::open(native(path).constData(), O_WRONLY | O_CLOEXEC), 0);
            if (rewrite == Rewrite::Sparse) {
                ASSERT_EQ(::truncate(native(copy).constData(), off_t(6) << 30), 0) << strerror(errno);
                tagAsCopy(copy, file, "scores.dat", qint64(6) << 30);
            } else {
                QByteArray forged = kForged.repeated(int(old.size() / kForged.size()) + 1);
                forged = rewrite == Rewrite::SameLength ? forged.left(old.size()) : forged;
                writeBytes(copy, forged);
                tagAsCopy(copy, file, "scores.dat", forged.size());
            }
        }
        struct statvfs before {};
        ASSERT_EQ(::statvfs(native(folder).constData(), &before), 0);

        ScriptedPrompter prompter;
        const std::optional<QByteArray> read = readAs(kOwner, kShared, path, prompter);

        EXPECT_EQ(read, std::optional<QByteArray>(old));
        EXPECT_EQ(bytesOf(path), old);
        ASSERT_EQ(prompter.titles(), QStringList{QStringLiteral("File Not Restored!")});
        const QString question = prompter.boxes().front().prompt;
        EXPECT_TRUE(question.contains(copy)) << question.toStdString();
        EXPECT_TRUE(question.contains(QStringLiteral("stays where it is"))) << question.toStdString();
        struct statvfs after {};
        ASSERT_EQ(::statvfs(native(folder).constData(), &after), 0);
        EXPECT_GE(after.f_bfree + 4, before.f_bfree);
        EXPECT_TRUE(QFileInfo::exists(copy)) << "the member's copy was removed";
        ASSERT_TRUE(QDir(folder).removeRecursively());
    }
}

// A save of the file by a member of its group was killed half way; the
// member, taken out of the group, can no longer open the file, but one of
// its processes holds a lock on the copy the save left. The owner, who
// holds the file's own lock, reads the old contents back and saves.
TEST(MarkClaim, ALockAFormerWriterHoldsOnItsCopyKeepsNoOneOut)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "acting as other users needs the administrator's rights";
    QTemporaryDir dir;
    chownAndMode(dir.path(), kOwner, kShared, 02775);
    const QString path = dir.filePath(QStringLiteral("scores.dat"));
    const QByteArray old = linesFrom(1, 2000);
    writeBytes(path, old);
    chownAndMode(path, kOwner, kShared, 0664);
    hardLink(path, dir.filePath(QStringLiteral("scores.lnk")));
    ASSERT_TRUE(killedAt(InPlaceWriteStep::HalfWritten, [&] {
        const ActingAs member(kMember, kShared);
        WriteFileAtomically(path, linesFrom(90000, 2000));
    }));
    ASSERT_EQ(::chmod(native(path).constData(), 0660), 0);
    QStringList names = namesBeside(dir.path());
    names.removeOne(QStringLiteral("scores.dat"));
    names.removeOne(QStringLiteral("scores.lnk"));
    ASSERT_EQ(names.size(), 1);
    const QString copy = dir.filePath(names.front());
    int held = -1;
    {
        const ActingAs former(kMember, kElsewhere);
        ASSERT_LT(::open(native(path).constData(), O_RDONLY | O_CLOEXEC), 0);
        held = ::open(native(copy).constData(), O_RDONLY | O_CLOEXEC);
    }
    ASSERT_GE(held, 0) << strerror(errno);
    ASSERT_EQ(::flock(held, LOCK_EX | LOCK_NB), 0);

    ScriptedPrompter prompter;
    const std::optional<QByteArray> read = readAs(kOwner, kShared, path, prompter, MsgBoxAnswer::OK);
    EXPECT_EQ(read, std::optional<QByteArray>(old));
    EXPECT_EQ(prompter.titles(), QStringList{QStringLiteral("File Restored!")});
    prompter.clear();
    {
        const ActingAs owner(kOwner, kShared);
        EXPECT_NO_THROW(WriteFileAtomically(path, old + "added\r\n"));
    }
    EXPECT_EQ(bytesOf(path), old + "added\r\n");
    EXPECT_EQ(prompter.titles(), QStringList());
    ::close(held);
}

// Another user's copy of a half-written file that cannot be put back: the
// owner's yes keeps the old contents in a file of the owner's own, which
// the file's readers may read and no one else, and which the copy's maker
// can no longer write; the maker's copy is gone, and a later save keeps
// the owner's file.
void expectKeptAsOwnFile(const QString& name)
{
    const MembersCopyLeft left(name);
    ASSERT_TRUE(left.killed);
    ASSERT_FALSE(left.copy.isEmpty());
    const QString& path = left.path;
    const QString& copy = left.copy;
    const QString& kept = left.kept;
    const QByteArray& old = left.old;

    std::optional<FileSizeLimit> limit(std::in_place, 4096);
    RoomAtTheQuestion prompter(limit);
    prompter.answer(MsgBoxAnswer::Yes);
    prompter.answer(MsgBoxAnswer::OK);
    std::optional<QByteArray> read;
    {
        const ActingAs owner(kOwner, kShared);
        read = ReadRegularFile(path, rollback::kReadLimit);
    }
    limit.reset();
    ASSERT_TRUE(read);
    ASSERT_EQ(prompter.titles(),
              (QStringList{QStringLiteral("File Not Restored!"), QStringLiteral("Old Contents Kept!")}));
    const QString question = prompter.boxes().front().prompt;
    EXPECT_TRUE(question.contains(kept)) << question.toStdString();
    EXPECT_TRUE(question.contains(QStringLiteral("a file of your own"))) << question.toStdString();
    EXPECT_EQ(bytesOf(kept), old);
    EXPECT_FALSE(QFileInfo::exists(copy)) << "the maker's copy was left";
    EXPECT_FALSE(hasMark(path));
    struct stat info {};
    ASSERT_EQ(::lstat(native(kept).constData(), &info), 0);
    EXPECT_EQ(info.st_uid, kOwner);
    EXPECT_EQ(attributeOf(kept, kSaveHelperTag), QByteArray());
    EXPECT_FALSE(opens(kMember, kElsewhere, kept, O_WRONLY)) << "its maker writes it";
    EXPECT_FALSE(opens(kMember, kElsewhere, kept, O_RDONLY)) << "one the file shuts out reads it";
    EXPECT_FALSE(opens(kStranger, kStranger, kept, O_RDONLY)) << "one the file shuts out reads it";
    EXPECT_TRUE(opens(kStranger, kShared, kept, O_RDONLY)) << "the file's group cannot read it";
    {
        const ActingAs former(kMember, kElsewhere);
        EXPECT_NE(::chmod(native(kept).constData(), 0666), 0);
    }

    prompter.clear();
    {
        const ActingAs owner(kOwner, kShared);
        WriteFileAtomically(path, "saved\r\n");
    }
    EXPECT_EQ(bytesOf(path), QByteArray("saved\r\n"));
    EXPECT_EQ(bytesOf(kept), old);
    EXPECT_EQ(prompter.titles(), QStringList());
}

TEST(MarkClaim, ACopyKeptForTheUserBecomesAFileOfTheUsersOwn)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "acting as other users needs the administrator's rights";
    for (const QString& name : {QStringLiteral("scores.dat"), QStringLiteral(".scores.dat")}) {
        SCOPED_TRACE(name.toStdString());
        expectKeptAsOwnFile(name);
    }
}

// The owner's yes that keeps another user's copy as a file of the owner's
// own, stopped once the mark says so, once the file is made, and once the
// mark is off: the next open asks, saying what the mark says as its word
// and where the old contents are, and its yes finishes the keeping
// (nothing is left to ask once the mark is off); the member's copy is gone
// and the owner's file holds the old contents.
TEST(MarkClaim, AYesMakingTheUsersOwnFileStoppedAtAnyStepIsFinishedByTheNextOpensYes)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "acting as other users needs the administrator's rights";
    struct Step {
        InPlaceWriteStep step;
        const char* what;
        bool asked;
    };
    const Step steps[] = {
        {InPlaceWriteStep::KeepMarked, "the mark says where", true},
        {InPlaceWriteStep::KeepDone, "the file made", true},
        {InPlaceWriteStep::KeepMarkOff, "the mark off", false},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        const MembersCopyLeft left(QStringLiteral("scores.dat"));
        ASSERT_TRUE(left.killed);
        ASSERT_FALSE(left.copy.isEmpty());
        ASSERT_TRUE(OwnersYesKilledAt(left, step.step));
        const QByteArray asItIs = bytesOf(left.path);

        ScriptedPrompter prompter;
        std::optional<QByteArray> read = readAs(kOwner, kShared, left.path, prompter, MsgBoxAnswer::Yes);

        EXPECT_EQ(read, std::optional<QByteArray>(asItIs));
        EXPECT_FALSE(hasMark(left.path));
        EXPECT_EQ(bytesOf(left.kept), left.old);
        struct stat info {};
        ASSERT_EQ(::lstat(native(left.kept).constData(), &info), 0);
        EXPECT_EQ(info.st_uid, kOwner);
        EXPECT_EQ(attributeOf(left.kept, kSaveHelperTag), QByteArray());
        EXPECT_FALSE(QFileInfo::exists(left.copy))
            << "the member's copy was left";
        if (step.asked) {
            ASSERT_FALSE(prompter.boxes().isEmpty());
            EXPECT_EQ(prompter.titles().front(), QStringLiteral("File Not Restored!"));
            const QString question = prompter.boxes().front().prompt;
            EXPECT_TRUE(question.contains(QStringLiteral("its mark says that a yes of yours"))) << question.toStdString();
            EXPECT_TRUE(question.contains(left.kept)) << question.toStdString();
        } else {
            EXPECT_EQ(prompter.titles(), QStringList());
        }
    }
}

// The same on a full disk, where no file of the owner's can be made: the
// question says so before the yes, and that the copy, renamed out of the
// way, stays its maker's file.
TEST(MarkClaim, ACopyThatCannotBeMadeTheUsersOwnIsSaidSoBeforeTheYes)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "acting as other users needs the administrator's rights";
    SmallDisk disk("1m");
    if (!disk.mounted())
        GTEST_SKIP() << "mounting a disk needs the administrator's rights";
    if (!disk.keepsUserAttributes())
        GTEST_SKIP() << "this system's memory disks keep no user attributes";
    const QString folder = disk.dir().path();
    chownAndMode(folder, kOwner, kShared, 0775);
    const QString path = folder + QStringLiteral("/scores.dat");
    const QByteArray old = linesFrom(1, 40000);
    writeBytes(path, old);
    chownAndMode(path, kOwner, kShared, 0664);
    hardLink(path, folder + QStringLiteral("/scores.lnk"));
    ASSERT_TRUE(killedAt(InPlaceWriteStep::HalfWritten, [&] {
        const ActingAs member(kMember, kShared);
        WriteFileAtomically(path, linesFrom(90000, 100));
    }));
    ASSERT_EQ(::truncate(native(path).constData(), 400), 0);
    fillUp(folder + QStringLiteral("/filler"));

    ScriptedPrompter prompter;
    const std::optional<QByteArray> read = readAs(kOwner, kShared, path, prompter);

    ASSERT_TRUE(read);
    ASSERT_FALSE(prompter.boxes().isEmpty());
    const QString question = prompter.boxes().front().prompt;
    EXPECT_TRUE(question.contains(QStringLiteral("there is no room on its disk for a copy of your own")))
        << question.toStdString();
    EXPECT_TRUE(question.contains(QStringLiteral("so it stays"))) << question.toStdString();
}

// The owner's own save is killed half way; then an administrator's tool
// changes only attributes of the copy or of its folder (its mode, group,
// access list, times, a second name from a snapshot later removed, the
// folder's name), or the file is opened through a second name in another
// folder. The next open puts the old contents back.
TEST(MarkClaim, WhatChangesNoByteOfTheCopyLeavesItFitToBePutBack)
{
    struct Case {
        const char* what;
        std::function<void(const QString& folder, const QString& copy)> change;
        bool needsAdministrator;
    };
    const Case cases[] = {
        {"chmod -R g+rX", [](const QString&, const QString& copy) {
             struct stat info {};
             ASSERT_EQ(::stat(native(copy).constData(), &info), 0);
             ASSERT_EQ(::chmod(native(copy).constData(), (info.st_mode & 07777) | 0040), 0);
         }, false},
        {"chgrp -R", [](const QString&, const QString& copy) {
             ASSERT_EQ(::chown(native(copy).constData(), uid_t(-1), kElsewhere), 0);
         }, true},
        {"setfacl -R -m u:65534:r", [](const QString&, const QString& copy) {
             const QByteArray list = accessList({{0x01, 6}, {0x02, 4, 65534}, {0x04, 0}, {0x10, 4}, {0x20, 0}});
             ASSERT_EQ(::setxattr(native(copy).constData(), "system.posix_acl_access", list.constData(),
                                  size_t(list.size()), 0), 0) << strerror(errno);
         }, false},
        {"times reset", [](const QString&, const QString& copy) {
             const struct timespec times[2] = {{1000000000, 0}, {1000000000, 0}};
             ASSERT_EQ(::utimensat(AT_FDCWD, native(copy).constData(), times, AT_SYMLINK_NOFOLLOW), 0);
         }, false},
        {"a snapshot with second names, later removed", [](const QString& folder, const QString& copy) {
             const QString snapshot = QFileInfo(folder).path() + QStringLiteral("/snapshot");
             ASSERT_TRUE(QDir().mkpath(snapshot));
             hardLink(copy, snapshot + QStringLiteral("/copy"));
             ASSERT_TRUE(QDir(snapshot).removeRecursively());
         }, false},
    };
    for (const Case& c : cases) {
        for (const int how : {0, 1, 2}) {  // as it stands, its folder renamed, through a second name elsewhere
            SCOPED_TRACE(std::string(c.what) + (how == 1 ? ", the folder renamed" : how == 2 ? ", a second name elsewhere" : ""));
            if (c.needsAdministrator && ::geteuid() != 0)
                continue;
            QTemporaryDir top;
            const QString folder = top.filePath(QStringLiteral("lab"));
            const QString elsewhere = top.filePath(QStringLiteral("elsewhere"));
            ASSERT_TRUE(QDir().mkpath(folder));
            ASSERT_TRUE(QDir().mkpath(elsewhere));
            const QString path = folder + QStringLiteral("/scores.dat");
            const QByteArray old = linesFrom(1, 3000);
            writeBytes(path, old);
            hardLink(path, elsewhere + QStringLiteral("/scores.dat"));
            ASSERT_TRUE(killedAt(InPlaceWriteStep::HalfWritten, [&] { WriteFileAtomically(path, linesFrom(9000, 3000)); }));
            QStringList names = namesBeside(folder);
            names.removeOne(QStringLiteral("scores.dat"));
            ASSERT_EQ(names.size(), 1);
            c.change(folder, folder + QLatin1Char('/') + names.front());
            QString opened = path;
            if (how == 1) {
                const QString renamed = top.filePath(QStringLiteral("lab 2026"));
                ASSERT_EQ(::rename(native(folder).constData(), native(renamed).constData()), 0);
                opened = renamed + QStringLiteral("/scores.dat");
            } else if (how == 2) {
                opened = elsewhere + QStringLiteral("/scores.dat");
            }

            ScriptedPrompter prompter;
            prompter.answer(MsgBoxAnswer::OK);
            std::optional<QByteArray> read;
            try {
                read = ReadRegularFile(opened, rollback::kReadLimit);
            } catch (const BasicError& error) {
                ADD_FAILURE() << error.description().toStdString();
            }
            EXPECT_EQ(read, std::optional<QByteArray>(old));
            EXPECT_EQ(prompter.titles(), QStringList{QStringLiteral("File Restored!")});
            for (const RecordedBox& box : prompter.boxes())
                EXPECT_FALSE(box.prompt.contains(QStringLiteral("is gone"))) << box.prompt.toStdString();
        }
    }
}

}  // namespace markclaim
