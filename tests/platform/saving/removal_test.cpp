// How the saving road removes what a save made beside a file: a proven
// helper is removed where it stands, by its name, making nothing new, so
// that a full disk still frees its room and no folder of anyone's is
// entered or removed; folders of the form earlier saves made to remove
// helpers through are left alone and named to no one; and a helper's name
// is cut between letters, never inside one.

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

#include <QRegularExpression>
#include <QTemporaryDir>

#include <optional>
#include <string>
#include <vector>

#include <cstdio>
#include <fcntl.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace removaltest {

// Puts at `path` a file that proves itself a temporary of the file `of`: an
// ordinary file of one name that only its owner may write, tagged for that
// file, as a save killed just before its rename leaves it.
void plantTemporary(const QString& path, const QString& of, const QByteArray& bytes)
{
    FileStatus info;
    ASSERT_TRUE(info.readAt(AT_FDCWD, native(of).constData()));
    writeBytes(path, bytes);
    ASSERT_EQ(::chmod(native(path).constData(), 0600), 0);
    HelperTag tag;
    tag.file = info.identity();
    tag.name = native(QFileInfo(of).fileName());
    const QByteArray value = tag.encoded();
    ASSERT_EQ(::setxattr(native(path).constData(), kSaveHelperTag, value.constData(), size_t(value.size()), 0), 0)
        << strerror(errno);
}

// The names beside the file that start as its helpers' do.
QStringList helpersOf(const QString& folder, const QString& name)
{
    QStringList helpers;
    for (const QString& entry : namesBeside(folder)) {
        if (entry.startsWith(QLatin1Char('.') + name + QLatin1Char('.')))
            helpers << entry;
    }
    return helpers;
}

// On a disk with no free block and room for just the save's own new file,
// a save of a file of one name removes the temporary a killed save left
// beside it, which frees the room the new bytes need, and saves; and a
// write in place whose copy takes the last free blocks removes the copy
// once the new bytes are on disk. Neither shows a box.
TEST(FullDisk, ASaveFreesWhatAKilledSaveLeftAndLeavesNothingOfItsOwn)
{
    for (const bool inPlace : {false, true}) {
        SCOPED_TRACE(inPlace ? "written in place" : "replaced");
        SmallDisk disk("4m", 64);
        if (!disk.mounted())
            GTEST_SKIP() << "mounting a disk needs the administrator's rights";
        if (!disk.keepsUserAttributes())
            GTEST_SKIP() << "this system's memory disks keep no user attributes";
        const QString folder = disk.dir().path();
        const QString path = disk.dir().filePath(QStringLiteral("f.dat"));
        const QString filler = disk.dir().filePath(QStringLiteral("filler"));
        const QByteArray old = inPlace ? linesFrom(1, 25000) : QByteArray("1 \r\n");
        const QByteArray saved = inPlace ? linesFrom(90000, 1000) : QByteArray("2 \r\n");
        writeBytes(path, old);
        if (inPlace) {
            hardLink(path, disk.dir().filePath(QStringLiteral("g.dat")));
            fillUp(filler);
            // Room for the copy and no more.
            const qint64 pages = (old.size() + 4095) / 4096;
            ASSERT_TRUE(QFile::resize(filler, QFileInfo(filler).size() - pages * 4096));
        } else {
            plantTemporary(disk.dir().filePath(QStringLiteral(".f.dat.Ab12Cd")), path, QByteArray(1 << 20, 't'));
            fillUp(filler);
        }
        // Room for the save's own new file, and for the copy a write in
        // place makes as well.
        useUpFileRoom(folder, inPlace ? 3 : 2);

        ScriptedPrompter prompter;
        WriteFileAtomically(path, saved);

        EXPECT_EQ(bytesOf(path), saved);
        EXPECT_EQ(helpersOf(folder, QStringLiteral("f.dat")), QStringList());
        EXPECT_EQ(prompter.titles(), QStringList());
    }
}

// The events of a folder watched while a test acts in it.
class FolderWatch {
public:
    explicit FolderWatch(const QString& folder) : fd_(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC))
    {
        if (fd_ >= 0)
            ::inotify_add_watch(fd_, native(folder).constData(),
                                IN_CREATE | IN_MOVED_TO | IN_MOVED_FROM | IN_DELETE | IN_DELETE_SELF);
    }
    ~FolderWatch()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    FolderWatch(const FolderWatch&) = delete;
    FolderWatch& operator=(const FolderWatch&) = delete;
    bool watching() const { return fd_ >= 0; }

    struct Event {
        uint32_t mask;
        QString name;
    };
    // The events so far.
    std::vector<Event> events() const
    {
        std::vector<Event> seen;
        alignas(inotify_event) char buffer[8192];
        for (;;) {
            const ssize_t n = ::read(fd_, buffer, sizeof buffer);
            if (n <= 0)
                return seen;
            for (ssize_t at = 0; at < n;) {
                const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
                seen.push_back({event->mask, event->len ? QFile::decodeName(event->name) : QString()});
                at += ssize_t(sizeof(inotify_event) + event->len);
            }
        }
    }

private:
    int fd_;
};

// The owner's own folder beside the file, holding a file named as an
// earlier removal's entry, is untouched by the change that clears a helper
// of the file; and in that change nothing is made in the folder but the
// save's own new file (no folder at all), and nothing removed but the
// helper.
TEST(Removal, TouchesNoNameButTheHelpersOwn)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("v.F02"));
    const QString left = dir.filePath(QStringLiteral(".v.F02.Ab12Cd"));
    const QString privateFolder = dir.filePath(QStringLiteral("private"));
    writeBytes(path, "1 \r\n");
    plantTemporary(left, path, "left by a killed save\r\n");
    ASSERT_TRUE(QDir().mkdir(privateFolder));
    ASSERT_EQ(::chmod(native(privateFolder).constData(), 0700), 0);
    writeBytes(privateFolder + QStringLiteral("/entry"), "the owner's notes\r\n");
    FolderWatch watch(dir.path());
    ASSERT_TRUE(watch.watching());

    ScriptedPrompter prompter;
    WriteFileAtomically(path, "2 \r\n");

    EXPECT_EQ(bytesOf(path), QByteArray("2 \r\n"));
    EXPECT_FALSE(QFileInfo::exists(left));
    EXPECT_EQ(bytesOf(privateFolder + QStringLiteral("/entry")), QByteArray("the owner's notes\r\n"));
    EXPECT_EQ(namesBeside(privateFolder), QStringList{QStringLiteral("entry")});
    EXPECT_EQ(QFileInfo(privateFolder).permissions() & QFileDevice::ReadOther, 0);
    EXPECT_EQ(prompter.titles(), QStringList());
    QStringList made;
    QStringList removed;
    for (const FolderWatch::Event& event : watch.events()) {
        EXPECT_FALSE(event.mask & IN_ISDIR) << "a folder " << event.name.toStdString();
        if (event.mask & (IN_CREATE | IN_MOVED_TO))
            made << event.name;
        if (event.mask & (IN_DELETE | IN_MOVED_FROM))
            removed << event.name;
    }
    // The new file, named as a temporary, then renamed over the old one.
    ASSERT_EQ(made.size(), 2) << made.join(u',').toStdString();
    EXPECT_TRUE(made.front().startsWith(QStringLiteral(".v.F02.")) && made.front().size() == 13)
        << made.front().toStdString();
    EXPECT_EQ(made.back(), QStringLiteral("v.F02"));
    EXPECT_EQ(removed, (QStringList{QStringLiteral(".v.F02.Ab12Cd"), made.front()}));
}

// Folders named as earlier saves named the folders they removed helpers
// through, this user's own and closed to others, are left alone and named
// to no one when they hold anything but a proven helper: the user's own
// notes at the entry's name, or a proven helper beside other files.
TEST(Removal, AGoneFormFolderHoldingAnythingButAProvenHelperIsLeftAlone)
{
    struct Case {
        const char* what;
        bool provenEntry;
        bool otherFile;
    };
    const Case cases[] = {
        {"the user's notes at the entry's name", false, false},
        {"a proven helper and the user's notes", true, true},
        {"the user's notes and another file", false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("v.F02"));
        const QString folder = dir.filePath(QStringLiteral(".v.F02.gone.Ab12Cd"));
        writeBytes(path, "1 \r\n");
        ASSERT_TRUE(QDir().mkdir(folder));
        ASSERT_EQ(::chmod(native(folder).constData(), 0700), 0);
        const QString entry = folder + QStringLiteral("/entry");
        if (c.provenEntry)
            plantTemporary(entry, path, "a helper\r\n");
        else
            writeBytes(entry, "the user's notes\r\n");
        if (c.otherFile)
            writeBytes(folder + QStringLiteral("/more"), "more notes\r\n");
        const QStringList before = namesBeside(folder);

        ScriptedPrompter prompter;
        WriteFileAtomically(path, "2 \r\n");

        EXPECT_EQ(bytesOf(path), QByteArray("2 \r\n"));
        EXPECT_EQ(namesBeside(folder), before);
        EXPECT_EQ(bytesOf(entry), QByteArray(c.provenEntry ? "a helper\r\n" : "the user's notes\r\n"));
        EXPECT_EQ(prompter.titles(), QStringList());
    }
}

// A copy's name keeps at most 24 bytes of the file's name: where a letter
// of two or three bytes spans that cut, the name ends before the letter, so
// the copy's name, and the box that names it after the restore, read
// whole.
TEST(HelperNames, ACopysNameIsCutBetweenLetters)
{
    const QString names[] = {
        QString(23, QLatin1Char('a')) + QChar(0x00e9) + QStringLiteral(".F02"),  // é: bytes 24 and 25
        QString(22, QLatin1Char('a')) + QChar(0x20ac) + QStringLiteral(".F02"),  // €: bytes 23 to 25
    };
    for (const QString& name : names) {
        SCOPED_TRACE(name.toStdString());
        QTemporaryDir dir;
        const QString path = dir.filePath(name);
        const QByteArray old = linesFrom(1, 2000);
        writeBytes(path, old);
        hardLink(path, dir.filePath(QStringLiteral("link")));
        ASSERT_TRUE(killedAt(InPlaceWriteStep::HalfWritten, [&] { WriteFileAtomically(path, linesFrom(5000, 2000)); }));
        QStringList copies = namesBeside(dir.path());
        copies.removeOne(name);
        copies.removeOne(QStringLiteral("link"));
        ASSERT_EQ(copies.size(), 1);
        const QString copy = copies.front();
        EXPECT_FALSE(copy.contains(QChar::ReplacementCharacter)) << copy.toStdString();
        EXPECT_TRUE(copy.startsWith(QLatin1Char('.') + name.left(name.indexOf(QLatin1Char('.'))) + QStringLiteral(".old."))
                    || copy.startsWith(QLatin1Char('.') + name.left(name.indexOf(QLatin1Char('.')) - 1)
                                       + QStringLiteral(".old.")))
            << copy.toStdString();

        ScriptedPrompter prompter;
        prompter.answer(MsgBoxAnswer::OK);
        EXPECT_EQ(ReadRegularFile(path, rollback::kReadLimit), std::optional<QByteArray>(old));
        ASSERT_EQ(prompter.titles(), QStringList{QStringLiteral("File Restored!")});
        const QString told = prompter.boxes().front().prompt;
        EXPECT_FALSE(told.contains(QChar::ReplacementCharacter)) << told.toStdString();
        EXPECT_TRUE(told.contains(copy)) << told.toStdString();
    }
}

// A name cut just before a mark that combines with the letter before it
// (an accent written as a letter of its own) ends before that letter, so
// that the copy's name never shows the letter without its accent.
TEST(HelperNames, ACopysNameIsCutBetweenWholeCharacters)
{
    const QString names[] = {
        QString(23, QLatin1Char('a')) + QStringLiteral("e\u0301.F02"),             // e and its accent at bytes 24 to 26
        QString(22, QLatin1Char('a')) + QStringLiteral("n\u0303\u0301.F02"),      // n with two marks: bytes 23 to 27
        QString(21, QLatin1Char('a')) + QStringLiteral("\u00e9\u0323.F02"),       // é with a dot below: bytes 22 to 25
    };
    for (const QString& name : names) {
        SCOPED_TRACE(name.toStdString());
        QTemporaryDir dir;
        const QString path = dir.filePath(name);
        writeBytes(path, linesFrom(1, 200));
        hardLink(path, dir.filePath(QStringLiteral("link")));
        ASSERT_TRUE(killedAt(InPlaceWriteStep::HalfWritten, [&] { WriteFileAtomically(path, linesFrom(5000, 200)); }));
        QStringList copies = namesBeside(dir.path());
        copies.removeOne(name);
        copies.removeOne(QStringLiteral("link"));
        ASSERT_EQ(copies.size(), 1);
        const QString whole = name.left(name.indexOf(QLatin1Char('.')));
        const qsizetype firstMark = whole.indexOf(QRegularExpression(QStringLiteral("\\p{M}")));
        ASSERT_GT(firstMark, 0);
        EXPECT_TRUE(copies.front().startsWith(QLatin1Char('.') + whole.left(firstMark - 1) + QStringLiteral(".old.")))
            << copies.front().toStdString();
    }
}

namespace {

// What a test does to a helper in the moment between its proof and the
// removal of its name: puts another file at its name, moving it away, or
// gives it a second name, as its owner could.
enum class Meddling { ExchangedForAnotherFile, GivenASecondName };
Meddling meddling = Meddling::ExchangedForAnotherFile;
QString meddlingFolder;
bool meddled = false;

void meddleWithTheCopy(InPlaceWriteStep step)
{
    if (step != InPlaceWriteStep::HelperProven || meddled)
        return;
    for (const QString& name : namesBeside(meddlingFolder)) {
        if (!name.startsWith(QStringLiteral(".v.F02.old.")))
            continue;
        meddled = true;
        const QByteArray copy = native(meddlingFolder + QLatin1Char('/') + name);
        const QByteArray other = native(meddlingFolder + QStringLiteral("/other.txt"));
        if (meddling == Meddling::GivenASecondName) {
            ASSERT_EQ(::link(copy.constData(), other.constData()), 0);
        } else {
            writeBytes(QFile::decodeName(other), "another file\r\n");
            ASSERT_EQ(::renameat2(AT_FDCWD, copy.constData(), AT_FDCWD, other.constData(), RENAME_EXCHANGE), 0);
        }
    }
}

}  // namespace

// A write in place whose copy, once proven, is moved away and another file
// put at its name, or given a second name, before its name is removed:
// the box says what was removed and what is left, not that the copy "could
// not be removed (No such file or directory)".
TEST(Removal, ABoxSaysWhatWasRemovedWhereTheNameWentToAnotherFile)
{
    struct Case {
        Meddling meddling;
        const char* what;
        const char* told;
    };
    const Case cases[] = {
        {Meddling::ExchangedForAnotherFile, "another file put at the copy's name",
         "another file put at its name"},
        {Meddling::GivenASecondName, "the copy given a second name", "had been given a second name"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("v.F02"));
        writeBytes(path, linesFrom(1, 100));
        hardLink(path, dir.filePath(QStringLiteral("w.F02")));
        meddling = c.meddling;
        meddlingFolder = dir.path();
        meddled = false;
        ScriptedPrompter prompter;
        prompter.answer(MsgBoxAnswer::OK);
        SetInPlaceWriteObserver(meddleWithTheCopy);
        WriteFileAtomically(path, "saved\r\n");
        SetInPlaceWriteObserver(nullptr);

        ASSERT_TRUE(meddled);
        EXPECT_EQ(bytesOf(path), QByteArray("saved\r\n"));
        EXPECT_FALSE(hasMark(path));
        ASSERT_EQ(prompter.titles(), QStringList{QStringLiteral("Files Left Behind!")});
        const QString told = prompter.boxes().front().prompt;
        EXPECT_TRUE(told.contains(QString::fromUtf8(c.told))) << told.toStdString();
        EXPECT_FALSE(told.contains(QStringLiteral("No such file"))) << told.toStdString();
        EXPECT_TRUE(told.contains(QStringLiteral(".v.F02.old."))) << told.toStdString();
    }
}

}  // namespace removaltest
