#pragma once
// A small ext4 disk made for the length of a test: an image formatted by
// mkfs.ext4 and mounted through a loop device, where the administrator may
// mount one; `mounted()` is false otherwise (no rights, no loop devices, no
// mkfs.ext4) and the test skips itself. On a disk of its own a test knows
// what ext4 does with inode numbers: a freed one is given to the next file
// made in its folder. ext4 keeps each inode's birth time.

#include "tests/support/inplacesave.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>

#include <sys/mount.h>
#include <unistd.h>

class Ext4Disk {
public:
    Ext4Disk()
    {
        if (::geteuid() != 0)
            return;
        const QString image = dir_.filePath(QStringLiteral("disk.img"));
        QFile file(image);
        if (!file.open(QIODevice::WriteOnly) || !file.resize(qint64(16) << 20))
            return;
        file.close();
        // Other users act on the disk too: they must reach it.
        if (!QDir().mkpath(point()) || ::chmod(native(dir_.path()).constData(), 0755) != 0)
            return;
        mounted_ = run(QStringLiteral("mkfs.ext4"), {QStringLiteral("-q"), QStringLiteral("-F"), image})
                   && run(QStringLiteral("mount"), {QStringLiteral("-o"), QStringLiteral("loop"), image, point()});
    }
    ~Ext4Disk()
    {
        // The loop device goes with the last mount of it.
        if (mounted_)
            ::umount2(native(point()).constData(), MNT_DETACH);
    }
    Ext4Disk(const Ext4Disk&) = delete;
    Ext4Disk& operator=(const Ext4Disk&) = delete;

    bool mounted() const { return mounted_; }
    QString point() const { return dir_.filePath(QStringLiteral("disk")); }

private:
    static bool run(const QString& program, const QStringList& arguments)
    {
        QProcess process;
        process.setProcessChannelMode(QProcess::MergedChannels);
        process.start(program, arguments);
        return process.waitForFinished(120000) && process.exitStatus() == QProcess::NormalExit
               && process.exitCode() == 0;
    }

    QTemporaryDir dir_;
    bool mounted_ = false;
};
