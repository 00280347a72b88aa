#pragma once
// Work a saving test runs in a child process of its own: on a disk that
// makes no file without a name (as network file systems refuse O_TMPFILE),
// with the boxes the child's user saw sent back to the test.

#include "platform/scriptedprompter.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cerrno>
#include <cstdio>
#include <exception>
#include <cstddef>
#include <functional>
#include <optional>

#include <fcntl.h>
#include <linux/audit.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

// From now on, every file this process asks to make without a name is
// refused with EOPNOTSUPP, as a disk that makes no such file refuses it;
// everything else goes on as before. Cannot be undone: call it in a child
// process. False when the system does not allow the filter.
inline bool RefuseUnnamedFiles()
{
    // The bit that asks for a file without a name, without the folder bit that
    // O_TMPFILE carries with it.
    constexpr unsigned kUnnamed = unsigned(O_TMPFILE & ~O_DIRECTORY);
    struct sock_filter filter[] = {
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(struct seccomp_data, arch)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, AUDIT_ARCH_X86_64, 1, 0),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(struct seccomp_data, nr)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, __NR_openat, 0, 3),
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(struct seccomp_data, args[2])),
        BPF_JUMP(BPF_JMP | BPF_JSET | BPF_K, kUnnamed, 5, 0),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, __NR_open, 0, 2),
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(struct seccomp_data, args[1])),
        BPF_JUMP(BPF_JMP | BPF_JSET | BPF_K, kUnnamed, 1, 0),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | (EOPNOTSUPP & SECCOMP_RET_DATA)),
    };
    struct sock_fprog program = {static_cast<unsigned short>(sizeof filter / sizeof filter[0]), filter};
    return ::prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) == 0
           && ::prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &program) == 0;
}

// What a child process's user saw: the title and text of every box, in
// order; none when the child did not end of itself.
struct ChildBoxes {
    QStringList titles;
    QStringList prompts;
};

// Runs `work` in a child process and sends back the boxes it gives back,
// those its scripted prompter recorded.
inline std::optional<ChildBoxes> BoxesOfChild(const std::function<QList<RecordedBox>()>& work)
{
    int channel[2] = {-1, -1};
    if (::pipe2(channel, O_CLOEXEC) != 0)
        return std::nullopt;
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(channel[0]);
        QByteArray sent;
        try {
            for (const RecordedBox& box : work())
                sent += box.title.toUtf8() + '\0' + box.prompt.toUtf8() + '\0';
        } catch (const std::exception& error) {
            std::fprintf(stderr, "the child stopped: %s\n", error.what());
            ::_exit(3);  // the child never goes on with the parent's tests
        } catch (...) {
            ::_exit(3);
        }
        for (qsizetype done = 0; done < sent.size();) {
            const ssize_t n = ::write(channel[1], sent.constData() + done, size_t(sent.size() - done));
            if (n <= 0)
                ::_exit(2);
            done += n;
        }
        ::_exit(0);
    }
    ::close(channel[1]);
    QByteArray received;
    char buffer[4096];
    for (ssize_t n; (n = ::read(channel[0], buffer, sizeof buffer)) != 0;) {
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            break;
        received.append(buffer, n);
    }
    ::close(channel[0]);
    int status = 0;
    if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return std::nullopt;
    ChildBoxes boxes;
    const QList<QByteArray> fields = received.split('\0');
    for (qsizetype i = 0; i + 1 < fields.size(); i += 2) {
        boxes.titles << QString::fromUtf8(fields[i]);
        boxes.prompts << QString::fromUtf8(fields[i + 1]);
    }
    return boxes;
}
