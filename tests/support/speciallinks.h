#pragma once
// Links that lead to something other than an ordinary file, all made in a
// folder the test owns: a named pipe, and (where the test runs as the
// administrator, who alone may make one) a character device node like the
// system's empty device. A writer handed such a link must leave what it
// leads to as it was; `unchanged` tells whether it did. No system device is
// ever named: a writer that went wrong harms only the test's own node.

#include <QFile>
#include <QList>
#include <QString>
#include <QTemporaryDir>

#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

class SpecialLinks {
public:
    struct Target {
        const char* what;
        QString link;  // the name the writer is given
        QString node;  // what the link leads to
        bool operator==(const Target& other) const { return link == other.link; }
    };

    // Links named `<stem>-pipe<suffix>` and `<stem>-device<suffix>` in
    // `linkFolder` (a folder of their own when none is given).
    explicit SpecialLinks(const QString& linkFolder = {}, const QString& stem = QStringLiteral("target"),
                          const QString& suffix = QStringLiteral(".dat"))
    {
        const QString folder = linkFolder.isEmpty() ? dir_.path() : linkFolder;
        const QString pipe = dir_.filePath(QStringLiteral("pipe-node"));
        if (::mkfifo(QFile::encodeName(pipe).constData(), 0666) == 0)
            add("a pipe behind a link", folder + QLatin1Char('/') + stem + QStringLiteral("-pipe") + suffix,
                pipe);
        const QString device = dir_.filePath(QStringLiteral("device-node"));
        // 1,3 is the empty device: even a writer that went wrong loses nothing.
        if (::geteuid() == 0
            && ::mknod(QFile::encodeName(device).constData(), S_IFCHR | 0666, makedev(1, 3)) == 0)
            add("a device node behind a link",
                folder + QLatin1Char('/') + stem + QStringLiteral("-device") + suffix, device);
    }
    SpecialLinks(const SpecialLinks&) = delete;
    SpecialLinks& operator=(const SpecialLinks&) = delete;

    const QList<Target>& targets() const { return targets_; }

    // Whether the target is still the node that was made, of its kind, and
    // the link still leads to it.
    bool unchanged(const Target& target) const
    {
        struct stat now {};
        if (::lstat(QFile::encodeName(target.node).constData(), &now) != 0)
            return false;
        const struct stat& made = made_[targets_.indexOf(target)];
        return now.st_ino == made.st_ino && (now.st_mode & S_IFMT) == (made.st_mode & S_IFMT)
               && now.st_rdev == made.st_rdev
               && QFile::symLinkTarget(target.link) == target.node;
    }

private:
    void add(const char* what, const QString& link, const QString& node)
    {
        if (!QFile::link(node, link))
            return;
        struct stat made {};
        ::lstat(QFile::encodeName(node).constData(), &made);
        targets_.append({what, link, node});
        made_.append(made);
    }

    QTemporaryDir dir_;
    QList<Target> targets_;
    QList<struct stat> made_;
};
