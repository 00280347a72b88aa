#pragma once
// A lab's shared folder in the saving tests: the owner of a file, a member
// of its group who may write it (and who may be taken out of the group),
// a stranger, marks and tags written by hand as anyone who may write the
// file can write them, and the owner's file whose save in place by a
// member was killed half way.

#include "platform/saving/atomicfile.h"
#include "platform/basicerror.h"
#include "platform/saving/inplacewrite.h"
#include "platform/saving/regularfile.h"
#include "platform/saving/savehelpers.h"
#include "platform/scriptedprompter.h"
#include "tests/support/childprocess.h"
#include "tests/support/filebytes.h"
#include "tests/support/filesizelimit.h"
#include "tests/support/inplacesave.h"
#include "tests/support/rollbackmarks.h"

#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QFileInfo>
#include <QStringList>
#include <QTemporaryDir>

#include <cerrno>
#include <cstring>
#include <functional>
#include <optional>
#include <stdexcept>

#include <fcntl.h>
#include <sys/fsuid.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace sharedfolder {

inline constexpr uid_t kOwner = 1234;
inline constexpr uid_t kMember = 2345;
inline constexpr uid_t kStranger = 3456;
inline constexpr gid_t kShared = 4321;
inline constexpr gid_t kElsewhere = 5432;  // the member's group once out of the shared one
inline const QByteArray kKey(32, 'f');
inline const QByteArray kForged = "the former member's own text\r\n";

// A pin of the form a mark holds now: the digest and length of `bytes`.
inline QByteArray bytesPin(const QByteArray& bytes)
{
    return "sha256 " + QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex() + ' '
           + QByteArray::number(bytes.size());
}

// A pin of the earlier form: the inode, length and change time of `path`.
inline QByteArray earlierPin(const QString& path)
{
    struct stat info {};
    EXPECT_EQ(::lstat(native(path).constData(), &info), 0);
    return QByteArray::number(quint64(info.st_ino)) + ' ' + QByteArray::number(qint64(info.st_size)) + ' '
           + QByteArray::number(qint64(info.st_ctim.tv_sec)) + ' ' + QByteArray::number(qint64(info.st_ctim.tv_nsec));
}

// A mark in `state` naming `copyName` in `folder`, with `pin` where given,
// written by hand as anyone who may write the file can write it.
inline QByteArray forgedMark(const char* state, const QString& folder, const QByteArray& copyName,
                             const QByteArray& pin)
{
    QByteArray mark = QByteArray(state) + '\0' + kKey + '\0' + native(folder) + '\0' + copyName;
    if (!pin.isEmpty())
        mark += '\0' + pin;
    return mark;
}

// Tags `path` as a copy of the file `file` describes under kKey, claiming
// `length` bytes, as the copy's owner can.
inline void tagAsCopy(const QString& path, const FileStatus& file, const QByteArray& fileName, qint64 length)
{
    HelperTag tag;
    tag.role = HelperTag::Role::Copy;
    tag.file = file.identity();
    tag.key = kKey;
    tag.length = length;
    tag.name = fileName;
    const QByteArray value = tag.encoded();
    ASSERT_EQ(::setxattr(native(path).constData(), kSaveHelperTag, value.constData(), size_t(value.size()), 0), 0)
        << strerror(errno);
}

inline void chownAndMode(const QString& path, uid_t uid, gid_t gid, mode_t mode)
{
    ASSERT_EQ(::chown(native(path).constData(), uid, gid), 0) << strerror(errno);
    ASSERT_EQ(::chmod(native(path).constData(), mode), 0) << strerror(errno);
}

// Reads `path` as `uid` of group `gid`, every box answered with `answer`;
// the bytes, or none when the reading was refused.
inline std::optional<QByteArray> readAs(uid_t uid, gid_t gid, const QString& path, ScriptedPrompter& prompter,
                                        int answer = MsgBoxAnswer::Yes)
{
    for (int i = 0; i < 4; ++i)
        prompter.answer(answer);
    const ActingAs acting(uid, gid);
    try {
        return ReadRegularFile(path, rollback::kReadLimit);
    } catch (const BasicError&) {
        return std::nullopt;
    }
}

// Lifts a file size limit when the question about a mark is asked, so that
// the put-back before it fails and the keeping after it has room.
class RoomAtTheQuestion : public ScriptedPrompter {
public:
    explicit RoomAtTheQuestion(std::optional<FileSizeLimit>& limit) : limit_(limit) {}
    int MsgBox(const QString& prompt, int buttonsAndIcon, const QString& title) override
    {
        limit_.reset();
        return ScriptedPrompter::MsgBox(prompt, buttonsAndIcon, title);
    }

private:
    std::optional<FileSizeLimit>& limit_;
};

// Does `meddle` as the member when the first question about a mark is
// asked, as the member may while the owner reads it (lifting the file size
// limit `limit` first, where one is given, as RoomAtTheQuestion does), and
// goes on as the owner.
class MemberAtTheQuestion : public ScriptedPrompter {
public:
    explicit MemberAtTheQuestion(std::function<void()> meddle, std::optional<FileSizeLimit>* limit = nullptr)
        : meddle_(std::move(meddle)), limit_(limit)
    {
    }
    int MsgBox(const QString& prompt, int buttonsAndIcon, const QString& title) override
    {
        if (boxes().isEmpty()) {
            if (limit_)
                limit_->reset();
            {
                const ActingAs member(kMember, kShared);
                meddle_();
            }
            ::setfsgid(kShared);
            ::setfsuid(kOwner);
        }
        return ScriptedPrompter::MsgBox(prompt, buttonsAndIcon, title);
    }

private:
    std::function<void()> meddle_;
    std::optional<FileSizeLimit>* limit_;
};

// Refuses files without a name in this (child) process, and checks that
// they are refused in `folder`.
inline void refuseUnnamedFilesIn(const QString& folder)
{
    if (!RefuseUnnamedFiles())
        throw std::runtime_error("no filter");
    const int unnamed = ::open(native(folder).constData(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
    if (unnamed >= 0 || errno != EOPNOTSUPP)
        throw std::runtime_error("unnamed files are made all the same");
}

// Whether `uid` of group `gid` may open `path` with `flags`.
inline bool opens(uid_t uid, gid_t gid, const QString& path, int flags)
{
    const ActingAs acting(uid, gid);
    const int fd = ::open(native(path).constData(), flags | O_CLOEXEC);
    if (fd >= 0)
        ::close(fd);
    return fd >= 0;
}

// The owner's file `name` in a shared folder, of mode 0660 once a member of
// its group, whose save in place was killed half way, left the group: the
// member's copy, and the name the owner's own file of its bytes takes.
struct MembersCopyLeft {
    explicit MembersCopyLeft(const QString& name) : path(dir.filePath(name))
    {
        chownAndMode(dir.path(), kOwner, kShared, 02775);
        writeBytes(path, old);
        chownAndMode(path, kOwner, kShared, 0664);
        hardLink(path, dir.filePath(QStringLiteral("scores.lnk")));
        killed = killedAt(InPlaceWriteStep::HalfWritten, [&] {
            const ActingAs member(kMember, kShared);
            WriteFileAtomically(path, linesFrom(90000, 20000));
        });
        QStringList names = namesBeside(dir.path());
        names.removeOne(name);
        names.removeOne(QStringLiteral("scores.lnk"));
        if (names.size() != 1)
            return;
        copy = dir.filePath(names.front());
        // No leading dot, as no helper's name has.
        QString keptName = names.front();
        while (keptName.startsWith(QLatin1Char('.')))
            keptName.remove(0, 1);
        kept = dir.filePath(keptName);
        (void)::chmod(native(path).constData(), 0660);
    }
    QTemporaryDir dir;
    QByteArray old = linesFrom(1, 20000);
    QString path;
    bool killed = false;
    QString copy;
    QString kept;
};

// The owner's yes to opening the file `left` leaves as it is, with room
// for the keeping at the question, in a child process killed at `step`
// (after `first`, where given, has set the child up); true when it was
// killed there.
inline bool OwnersYesKilledAt(const MembersCopyLeft& left, InPlaceWriteStep step,
                              const std::function<void()>& first = {})
{
    return killedAt(step, [&] {
        if (first)
            first();
        std::optional<FileSizeLimit> limit(std::in_place, 4096);
        RoomAtTheQuestion yes(limit);
        yes.answer(MsgBoxAnswer::Yes);
        const ActingAs owner(kOwner, kShared);
        (void)ReadRegularFile(left.path, rollback::kReadLimit);
    });
}

}  // namespace sharedfolder
