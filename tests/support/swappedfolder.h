#pragma once
// A folder on a file's path swapped for a link, over and over, while a
// writer writes the file again and again: the user's folder "a" holds the
// user's file; other folders hold, under the same name, something that is
// no ordinary file (a named pipe; a device node like the system's empty
// device, which only the administrator can make). A thread exchanges "a"
// with a link to each of those folders in turn and back again, so that a
// name found one moment leads to the pipe or the device the next.
//
// What must hold afterwards: nothing is left in the user's folder but the
// file, nothing new beside the pipe or the device, no write waited on the
// pipe (a guard releases one after a while, so that the test fails rather
// than hangs), and neither the pipe nor the device was opened for writing,
// written, changed or replaced (watched by inotify, which sees no mere look
// at a file).

#include "tests/support/pipeguard.h"

#include <QDir>
#include <QFile>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <functional>
#include <initializer_list>
#include <memory>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

class SwappedFolder {
public:
    enum class Behind { Pipe, Device };

    SwappedFolder(const QString& fileName, std::initializer_list<Behind> behind) : fileName_(fileName)
    {
        QDir(dir_.path()).mkdir(QStringLiteral("a"));
        watch_ = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
        for (const Behind kind : behind)
            makeSpecial(kind);
        folder_ = ::open(QFile::encodeName(dir_.path()).constData(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    }
    ~SwappedFolder()
    {
        guard_.reset();
        ::close(watch_);
        ::close(folder_);
    }
    SwappedFolder(const SwappedFolder&) = delete;
    SwappedFolder& operator=(const SwappedFolder&) = delete;

    // False for the device where it could not be made (not the
    // administrator).
    bool made(Behind kind) const
    {
        for (const Special& s : specials_)
            if (s.kind == kind)
                return true;
        return false;
    }
    // The name the writer is given, "<folder>/a/<fileName>".
    QString userPath() const { return dir_.filePath(QStringLiteral("a/") + fileName_); }

    // Runs `write` `times` times while the folders are swapped; how many of
    // the runs wrote (`write` returned true). With `untilOneWrote`, the
    // runs go on after `times` until one has written, for at most that
    // long: how often a run finds the user's folder in place depends on the
    // machine's load, not on what the test checks. Each run may take five
    // seconds before a wait on the pipe is given up.
    int writeWhileSwapping(int times, const std::function<bool()>& write,
                           std::chrono::seconds untilOneWrote = std::chrono::seconds(0))
    {
        std::atomic<bool> stop = false;
        std::thread swapper([&] {
            // Each round ends with "a" the user's folder again.
            while (!stop)
                for (const Special& s : specials_)
                    for (int turn = 0; turn < 2; ++turn) {
                        ::renameat2(folder_, "a", folder_, s.link.constData(), RENAME_EXCHANGE);
                        std::this_thread::sleep_for(std::chrono::microseconds(50));
                    }
        });
        const auto end = std::chrono::steady_clock::now() + untilOneWrote;
        int written = 0;
        for (int i = 0; i < times || (written == 0 && std::chrono::steady_clock::now() < end); ++i) {
            written += write() ? 1 : 0;
            if (guard_)
                guard_->progressed();
        }
        stop = true;
        swapper.join();
        return written;
    }

    QStringList namesInUserFolder() const { return namesIn(QStringLiteral("a")); }
    bool waitedOn() const { return guard_ && guard_->waitedOn(); }
    // What became of the pipe and the device, or of the folders that hold
    // them, in words; empty when each is the node that was made, was never
    // opened for writing, written, changed or replaced, and has nothing
    // beside it.
    QString specialsChanged() const
    {
        QString changed;
        char events[4096];
        const ssize_t got = ::read(watch_, events, sizeof events);
        for (ssize_t at = 0; at < got;) {
            const auto* event = reinterpret_cast<const inotify_event*>(events + at);
            for (const Special& s : specials_)
                if (s.watch == event->wd)
                    changed += QStringLiteral("%1 had event %2\n").arg(QString::fromLatin1(s.folder)).arg(event->mask, 0, 16);
            at += ssize_t(sizeof(inotify_event) + event->len);
        }
        for (const Special& s : specials_) {
            struct stat now {};
            const bool same = ::lstat(QFile::encodeName(specialPath(s)).constData(), &now) == 0
                              && now.st_ino == s.node.st_ino && (now.st_mode & S_IFMT) == (s.node.st_mode & S_IFMT);
            if (!same)
                changed += QString::fromLatin1(s.folder) + QStringLiteral(" holds another node\n");
            const QStringList names = namesIn(QString::fromLatin1(s.folder));
            if (names != QStringList{fileName_})
                changed += QString::fromLatin1(s.folder) + QStringLiteral(" holds ") + names.join(QStringLiteral(", "))
                           + QLatin1Char('\n');
        }
        return changed;
    }

private:
    struct Special {
        Behind kind;
        QByteArray folder;  // "pipe" or "device", beside "a"
        QByteArray link;    // "to-pipe" or "to-device", a link to it
        struct stat node {};
        int watch = -1;
    };

    void makeSpecial(Behind kind)
    {
        Special s{kind, kind == Behind::Pipe ? "pipe" : "device", {}, {}, -1};
        s.link = "to-" + s.folder;
        QDir(dir_.path()).mkdir(QString::fromLatin1(s.folder));
        const QByteArray special = QFile::encodeName(specialPath(s));
        const bool made = kind == Behind::Pipe
                              ? ::mkfifo(special.constData(), 0666) == 0
                              // 1,3 is the empty device: even a writer that went wrong loses nothing.
                              : ::geteuid() == 0 && ::mknod(special.constData(), S_IFCHR | 0666, makedev(1, 3)) == 0;
        if (!made)
            return;
        QFile::link(dir_.filePath(QString::fromLatin1(s.folder)), dir_.filePath(QString::fromLatin1(s.link)));
        ::lstat(special.constData(), &s.node);
        s.watch = ::inotify_add_watch(watch_, special.constData(),
                                      IN_MODIFY | IN_CLOSE_WRITE | IN_ATTRIB | IN_DELETE_SELF | IN_MOVE_SELF);
        if (kind == Behind::Pipe)
            guard_ = std::make_unique<PipeGuard>(specialPath(s), std::chrono::seconds(5));
        specials_.push_back(s);
    }
    QString specialPath(const Special& s) const
    {
        return dir_.filePath(QString::fromLatin1(s.folder) + QLatin1Char('/') + fileName_);
    }
    QStringList namesIn(const QString& folder) const
    {
        return QDir(dir_.filePath(folder))
            .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    }

    QTemporaryDir dir_;
    QString fileName_;
    int watch_ = -1;
    int folder_ = -1;
    std::vector<Special> specials_;
    std::unique_ptr<PipeGuard> guard_;
};
