// A proof costs no more than the file: a copy a mark names is checked in
// blocks as it is read, never read further than the opener reads of the
// file, and held only once it has proved itself. Anyone who may write a
// shared file can plant a copy and a mark, so whatever they claim, an open
// of the file reads and holds no more than the file itself would cost.

#include "platform/saving/atomicfile.h"
#include "platform/saving/copydigest.h"
#include "platform/saving/regularfile.h"
#include "platform/saving/resolvedfile.h"
#include "platform/saving/savehelpers.h"
#include "platform/scriptedprompter.h"
#include "tests/support/filebytes.h"
#include "tests/support/inplacesave.h"
#include "tests/support/rollbackmarks.h"
#include "tests/support/sharedfolder.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <atomic>
#include <optional>
#include <string>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#if defined(__SANITIZE_ADDRESS__)
// The address sanitizer's runtime calls these on every allocation and free.
extern "C" int __sanitizer_install_malloc_and_free_hooks(void (*allocated)(const volatile void*, size_t),
                                                         void (*freed)(const volatile void*));
#endif

namespace boundedproof {

using sharedfolder::forgedMark;
using sharedfolder::tagAsCopy;

// The bytes this process has read from files so far, as the system counts
// them.
qint64 bytesReadSoFar()
{
    QFile io(QStringLiteral("/proc/self/io"));
    if (!io.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : io.readAll().split('\n')) {
        if (line.startsWith("rchar: "))
            return line.mid(7).toLongLong();
    }
    return -1;
}

// The largest single allocation made while watching, where the address
// sanitizer lets the test see allocations.
std::atomic<bool> watching{false};
std::atomic<size_t> largestAllocation{0};

void noteAllocation(const volatile void*, size_t size)
{
    if (!watching)
        return;
    size_t seen = largestAllocation.load();
    while (size > seen && !largestAllocation.compare_exchange_weak(seen, size)) {
    }
}

void noteFree(const volatile void*) {}

bool allocationsWatched()
{
#if defined(__SANITIZE_ADDRESS__)
    static const bool installed = __sanitizer_install_malloc_and_free_hooks(noteAllocation, noteFree) != 0;
    return installed;
#else
    return false;
#endif
}

// What a reading of a file read: its bytes, or none where it was refused,
// and the bytes the system read meanwhile.
struct WatchedRead {
    std::optional<QByteArray> read;
    qint64 bytes = 0;
};

// Reads `path` as a program opening it would, reading at most `limit` of
// it, the allocations made meanwhile watched (largestAllocation).
WatchedRead readWatched(const QString& path, qint64 limit = rollback::kReadLimit)
{
    WatchedRead watched;
    largestAllocation = 0;
    watching = true;
    const qint64 before = bytesReadSoFar();
    try {
        watched.read = ReadRegularFile(path, limit);
    } catch (const BasicError&) {
    }
    watched.bytes = bytesReadSoFar() - before;
    watching = false;
    return watched;
}

// Puts beside the file `path` in `dir` a copy holding `old`, tagged as a
// copy of the file `madeFrom` describes, and on the file a mark in `state`
// naming it and pinning those bytes; the copy's name.
QByteArray plantPinnedCopy(const QTemporaryDir& dir, const QString& path, const FileStatus& madeFrom,
                           const QByteArray& old, const char* state)
{
    const QByteArray copyName = NewHelperName(ResolvedFile(path), HelperTag::Role::Copy);
    const QString copy = rollback::realFolder(dir) + QLatin1Char('/') + QFile::decodeName(copyName);
    writeBytes(copy, old);
    tagAsCopy(copy, madeFrom, "f.dat", old.size());
    rollback::setMark(path, forgedMark(state, rollback::realFolder(dir), copyName, sharedfolder::bytesPin(old)));
    return copyName;
}

// A shared file of 1,000 bytes beside which someone who may write it has
// planted a sparse file of `pinned` bytes, tagged as the file's copy with
// that length, and a mark in `state` (the file being written, or a yes
// keeping its copy in a file of the user's own, where a sparse file of as
// many bytes stands too), pinning that length and the digest of other
// bytes.
struct PlantedCopy {
    explicit PlantedCopy(qint64 pinned, const char* state = "writing")
    {
        writeBytes(path, bytes);
        FileStatus file;
        EXPECT_TRUE(file.readAt(AT_FDCWD, native(path).constData()));
        const QByteArray copyName = NewHelperName(ResolvedFile(path), HelperTag::Role::Copy);
        copy = rollback::realFolder(dir) + QLatin1Char('/') + QFile::decodeName(copyName);
        writeBytes(copy, {});
        EXPECT_EQ(::truncate(native(copy).constData(), off_t(pinned)), 0);
        tagAsCopy(copy, file, "f.dat", pinned);
        if (QByteArray(state) != "writing") {
            const QString own = dir.filePath(QFile::decodeName(copyName.mid(1)));
            writeBytes(own, {});
            EXPECT_EQ(::truncate(native(own).constData(), off_t(pinned)), 0);
        }
        rollback::setMark(path, forgedMark(state, rollback::realFolder(dir), copyName,
                                           "sha256 " + QByteArray(64, '0') + ' ' + QByteArray::number(pinned)));
    }
    QTemporaryDir dir;
    QString path = dir.filePath(QStringLiteral("f.dat"));
    QByteArray bytes = QByteArray(1000, '7');
    QString copy;
};

// A copy pinned far beyond what the reader reads of the file is refused
// unread: the open reads the file and nothing of the copy, however long
// the copy claims to be, says why, and leaves the copy as it is. A second
// open after a no costs as little. The same holds for a mark that says a
// yes was keeping the copy, where a file of the user's own as long stands
// at the name it would take.
TEST(BoundedProof, ACopyPinnedBeyondWhatTheOpenerReadsIsRefusedUnread)
{
    constexpr qint64 kPinned = qint64(256) << 20;
    constexpr qint64 kLimit = qint64(1) << 20;
    for (const char* state : {"writing", "kept-own"}) {
        const PlantedCopy planted(kPinned, state);
        const QByteArray tag = attributeOf(planted.copy, kSaveHelperTag);
        for (const int answer : {MsgBoxAnswer::No, MsgBoxAnswer::No, MsgBoxAnswer::Yes}) {
            SCOPED_TRACE(std::string(state) + (answer == MsgBoxAnswer::Yes ? ", opened as it is" : ", left as it is"));
            ScriptedPrompter prompter;
            prompter.answer(answer);
            const auto [read, readBytes] = readWatched(planted.path, kLimit);

            EXPECT_LE(readBytes, planted.bytes.size() + 64 * 1024);
            EXPECT_EQ(read, answer == MsgBoxAnswer::Yes ? std::optional<QByteArray>(planted.bytes) : std::nullopt);
            ASSERT_EQ(prompter.titles(), QStringList{QStringLiteral("File Not Restored!")});
            const QString question = prompter.boxes().front().prompt;
            EXPECT_TRUE(question.contains(planted.copy)) << question.toStdString();
            EXPECT_TRUE(question.contains(QStringLiteral("more than this program reads of the file")))
                << question.toStdString();
            EXPECT_EQ(QFileInfo(planted.copy).size(), kPinned);
            EXPECT_EQ(attributeOf(planted.copy, kSaveHelperTag), tag);
            EXPECT_EQ(bytesOf(planted.path), planted.bytes);
        }
    }
}

// A copy within what the reader reads whose bytes are not the pinned ones
// is read in blocks and refused holding no more than a block of it.
TEST(BoundedProof, ACopyOfOtherBytesIsRefusedHoldingABlockOfIt)
{
    if (!allocationsWatched())
        GTEST_SKIP() << "the allocations are seen only in a build with the address sanitizer";
    constexpr qint64 kPinned = qint64(32) << 20;
    const PlantedCopy planted(kPinned);
    ScriptedPrompter prompter;
    prompter.answer(MsgBoxAnswer::No);
    (void)readWatched(planted.path);

    EXPECT_LE(largestAllocation.load(), size_t(2 * kCopyBlockBytes));
    ASSERT_EQ(prompter.titles(), QStringList{QStringLiteral("File Not Restored!")});
    const QString question = prompter.boxes().front().prompt;
    EXPECT_TRUE(question.contains(QStringLiteral("has been changed since"))) << question.toStdString();
    EXPECT_EQ(QFileInfo(planted.copy).size(), kPinned);
}

// A file of one line whose mark says that a yes was keeping its copy of
// 8 MiB, the user's own or another user's: the open whose question is
// answered no reads the copy once and holds a block of it at most; the
// open whose question is answered yes reads it once more, as the yes keeps
// it (where it stands, or into a file of the user's own), and holds no
// more.
TEST(BoundedProof, AKeepingsCopyIsReadOnceForItsQuestionAndOnceForItsYes)
{
    constexpr qint64 kPinned = qint64(8) << 20;
    for (const bool othersCopy : {false, true}) {
        SCOPED_TRACE(othersCopy ? "another user's copy" : "the user's own copy");
        if (othersCopy && ::geteuid() != 0)
            GTEST_SKIP() << "giving the copy to another user needs the administrator's rights";
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("f.dat"));
        writeBytes(path, "1 \r\n");
        FileStatus file;
        ASSERT_TRUE(file.readAt(AT_FDCWD, native(path).constData()));
        const QByteArray old = linesFrom(1, 10000).repeated(200).left(kPinned);
        ASSERT_EQ(old.size(), kPinned);
        const QByteArray copyName = plantPinnedCopy(dir, path, file, old, othersCopy ? "kept-own" : "kept");
        const QString copy = rollback::realFolder(dir) + QLatin1Char('/') + QFile::decodeName(copyName);
        if (othersCopy)
            sharedfolder::chownAndMode(copy, sharedfolder::kMember, sharedfolder::kShared, 0644);
        for (const int answer : {MsgBoxAnswer::No, MsgBoxAnswer::Yes}) {
            SCOPED_TRACE(answer == MsgBoxAnswer::Yes ? "yes" : "no");
            ScriptedPrompter prompter;
            prompter.answer(answer);
            prompter.answer(MsgBoxAnswer::OK);
            const auto [read, readBytes] = readWatched(path);

            EXPECT_EQ(read, answer == MsgBoxAnswer::Yes ? std::optional<QByteArray>("1 \r\n") : std::nullopt);
            const int reads = answer == MsgBoxAnswer::Yes ? 2 : 1;
            EXPECT_GE(readBytes, reads * kPinned);
            EXPECT_LE(readBytes, reads * kPinned + 64 * 1024);
            if (allocationsWatched()) {
                EXPECT_LE(largestAllocation.load(), size_t(2 * kCopyBlockBytes));
            }
            EXPECT_EQ(hasMark(path), answer == MsgBoxAnswer::No);
        }
        const QString kept = othersCopy ? dir.filePath(QFile::decodeName(copyName.mid(1))) : copy;
        EXPECT_EQ(bytesOf(kept), old);
        EXPECT_EQ(attributeOf(kept, kSaveHelperTag), QByteArray());
    }
}

// A copy whose tag names a file of another folder, beside a file carrying
// its mark, is a claim (its folder may have been restored from a backup).
// Its question reads it once, checked in blocks, and holds none of it; a
// yes reads it again to prove it and once more to hold the bytes it puts
// back, and then the file is read.
TEST(BoundedProof, AClaimedCopyIsReadOnceForItsQuestionAndHeldOnlyForItsYes)
{
    constexpr qint64 kPinned = rollback::kReadLimit;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("f.dat"));
    writeBytes(path, "1 \r\n");
    ASSERT_TRUE(QDir().mkpath(dir.filePath(QStringLiteral("moved"))));
    const QString moved = dir.filePath(QStringLiteral("moved/f.dat"));
    writeBytes(moved, "the file the copy was made from\r\n");
    FileStatus madeFrom;
    ASSERT_TRUE(madeFrom.readAt(AT_FDCWD, native(moved).constData()));
    const QByteArray old = linesFrom(1, 10000).repeated(1000).left(kPinned);
    ASSERT_EQ(old.size(), kPinned);
    const QString copy = rollback::realFolder(dir) + QLatin1Char('/')
                         + QFile::decodeName(plantPinnedCopy(dir, path, madeFrom, old, "writing"));
    for (const int answer : {MsgBoxAnswer::No, MsgBoxAnswer::Yes}) {
        SCOPED_TRACE(answer == MsgBoxAnswer::Yes ? "yes" : "no");
        ScriptedPrompter prompter;
        prompter.answer(answer);
        prompter.answer(MsgBoxAnswer::OK);
        const auto [read, readBytes] = readWatched(path);

        ASSERT_FALSE(prompter.boxes().isEmpty());
        EXPECT_TRUE(prompter.boxes().front().prompt.contains(QStringLiteral("Put the bytes of that copy back into it?")))
            << prompter.boxes().front().prompt.toStdString();
        const bool yes = answer == MsgBoxAnswer::Yes;
        EXPECT_EQ(read, yes ? std::optional<QByteArray>(old) : std::nullopt);
        const int reads = yes ? 4 : 1;
        EXPECT_GE(readBytes, reads * kPinned);
        EXPECT_LE(readBytes, reads * kPinned + 64 * 1024);
        if (allocationsWatched() && !yes) {
            EXPECT_LE(largestAllocation.load(), size_t(2 * kCopyBlockBytes));
        }
        EXPECT_EQ(hasMark(path), !yes);
    }
    EXPECT_EQ(bytesOf(copy), old);
}

// A save in place of a file longer than a block, killed half way, is put
// back by the next open, its copy proved in blocks and then read again to
// be put back.
TEST(BoundedProof, ACopyLongerThanABlockIsPutBack)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("v.F02"));
    const QByteArray old = linesFrom(1, 300000);
    ASSERT_GT(old.size(), 2 * kCopyBlockBytes);
    writeBytes(path, old);
    hardLink(path, dir.filePath(QStringLiteral("w.F02")));
    ASSERT_TRUE(killedAt(InPlaceWriteStep::HalfWritten, [&] { WriteFileAtomically(path, linesFrom(9000, 400000)); }));
    ASSERT_NE(bytesOf(path), old);

    ScriptedPrompter prompter;
    prompter.answer(MsgBoxAnswer::OK);
    EXPECT_EQ(ReadRegularFile(path, rollback::kReadLimit), std::optional<QByteArray>(old));
    EXPECT_EQ(prompter.titles(), QStringList{QStringLiteral("File Restored!")});
    EXPECT_FALSE(hasMark(path));
    EXPECT_EQ(namesBeside(dir.path()), (QStringList{QStringLiteral("v.F02"), QStringLiteral("w.F02")}));
}

}  // namespace boundedproof
