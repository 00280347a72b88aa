#pragma once
// A small memory disk for the tests of saving on a full disk: mounted where
// the administrator may mount one, and filled until it takes no more bytes,
// or no more files.

#include "tests/support/inplacesave.h"

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cerrno>

#include <fcntl.h>
#include <sys/mount.h>
#include <sys/xattr.h>
#include <unistd.h>

// A memory disk of `size` (and of room for `files` files, where not 0),
// mounted for the length of a test where the administrator may mount one.
class SmallDisk {
public:
    explicit SmallDisk(const char* size, int files = 0)
    {
        QByteArray options = QByteArray("size=") + size;
        if (files > 0)
            options += ",nr_inodes=" + QByteArray::number(files);
        mounted_ = ::geteuid() == 0
                   && ::mount("tmpfs", native(dir_.path()).constData(), "tmpfs", 0, options.constData()) == 0;
    }
    ~SmallDisk()
    {
        if (mounted_)
            ::umount2(native(dir_.path()).constData(), MNT_DETACH);
    }
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;
    bool mounted() const { return mounted_; }
    const QTemporaryDir& dir() const { return dir_; }
    // Whether the disk keeps user attributes, which the saving road needs.
    bool keepsUserAttributes() const
    {
        const QByteArray probe = native(dir_.filePath(QStringLiteral("probe")));
        const int fd = ::open(probe.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
        const bool kept = fd >= 0 && ::fsetxattr(fd, "user.probe", "1", 1, 0) == 0;
        if (fd >= 0)
            ::close(fd);
        ::unlink(probe.constData());
        return kept;
    }

private:
    QTemporaryDir dir_;
    bool mounted_ = false;
};

// Fills the disk holding `path` until it takes no more.
inline void fillUp(const QString& path)
{
    QFile filler(path);
    ASSERT_TRUE(filler.open(QIODevice::WriteOnly));
    const QByteArray block(4096, 'f');
    while (filler.write(block) == block.size() && filler.flush()) {
    }
}

// Uses up the room a memory disk keeps for files (which its files' user
// attributes share), then leaves room for exactly `left` new files: empty
// files "room.N" in `folder` until no more can be made, the little room
// still free taken by attributes on the first of them, then `left` of
// them removed again.
inline void useUpFileRoom(const QString& folder, int left)
{
    int made = 0;
    for (;; ++made) {
        const QByteArray name = native(folder + QStringLiteral("/room.") + QString::number(made));
        const int fd = ::open(name.constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd < 0) {
            ASSERT_EQ(errno, ENOSPC);
            break;
        }
        ::close(fd);
    }
    ASSERT_GT(made, left);
    const QByteArray first = native(folder + QStringLiteral("/room.0"));
    // Attributes of ever smaller values, each under a name of its own, until
    // not even the smallest fits.
    int attribute = 0;
    for (qsizetype size = 1024; size > 0; size /= 2) {
        const QByteArray value(size, 'r');
        while (::setxattr(first.constData(), ("user.room" + QByteArray::number(attribute)).constData(),
                          value.constData(), size_t(value.size()), 0)
               == 0)
            ++attribute;
    }
    for (int i = 1; i <= left; ++i)
        ASSERT_EQ(::unlink(native(folder + QStringLiteral("/room.") + QString::number(made - i)).constData()), 0);
}
