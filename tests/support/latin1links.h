#pragma once
// Links whose targets have names that are not UTF-8, as files copied from
// older systems have ("v\xE9.F02", Latin-1): the link the user names is
// plain, the folder `t` beside it holds an ordinary file, a named pipe and
// (where the test runs as the administrator) a device node like the
// system's empty device, each under a Latin-1 name. A writer given a link
// must write the file the link leads to, byte for byte that name, and leave
// the pipe and the device as they were; nothing new may appear beside them.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <set>

class Latin1Links {
public:
    // Links "<stem><suffix>" (to the file), "<stem>-pipe<suffix>" and
    // "<stem>-device<suffix>" in the test's folder.
    explicit Latin1Links(const QByteArray& fileBytes, const QString& stem = QStringLiteral("v"),
                         const QString& suffix = QStringLiteral(".F02"))
        : stem_(QFile::encodeName(stem)), suffix_(QFile::encodeName(suffix))
    {
        ::mkdir(targetFolder().constData(), 0755);
        const int fd = ::open(target("").constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (fd >= 0) {
            (void)!::write(fd, fileBytes.constData(), size_t(fileBytes.size()));
            ::close(fd);
        }
        ::symlink(target("").constData(), link("").constData());
        if (::mkfifo(target("-pipe").constData(), 0666) == 0)
            ::symlink(target("-pipe").constData(), link("-pipe").constData());
        if (::geteuid() == 0
            && ::mknod(target("-device").constData(), S_IFCHR | 0666, makedev(1, 3)) == 0)
            ::symlink(target("-device").constData(), link("-device").constData());
        ::lstat(target("-pipe").constData(), &pipe_);
        targetNames_ = namesIn(targetFolder());
        linkNames_ = namesIn(QFile::encodeName(dir_.path()));
    }

    // The names that QTemporaryDir cannot remove are removed by their bytes.
    ~Latin1Links()
    {
        for (const QByteArray& name : namesIn(targetFolder()))
            ::unlink((targetFolder() + '/' + name).constData());
        ::rmdir(targetFolder().constData());
    }
    Latin1Links(const Latin1Links&) = delete;
    Latin1Links& operator=(const Latin1Links&) = delete;

    // How many names the Latin-1 files' folder holds.
    int namesBesideTargets() const { return int(namesIn(targetFolder()).size()); }

    // The names the user gives.
    QString fileLink() const { return QFile::decodeName(link("")); }
    QString pipeLink() const { return QFile::decodeName(link("-pipe")); }
    QString deviceLink() const { return QFile::decodeName(link("-device")); }
    bool hasDevice() const
    {
        struct stat info {};
        return ::lstat(target("-device").constData(), &info) == 0;
    }
    // The folder of the links, for a program's settings or files beside them.
    QString folder() const { return dir_.path(); }

    // The bytes of the Latin-1-named file, read by its own name.
    QByteArray fileBytes() const
    {
        QByteArray bytes;
        const int fd = ::open(target("").constData(), O_RDONLY);
        if (fd < 0)
            return "(missing)";
        char buffer[65536];
        for (ssize_t n; (n = ::read(fd, buffer, sizeof buffer)) > 0;)
            bytes.append(buffer, n);
        ::close(fd);
        return bytes;
    }
    // Whether the pipe and the device are still there, as they were, and
    // nothing has been made or removed in either folder.
    bool othersUnchanged() const
    {
        struct stat now {};
        if (::lstat(target("-pipe").constData(), &now) != 0 || !S_ISFIFO(now.st_mode)
            || now.st_ino != pipe_.st_ino)
            return false;
        if (hasDevice() && (::lstat(target("-device").constData(), &now) != 0 || !S_ISCHR(now.st_mode)))
            return false;
        return namesIn(targetFolder()) == targetNames_
               && namesIn(QFile::encodeName(dir_.path())) == linkNames_;
    }

private:
    QByteArray targetFolder() const { return QFile::encodeName(dir_.path()) + "/t"; }
    QByteArray target(const QByteArray& kind) const
    {
        return targetFolder() + '/' + stem_ + kind + '\xE9' + suffix_;
    }
    QByteArray link(const QByteArray& kind) const
    {
        return QFile::encodeName(dir_.path()) + '/' + stem_ + kind + suffix_;
    }
    // The names in `folder`, as bytes.
    static std::set<QByteArray> namesIn(const QByteArray& folder)
    {
        std::set<QByteArray> names;
        DIR* d = ::opendir(folder.constData());
        if (d == nullptr)
            return names;
        while (const dirent* entry = ::readdir(d)) {
            const QByteArray name(entry->d_name);
            if (name != "." && name != "..")
                names.insert(name);
        }
        ::closedir(d);
        return names;
    }

    QTemporaryDir dir_;
    QByteArray stem_;
    QByteArray suffix_;
    struct stat pipe_ {};
    std::set<QByteArray> targetNames_;
    std::set<QByteArray> linkNames_;
};
