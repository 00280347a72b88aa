// A file beside a marked file is called the kept old contents, or has its
// tag taken off, only where it proves itself one (an ordinary file of one
// name, not the file itself, its owner's alone to write, holding the
// bytes the mark pins); a question says of each entry its yes would keep
// or remove what this user may do with it, and its yes does that and no
// more; and a copy whose folder was restored or copied with its
// attributes, its files given new inode numbers, puts the old contents
// back on a yes, and stays.

#include "platform/saving/atomicfile.h"
#include "platform/basicerror.h"
#include "platform/saving/interruptedmark.h"
#include "platform/saving/regularfile.h"
#include "platform/saving/resolvedfile.h"
#include "platform/saving/savehelpers.h"
#include "platform/scriptedprompter.h"
#include "tests/support/childprocess.h"
#include "tests/support/filebytes.h"
#include "tests/support/filesizelimit.h"
#include "tests/support/inplacesave.h"
#include "tests/support/rollbackmarks.h"
#include "tests/support/sharedfolder.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <optional>
#include <string>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace keptproof {

using sharedfolder::bytesPin;
using sharedfolder::chownAndMode;
using sharedfolder::forgedMark;
using sharedfolder::kMember;
using sharedfolder::kOwner;
using sharedfolder::kShared;
using sharedfolder::MembersCopyLeft;
using sharedfolder::OwnersYesKilledAt;
using sharedfolder::readAs;
using sharedfolder::refuseUnnamedFilesIn;

// The text of a question after "Open it as it is?": what each answer does.
QString answersOf(const QString& question)
{
    return question.section(QStringLiteral("Open it as it is?"), 1);
}

// In a sticky folder, on a disk that makes no file without a name, the
// owner's yes keeping a member's copy in a file of the owner's own was
// killed once that file was whole. The owner's next open asks: its
// question names the owner's file as holding the old contents and says
// that the member's copy, which the sticky folder keeps the owner from
// removing, stays where it is; the yes takes the mark off and leaves both,
// with no box saying a removal failed.
TEST(KeptProof, AQuestionPromisesToRemoveOnlyACopyItsOpenerMayRemove)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "acting as other users needs the administrator's rights";
    const MembersCopyLeft left(QStringLiteral("f.dat"));
    ASSERT_TRUE(left.killed);
    ASSERT_FALSE(left.copy.isEmpty());
    chownAndMode(left.dir.path(), 0, kShared, 01777);
    ASSERT_TRUE(OwnersYesKilledAt(left, InPlaceWriteStep::OwnFileWritten,
                                  [&] { refuseUnnamedFilesIn(left.dir.path()); }));
    ASSERT_EQ(bytesOf(left.kept), left.old);
    const QByteArray tag = attributeOf(left.copy, kSaveHelperTag);
    const QByteArray asItIs = bytesOf(left.path);

    ScriptedPrompter prompter;
    EXPECT_EQ(readAs(kOwner, kShared, left.path, prompter), std::optional<QByteArray>(asItIs));

    ASSERT_EQ(prompter.titles(), QStringList{QStringLiteral("File Not Restored!")});
    const QString answers = answersOf(prompter.boxes().front().prompt);
    EXPECT_TRUE(answers.contains(QStringLiteral("%1, a file of your own").arg(left.kept))) << answers.toStdString();
    EXPECT_TRUE(answers.contains(QStringLiteral("%1, user 2345's file, stays where it is").arg(left.copy)))
        << answers.toStdString();
    EXPECT_FALSE(answers.contains(QStringLiteral("is removed"))) << answers.toStdString();
    EXPECT_FALSE(hasMark(left.path));
    EXPECT_EQ(bytesOf(left.kept), left.old);
    EXPECT_EQ(bytesOf(left.copy), left.old);
    EXPECT_EQ(attributeOf(left.copy, kSaveHelperTag), tag);
}

// A member who may write the owner's file f.dat puts at the name a file of
// the owner's own holding its old contents would take, or at its copy's
// name, an entry this program never made: f.dat itself, hard-linked there;
// or g.dat, another file of the owner's that the group may write, linked
// there and tagged as a temporary of f.dat (as an own file is while it is
// made) or as f.dat's copy under the mark's key. The member's mark says
// that a yes of the owner's was keeping f.dat's old contents there and
// pins that entry's bytes. The owner's save asks: nothing calls the entry
// a file of the owner's own, the yes takes no tag off g.dat and changes
// none of its bytes, no box says that its second name was given by its
// owner, and the save is made.
TEST(KeptProof, AnEntryThatIsNoKeptFileIsNeitherCalledOneNorUntagged)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "acting as other users needs the administrator's rights";
    enum class Planted { FileItselfAtOwnName, OtherFileMadeAtOwnName, OtherFileAsCopy };
    struct Case {
        Planted planted;
        const char* what;
    };
    const Case cases[] = {
        {Planted::FileItselfAtOwnName, "f.dat itself linked at the own file's name"},
        {Planted::OtherFileMadeAtOwnName, "g.dat linked at the own file's name, tagged as being made"},
        {Planted::OtherFileAsCopy, "g.dat linked at the copy's name, tagged as the copy"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir dir;
        chownAndMode(dir.path(), kOwner, kShared, 02775);
        const QString path = dir.filePath(QStringLiteral("f.dat"));
        const QString other = dir.filePath(QStringLiteral("g.dat"));
        writeBytes(path, linesFrom(1, 200));
        writeBytes(other, "the owner's other data\r\n");
        chownAndMode(path, kOwner, kShared, 0664);
        chownAndMode(other, kOwner, kShared, 0664);
        const QByteArray copyName = NewHelperName(ResolvedFile(path), HelperTag::Role::Copy);
        const bool atCopy = c.planted == Planted::OtherFileAsCopy;
        const QString planted = dir.filePath(QFile::decodeName(atCopy ? copyName : copyName.mid(1)));
        const QString source = c.planted == Planted::FileItselfAtOwnName ? path : other;
        FileStatus file;
        ASSERT_TRUE(file.readAt(AT_FDCWD, native(path).constData()));
        {
            const ActingAs member(kMember, kShared);
            hardLink(source, planted);
            if (c.planted == Planted::OtherFileMadeAtOwnName) {
                HelperTag tag;
                tag.file = file.identity();
                tag.name = "f.dat";
                const QByteArray value = tag.encoded();
                ASSERT_EQ(::setxattr(native(planted).constData(), kSaveHelperTag, value.constData(),
                                     size_t(value.size()), 0),
                          0);
            }
        }
        if (atCopy) {
            const ActingAs member(kMember, kShared);
            sharedfolder::tagAsCopy(planted, file, "f.dat", bytesOf(source).size());
        }
        QByteArray mark = forgedMark(atCopy ? "kept" : "kept-own", rollback::realFolder(dir), copyName,
                                     bytesPin(bytesOf(source)));
        mark += QByteArray(1, '\0') + "for " + QByteArray::number(kOwner);
        {
            const ActingAs member(kMember, kShared);
            rollback::setMark(path, mark);
        }
        const QByteArray otherTag = attributeOf(other, kSaveHelperTag);

        ScriptedPrompter prompter;
        for (int i = 0; i < 4; ++i)
            prompter.answer(MsgBoxAnswer::Yes);
        {
            const ActingAs owner(kOwner, kShared);
            WriteFileAtomically(path, "saved\r\n");
        }

        ASSERT_FALSE(prompter.boxes().isEmpty());
        EXPECT_EQ(prompter.titles().front(), QStringLiteral("File Not Restored!"));
        const QString answers = answersOf(prompter.boxes().front().prompt);
        EXPECT_FALSE(answers.contains(QStringLiteral("%1, a file of your own").arg(planted))) << answers.toStdString();
        EXPECT_FALSE(answers.contains(QStringLiteral("contents, %1, where it is").arg(planted))) << answers.toStdString();
        for (const RecordedBox& box : prompter.boxes()) {
            EXPECT_FALSE(box.prompt.contains(QStringLiteral("by its owner"))) << box.prompt.toStdString();
            EXPECT_FALSE(box.prompt.contains(QStringLiteral("kept for you in a file of your own, %1").arg(planted)))
                << box.prompt.toStdString();
        }
        EXPECT_EQ(bytesOf(path), QByteArray("saved\r\n"));
        EXPECT_FALSE(hasMark(path));
        if (c.planted != Planted::FileItselfAtOwnName) {
            EXPECT_EQ(bytesOf(other), QByteArray("the owner's other data\r\n"));
            EXPECT_EQ(attributeOf(other, kSaveHelperTag), otherTag);
            EXPECT_FALSE(otherTag.isEmpty());
        }
    }
}

// Copies the entries of the folder `from` into the new folder `to` as a
// backup restored with its attributes, or a copy that keeps them, makes
// them: each file's bytes, mode, owner and extended attributes in a new
// file of its own, under a new inode number.
void copyWithAttributes(const QString& from, const QString& to)
{
    for (const QString& name : namesBeside(from)) {
        const QString source = from + QLatin1Char('/') + name;
        const QString target = to + QLatin1Char('/') + name;
        struct stat info {};
        ASSERT_EQ(::lstat(native(source).constData(), &info), 0);
        writeBytes(target, bytesOf(source));
        QByteArray names(65536, '\0');
        const ssize_t listed = ::llistxattr(native(source).constData(), names.data(), size_t(names.size()));
        ASSERT_GE(listed, 0);
        for (const QByteArray& attribute : names.left(listed).split('\0')) {
            if (attribute.isEmpty())
                continue;
            const QByteArray value = attributeOf(source, attribute.constData());
            ASSERT_EQ(::setxattr(native(target).constData(), attribute.constData(), value.constData(),
                                 size_t(value.size()), 0),
                      0);
        }
        chownAndMode(target, info.st_uid, info.st_gid, info.st_mode & 07777);
    }
}

// A save in place killed half way, its folder then restored from a backup
// in its place, or copied elsewhere, with every attribute: the files take
// new inode numbers, so the copy's tag names the file's old one, and only
// its name ties it to the file, as it would a file planted at that name.
// Opened under its name, under its other link's name or renamed, the file
// asks: the question names the copy, the file it was made from and whose
// file this is. A no changes nothing; a yes puts the old contents back,
// says so, and leaves the copy where it stands. A copy left in the folder
// it was copied from stays there.
TEST(KeptProof, ACopyWhoseFolderWasRestoredWithNewInodeNumbersIsPutBackOnAYes)
{
    for (const bool inPlace : {true, false}) {
        for (const QString& opened : {QStringLiteral("v.F02"), QStringLiteral("w.F02"), QStringLiteral("x.F02")}) {
            for (const int answer : {MsgBoxAnswer::No, MsgBoxAnswer::Yes}) {
                SCOPED_TRACE((inPlace ? "restored in its place, " : "copied to another folder, ") + opened.toStdString()
                             + (answer == MsgBoxAnswer::Yes ? ", yes" : ", no"));
                QTemporaryDir parent;
                const QString folder = parent.filePath(QStringLiteral("lab"));
                ASSERT_TRUE(QDir().mkpath(folder));
                const QString path = folder + QStringLiteral("/v.F02");
                const QByteArray old = linesFrom(1, 20000);
                writeBytes(path, old);
                hardLink(path, folder + QStringLiteral("/w.F02"));
                ASSERT_TRUE(killedAt(InPlaceWriteStep::HalfWritten,
                                     [&] { WriteFileAtomically(path, linesFrom(90000, 20000)); }));
                ASSERT_TRUE(hasMark(path));
                const QStringList left = namesBeside(folder);
                ASSERT_EQ(left.size(), 3);
                const QString copyName = left.front();
                ASSERT_TRUE(copyName.startsWith(QStringLiteral(".v.F02.old.")));

                // The folder as it was is kept, so that no file of the copy can
                // take an inode number it held.
                QString restored = parent.filePath(QStringLiteral("copied"));
                if (inPlace) {
                    ASSERT_EQ(::rename(native(folder).constData(),
                                       native(parent.filePath(QStringLiteral("was"))).constData()),
                              0);
                    restored = folder;
                }
                ASSERT_TRUE(QDir().mkpath(restored));
                copyWithAttributes(inPlace ? parent.filePath(QStringLiteral("was")) : folder, restored);
                if (opened == QStringLiteral("x.F02")) {
                    ASSERT_EQ(::rename(native(restored + QStringLiteral("/v.F02")).constData(),
                                       native(restored + QStringLiteral("/x.F02")).constData()),
                              0);
                }
                const QString openedPath = restored + QLatin1Char('/') + opened;
                const QString copy = restored + QLatin1Char('/') + copyName;
                const QByteArray half = bytesOf(openedPath);
                const QByteArray tag = attributeOf(copy, kSaveHelperTag);
                const QStringList before = namesBeside(restored);

                ScriptedPrompter prompter;
                prompter.answer(answer);
                prompter.answer(MsgBoxAnswer::OK);
                std::optional<QByteArray> read;
                try {
                    read = ReadRegularFile(openedPath, rollback::kReadLimit);
                } catch (const BasicError& error) {
                    EXPECT_EQ(answer, MsgBoxAnswer::No) << error.description().toStdString();
                }

                ASSERT_FALSE(prompter.boxes().isEmpty());
                const QString question = prompter.boxes().front().prompt;
                EXPECT_EQ(prompter.titles().front(), QStringLiteral("File Not Restored!"));
                for (const QString& named : {copy, QStringLiteral("v.F02"), QStringLiteral("a file of your own")})
                    EXPECT_TRUE(question.contains(named)) << question.toStdString();
                EXPECT_TRUE(question.contains(QStringLiteral("Put the bytes of that copy back into it?")))
                    << question.toStdString();
                EXPECT_EQ(namesBeside(restored), before);
                EXPECT_EQ(bytesOf(copy), old);
                EXPECT_EQ(attributeOf(copy, kSaveHelperTag), tag);
                if (answer == MsgBoxAnswer::Yes) {
                    EXPECT_EQ(read, std::optional<QByteArray>(old));
                    EXPECT_EQ(prompter.titles(),
                              (QStringList{QStringLiteral("File Not Restored!"), QStringLiteral("File Restored!")}));
                    EXPECT_TRUE(prompter.boxes().back().prompt.contains(copy));
                    EXPECT_FALSE(hasMark(openedPath));
                } else {
                    EXPECT_FALSE(read);
                    EXPECT_EQ(prompter.titles(), QStringList{QStringLiteral("File Not Restored!")});
                    EXPECT_EQ(bytesOf(openedPath), half);
                    EXPECT_TRUE(hasMark(openedPath));
                }
                if (!inPlace) {
                    EXPECT_EQ(namesBeside(folder), left);
                }
            }
        }
    }
}

// The owner's question says that a yes keeps the bytes of the member's
// copy in a file of the owner's own; while it is on screen the member
// changes a byte of the copy. The yes, which reads the copy once as it
// writes the owner's file, finds them other than the mark pins and keeps
// nothing: no file is left at the name it would have taken, the mark and
// the copy stay as they were, and the owner is asked again, told why.
TEST(KeptProof, ACopyChangedWhileItsQuestionIsOnScreenIsKeptNowhere)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "acting as other users needs the administrator's rights";
    for (const bool unnamedFiles : {true, false}) {
        SCOPED_TRACE(unnamedFiles ? "a disk that makes files without a name" : "a disk that makes none");
        const MembersCopyLeft left(QStringLiteral("f.dat"));
        ASSERT_TRUE(left.killed);
        ASSERT_FALSE(left.copy.isEmpty());
        const QByteArray mark = attributeOf(left.path, kInterruptedSaveMark);

        const std::optional<ChildBoxes> boxes = BoxesOfChild([&] {
            if (!unnamedFiles)
                refuseUnnamedFilesIn(left.dir.path());
            std::optional<FileSizeLimit> limit(std::in_place, 4096);
            // The member changes the copy's last byte while the question is
            // on screen.
            sharedfolder::MemberAtTheQuestion prompter(
                [&] {
                    QByteArray bytes = bytesOf(left.copy);
                    bytes.back() = bytes.back() == 'x' ? 'y' : 'x';
                    writeBytes(left.copy, bytes);
                },
                &limit);
            prompter.answer(MsgBoxAnswer::Yes);
            prompter.answer(MsgBoxAnswer::No);
            const ActingAs owner(kOwner, kShared);
            try {
                (void)ReadRegularFile(left.path, rollback::kReadLimit);
            } catch (const BasicError&) {
            }
            return prompter.boxes();
        });

        ASSERT_TRUE(boxes);
        ASSERT_EQ(boxes->titles,
                  (QStringList{QStringLiteral("File Not Restored!"), QStringLiteral("File Not Restored!")}));
        EXPECT_TRUE(answersOf(boxes->prompts.front()).contains(QStringLiteral("a file of your own, %1").arg(left.kept)))
            << boxes->prompts.front().toStdString();
        EXPECT_TRUE(boxes->prompts.back().contains(QStringLiteral("its bytes are no longer the ones its mark pins")))
            << boxes->prompts.back().toStdString();
        EXPECT_FALSE(QFileInfo::exists(left.kept));
        EXPECT_EQ(attributeOf(left.path, kInterruptedSaveMark), mark);
        EXPECT_EQ(bytesOf(left.copy).size(), left.old.size());
        EXPECT_NE(bytesOf(left.copy), left.old);
    }
}

// The owner's question says that a yes leaves the old contents in the
// owner's own file, made at its name by a yes that was killed, and removes
// the member's copy; while it is on screen the member removes that file.
// The yes says why it cannot do so in a second question, which says what
// its own yes does; that yes does just that (the mark off, the member's
// copy left where it stands, the file read as it is), with no third box.
TEST(KeptProof, AYesThatCannotKeepItsPromiseAsksOnceAndItsYesDoesWhatItSaid)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "acting as other users needs the administrator's rights";
    const MembersCopyLeft left(QStringLiteral("f.dat"));
    ASSERT_TRUE(left.killed);
    ASSERT_FALSE(left.copy.isEmpty());
    ASSERT_TRUE(OwnersYesKilledAt(left, InPlaceWriteStep::OwnFileWritten,
                                  [&] { refuseUnnamedFilesIn(left.dir.path()); }));
    ASSERT_EQ(bytesOf(left.kept), left.old);
    const QByteArray tag = attributeOf(left.copy, kSaveHelperTag);
    const QByteArray asItIs = bytesOf(left.path);

    // The member removes the owner's file while the question is on screen,
    // as the member may in the group's folder.
    bool removed = false;
    sharedfolder::MemberAtTheQuestion prompter([&] { removed = ::unlink(native(left.kept).constData()) == 0; });
    for (int i = 0; i < 4; ++i)
        prompter.answer(MsgBoxAnswer::Yes);
    std::optional<QByteArray> read;
    {
        const ActingAs owner(kOwner, kShared);
        read = ReadRegularFile(left.path, rollback::kReadLimit);
    }

    EXPECT_TRUE(removed);
    EXPECT_EQ(read, std::optional<QByteArray>(asItIs));
    ASSERT_EQ(prompter.titles(),
              (QStringList{QStringLiteral("File Not Restored!"), QStringLiteral("File Not Restored!")}));
    const QString second = prompter.boxes().at(1).prompt;
    EXPECT_TRUE(second.contains(QStringLiteral("%1 no longer holds").arg(left.kept))) << second.toStdString();
    EXPECT_TRUE(answersOf(second).contains(
        QStringLiteral("leaving the copy of its old contents, %1, user 2345's file, where it stands").arg(left.copy)))
        << second.toStdString();
    EXPECT_FALSE(hasMark(left.path));
    EXPECT_EQ(bytesOf(left.copy), left.old);
    EXPECT_EQ(attributeOf(left.copy, kSaveHelperTag), tag);
    EXPECT_FALSE(QFileInfo::exists(left.kept));
}

}  // namespace keptproof
