#pragma once
// What the tests of a write in place share: the names beside a file, a
// writer killed at a chosen step, the mark a killed write leaves, acting
// as another user, and an access list in the system's stored form.

#include "platform/basicerror.h"
#include "platform/saving/inplacewrite.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <csignal>
#include <functional>
#include <initializer_list>

#include <sys/fsuid.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

inline QStringList namesBeside(const QString& folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System
                                  | QDir::NoDotAndDotDot);
}

inline QByteArray native(const QString& path)
{
    return QFile::encodeName(path);
}

inline void hardLink(const QString& from, const QString& to)
{
    ASSERT_EQ(::link(native(from).constData(), native(to).constData()), 0);
}

// Numbered lines, so that a half-written file differs from both the old
// and the new one.
inline QByteArray linesFrom(int first, int count)
{
    QByteArray bytes;
    for (int i = first; i < first + count; ++i)
        bytes += QByteArray::number(i) + " \r\n";
    return bytes;
}

namespace killedsave {
inline InPlaceWriteStep stopAt = InPlaceWriteStep::HalfWritten;
inline void killHere(InPlaceWriteStep step)
{
    if (step == stopAt)
        ::raise(SIGKILL);
}
}  // namespace killedsave

// Runs `write` in a child process that is killed at `step` of its write in
// place; true when it was killed there.
inline bool killedAt(InPlaceWriteStep step, const std::function<void()>& write)
{
    const pid_t child = ::fork();
    if (child == 0) {
        killedsave::stopAt = step;
        SetInPlaceWriteObserver(killedsave::killHere);
        try {
            write();
        } catch (const BasicError&) {
        }
        ::_exit(0);
    }
    int status = 0;
    return child > 0 && ::waitpid(child, &status, 0) == child && WIFSIGNALED(status)
           && WTERMSIG(status) == SIGKILL;
}

inline bool hasMark(const QString& path)
{
    return ::getxattr(native(path).constData(), kInterruptedSaveMark, nullptr, 0) >= 0;
}

inline QByteArray attributeOf(const QString& path, const char* name)
{
    QByteArray value(4096, '\0');
    const ssize_t size = ::getxattr(native(path).constData(), name, value.data(), size_t(value.size()));
    return size < 0 ? QByteArray() : value.left(size);
}

// While alive, files are touched as user `uid` of group `gid`.
class ActingAs {
public:
    ActingAs(uid_t uid, gid_t gid)
    {
        ::setfsgid(gid);
        ::setfsuid(uid);
    }
    ~ActingAs()
    {
        ::setfsuid(0);
        ::setfsgid(0);
    }
    ActingAs(const ActingAs&) = delete;
    ActingAs& operator=(const ActingAs&) = delete;
};

// One entry of an access list: its tag (0x01 owner, 0x02 a user, 0x04 the
// owning group, 0x08 a group, 0x10 the mask, 0x20 others), permissions and
// id.
struct AccessEntry {
    quint16 tag;
    quint16 permissions;
    quint32 id = 0xffffffffu;
};

// An access list in the system's stored form; the entries in the order the
// system keeps them.
inline QByteArray accessList(std::initializer_list<AccessEntry> entries)
{
    QByteArray list;
    const auto put = [&list](quint32 value, int size) {
        for (int i = 0; i < size; ++i)
            list.append(char((value >> (8 * i)) & 0xff));
    };
    put(2, 4);
    for (const AccessEntry& entry : entries) {
        put(entry.tag, 2);
        put(entry.permissions, 2);
        put(entry.id, 4);
    }
    return list;
}
