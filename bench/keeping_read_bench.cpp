// The bytes one open of a file reads, and the memory it holds, where the
// file's mark says that a yes was keeping a copy of its old contents of
// 64 MiB: the question the mark asks answered No, then (on the same
// entries, set up again) Yes. The file itself is one line, so what is read
// is what the question and its yes read of the copy, and of a file of the
// opener's own where one holds the old contents. Each open is measured in
// a child process of its own: the bytes it read (rchar of /proc/self/io,
// every read and pread) and the rise of its peak resident set.
//
//   keeping_read_bench            the cases the running user can set up
//
// Cases: the opener's own copy, kept where it stands; another user's copy,
// kept in a new file of the opener's own (run as root: the copy is given
// to user 2345); the old contents already in a file of the opener's own
// beside the copy.

#include "platform/prompter.h"
#include "platform/saving/inplacewrite.h"
#include "platform/saving/interruptedmark.h"
#include "platform/saving/regularfile.h"
#include "platform/saving/resolvedfile.h"
#include "platform/saving/savehelpers.h"
#include "platform/scriptedprompter.h"

#include "bench/residentset.h"

#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstdio>
#include <cstring>
#include <optional>

#include <sys/stat.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace {

constexpr qint64 kCopyBytes = qint64(64) << 20;
constexpr uid_t kOtherUser = 2345;

enum class Case { OwnCopy, OthersCopy, MadeOwnFile };

const char* caseName(Case c)
{
    switch (c) {
    case Case::OwnCopy:
        return "own copy, kept where it stands";
    case Case::OthersCopy:
        return "another user's copy, kept in a file of one's own";
    case Case::MadeOwnFile:
        return "old contents already in a file of one's own";
    }
    return "";
}

qint64 bytesRead()
{
    QFile io(QStringLiteral("/proc/self/io"));
    if (!io.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : io.readAll().split('\n'))
        if (line.startsWith("rchar:"))
            return line.mid(6).trimmed().toLongLong();
    return -1;
}

bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

bool setAttribute(const QString& path, const char* name, const QByteArray& value)
{
    return ::setxattr(QFile::encodeName(path).constData(), name, value.constData(), size_t(value.size()), 0) == 0;
}

// The file f.dat of one line beside its copy of 64 MiB, tagged as its
// copy, and its mark, which says that a yes of this user's was keeping
// the copy in the case's way and pins the copy's bytes.
bool setUp(const QTemporaryDir& dir, Case c, QString& path)
{
    path = dir.filePath(QStringLiteral("f.dat"));
    if (!writeFile(path, "1 \r\n"))
        return false;
    QByteArray old(qsizetype(kCopyBytes), '\0');
    for (qsizetype i = 0; i < old.size(); ++i)
        old[i] = char('0' + (i * 7 + i / 4096) % 10);
    const QByteArray copyName = NewHelperName(ResolvedFile(path), HelperTag::Role::Copy);
    const QString copy = dir.filePath(QFile::decodeName(copyName));
    struct stat info {};
    if (::stat(QFile::encodeName(path).constData(), &info) != 0 || !writeFile(copy, old)
        || ::chmod(QFile::encodeName(copy).constData(), 0644) != 0)
        return false;
    InterruptedMark mark;
    mark.state = c == Case::OwnCopy ? InterruptedMark::State::Kept : InterruptedMark::State::KeptOwn;
    mark.key = NewMarkKey();
    mark.folder = QFile::encodeName(QFileInfo(dir.path()).canonicalFilePath());
    mark.copyName = copyName;
    mark.pin = CopyPin::of(old);
    mark.keeper = ::geteuid();
    HelperTag tag;
    tag.role = HelperTag::Role::Copy;
    tag.device = info.st_dev;
    tag.inode = info.st_ino;
    tag.key = mark.key;
    tag.length = kCopyBytes;
    tag.name = "f.dat";
    if (!setAttribute(copy, kSaveHelperTag, tag.encoded()) || !setAttribute(path, kInterruptedSaveMark, mark.encoded()))
        return false;
    if (c == Case::OthersCopy && ::chown(QFile::encodeName(copy).constData(), kOtherUser, kOtherUser) != 0)
        return false;
    if (c == Case::MadeOwnFile && !writeFile(dir.filePath(QFile::decodeName(mark.ownFileName())), old))
        return false;
    return true;
}

struct Measured {
    qint64 read = -1;
    qint64 heldKilobytes = -1;
    int boxes = 0;
};

// One open of the case's file in a child process, every question answered
// `answer` and every notice OK.
std::optional<Measured> openOnce(Case c, int answer)
{
    int channel[2] = {-1, -1};
    if (::pipe(channel) != 0)
        return std::nullopt;
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(channel[0]);
        Measured m;
        {
            QTemporaryDir dir;
            QString path;
            if (dir.isValid() && setUp(dir, c, path)) {
                ScriptedPrompter prompter;
                for (int i = 0; i < 4; ++i)
                    prompter.answer(answer);
                resetPeak();
                const qint64 peak = statusKilobytes("VmHWM");
                const qint64 before = bytesRead();
                try {
                    (void)ReadRegularFile(path, qint64(128) << 20);
                } catch (const std::exception&) {
                }
                m.read = bytesRead() - before;
                m.heldKilobytes = statusKilobytes("VmHWM") - peak;
                m.boxes = int(prompter.boxes().size());
            }
        }
        (void)!::write(channel[1], &m, sizeof m);
        ::_exit(0);
    }
    ::close(channel[1]);
    Measured m;
    const bool got = ::read(channel[0], &m, sizeof m) == ssize_t(sizeof m);
    ::close(channel[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    if (!got || m.read < 0)
        return std::nullopt;
    return m;
}

}  // namespace

int main()
{
    std::printf("%-52s %-4s %12s %10s %6s\n", "case", "answer", "copies read", "held MB", "boxes");
    for (const Case c : {Case::OwnCopy, Case::OthersCopy, Case::MadeOwnFile}) {
        if (c == Case::OthersCopy && ::geteuid() != 0) {
            std::printf("%-52s (needs root)\n", caseName(c));
            continue;
        }
        for (const int answer : {MsgBoxAnswer::No, MsgBoxAnswer::Yes}) {
            const std::optional<Measured> m = openOnce(c, answer);
            if (!m) {
                std::printf("%-52s %-6s could not be set up\n", caseName(c), answer == MsgBoxAnswer::No ? "No" : "Yes");
                continue;
            }
            std::printf("%-52s %-6s %12.2f %10.1f %6d\n", caseName(c), answer == MsgBoxAnswer::No ? "No" : "Yes",
                        double(m->read) / double(kCopyBytes), double(m->heldKilobytes) / 1024.0, m->boxes);
        }
    }
    return 0;
}
