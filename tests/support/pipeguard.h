#pragma once
// Keeps a test from hanging on a named pipe that the code under test should
// never have opened: should the pipe still be waited on after a generous
// while, the guard opens its other end and drains it, so the test goes on
// and fails on `waitedOn` instead of holding the run for ever. A test that
// passes never reaches that while. A test that runs the code over and over
// gives each run the while anew (`progressed`).

#include <QFile>
#include <QString>

#include <atomic>
#include <chrono>
#include <thread>

#include <fcntl.h>
#include <unistd.h>

class PipeGuard {
public:
    explicit PipeGuard(const QString& pipe, std::chrono::milliseconds patience = std::chrono::seconds(20))
        : name_(QFile::encodeName(pipe)), patience_(patience)
    {
        watcher_ = std::thread([this] { watch(); });
    }
    ~PipeGuard()
    {
        done_ = true;
        watcher_.join();
    }
    PipeGuard(const PipeGuard&) = delete;
    PipeGuard& operator=(const PipeGuard&) = delete;

    bool waitedOn() const { return waitedOn_; }
    // The code under test finished a run: the next has the whole while.
    void progressed() { since_ = std::chrono::steady_clock::now(); }

private:
    void watch()
    {
        while (!done_ && std::chrono::steady_clock::now() < since_.load() + patience_)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        if (done_)
            return;
        waitedOn_ = true;
        const int fd = ::open(name_.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        char buffer[4096];
        while (!done_) {
            if (fd < 0 || ::read(fd, buffer, sizeof buffer) <= 0)
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        if (fd >= 0)
            ::close(fd);
    }

    QByteArray name_;
    std::chrono::milliseconds patience_;
    std::atomic<std::chrono::steady_clock::time_point> since_ = std::chrono::steady_clock::now();
    std::atomic<bool> done_ = false;
    std::atomic<bool> waitedOn_ = false;
    std::thread watcher_;
};
