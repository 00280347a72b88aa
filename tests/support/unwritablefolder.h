#pragma once
// A folder the program may not write into, holding an old data file. The
// tests run as root in CI, where permissions do not stop writes; while a
// WriteBarrier is alive the process touches files as an ordinary user, so
// that the folder's permissions hold.

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <sys/fsuid.h>
#include <sys/stat.h>
#include <unistd.h>

class UnwritableFolder {
public:
    explicit UnwritableFolder(const QByteArray& oldContents)
    {
        ::chmod(QFile::encodeName(dir_.path()).constData(), 0755);
        QDir(dir_.path()).mkdir(QStringLiteral("locked"));
        QFile file(oldFilePath());
        file.open(QIODevice::WriteOnly);
        file.write(oldContents);
        file.close();
        ::chmod(QFile::encodeName(folder()).constData(), 0555);
    }
    ~UnwritableFolder() { ::chmod(QFile::encodeName(folder()).constData(), 0755); }

    QString folder() const { return dir_.filePath(QStringLiteral("locked")); }
    QString oldFilePath() const { return folder() + QStringLiteral("/old.dat"); }
    QByteArray oldFileBytes() const
    {
        QFile file(oldFilePath());
        file.open(QIODevice::ReadOnly);
        return file.readAll();
    }
    QStringList entries() const
    {
        return QDir(folder()).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
    }

private:
    QTemporaryDir dir_;
};

// While alive, file access is checked as for user "nobody".
class WriteBarrier {
public:
    WriteBarrier() : root_(::geteuid() == 0)
    {
        if (root_)
            ::setfsuid(65534);
    }
    ~WriteBarrier()
    {
        if (root_)
            ::setfsuid(0);
    }

private:
    bool root_;
};

// While alive, the process touches files as another member of a shared
// group (uid 65534, group `group`), as a second member of a lab would. Only
// the administrator can be someone else: a test that needs it skips
// otherwise.
class GroupMember {
public:
    explicit GroupMember(gid_t group)
    {
        ::setfsgid(group);
        ::setfsuid(65534);
    }
    ~GroupMember()
    {
        ::setfsuid(0);
        ::setfsgid(0);
    }
    GroupMember(const GroupMember&) = delete;
    GroupMember& operator=(const GroupMember&) = delete;
};
