#pragma once
// A small file system mounted read-only for the length of a test, holding
// one old file ("old.dat"). Mounting needs the administrator's rights; where
// the test runs without them, or the system refuses the mount, `mounted()`
// is false and the test skips itself.

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <functional>

#include <sys/mount.h>
#include <unistd.h>

class ReadOnlyMount {
public:
    // `beforeReadOnly`, when given, is called with the old file's path
    // while the disk can still be written.
    explicit ReadOnlyMount(const QByteArray& oldContents,
                           const std::function<void(const QString&)>& beforeReadOnly = {})
    {
        const QByteArray point = QFile::encodeName(dir_.path());
        if (::geteuid() != 0 || ::mount("tmpfs", point.constData(), "tmpfs", 0, "size=64k") != 0)
            return;
        mounted_ = true;
        QFile file(oldFilePath());
        if (file.open(QIODevice::WriteOnly))
            file.write(oldContents);
        file.close();
        if (beforeReadOnly)
            beforeReadOnly(oldFilePath());
        if (::mount("tmpfs", point.constData(), "tmpfs", MS_REMOUNT | MS_RDONLY, "size=64k") != 0) {
            ::umount(point.constData());
            mounted_ = false;
        }
    }
    ~ReadOnlyMount()
    {
        if (mounted_)
            ::umount2(QFile::encodeName(dir_.path()).constData(), MNT_DETACH);
    }
    ReadOnlyMount(const ReadOnlyMount&) = delete;
    ReadOnlyMount& operator=(const ReadOnlyMount&) = delete;

    bool mounted() const { return mounted_; }
    QString folder() const { return dir_.path(); }
    QString oldFilePath() const { return dir_.filePath(QStringLiteral("old.dat")); }

private:
    QTemporaryDir dir_;
    bool mounted_ = false;
};
