#pragma once
// A named pipe (FIFO) for the length of a test, in a folder of its own. A
// reader that opens it and waits for a writer is not left waiting: a helper
// thread keeps opening the write end while someone reads, writes `offered`
// and closes it, so such a reader takes the bytes as a file's contents.

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <atomic>
#include <chrono>
#include <csignal>
#include <thread>

#include <fcntl.h>
#include <pthread.h>
#include <sys/stat.h>
#include <unistd.h>

class NamedPipe {
public:
    explicit NamedPipe(const QByteArray& offered = {}) : offered_(offered)
    {
        ::mkfifo(QFile::encodeName(path()).constData(), 0644);
        releaser_ = std::thread([this] { feedReaders(); });
    }
    ~NamedPipe()
    {
        done_ = true;
        releaser_.join();
    }
    NamedPipe(const NamedPipe&) = delete;
    NamedPipe& operator=(const NamedPipe&) = delete;

    QString path() const { return dir_.filePath(QStringLiteral("pipe.dat")); }

private:
    void feedReaders()
    {
        // A reader gone before the write makes it fail with EPIPE, not end
        // the test program.
        sigset_t pipeSignal;
        sigemptyset(&pipeSignal);
        sigaddset(&pipeSignal, SIGPIPE);
        pthread_sigmask(SIG_BLOCK, &pipeSignal, nullptr);
        const QByteArray name = QFile::encodeName(path());
        while (!done_) {
            // Succeeds only while a reader has the pipe open.
            const int fd = ::open(name.constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
            if (fd >= 0) {
                // Fails when the reader left first; it then takes nothing.
                [[maybe_unused]] const ssize_t written =
                    ::write(fd, offered_.constData(), size_t(offered_.size()));
                ::close(fd);
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    }

    QTemporaryDir dir_;
    QByteArray offered_;
    std::atomic<bool> done_ = false;
    std::thread releaser_;
};
