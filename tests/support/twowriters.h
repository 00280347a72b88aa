#pragma once
// Two copies of a program at work on the same files at the same moment: the
// test process forks twice, and each child runs `work` with its number (0
// or 1) and ends, reporting whether all of it went through.

#include <functional>

#include <sys/wait.h>
#include <unistd.h>

// True when both children ended normally with every step done.
inline bool RunInTwoProcesses(const std::function<bool(int writer)>& work)
{
    pid_t children[2] = {-1, -1};
    for (int writer = 0; writer < 2; ++writer) {
        children[writer] = ::fork();
        if (children[writer] == 0)
            ::_exit(work(writer) ? 0 : 1);
    }
    bool done = true;
    for (const pid_t child : children) {
        int status = 0;
        done = child > 0 && ::waitpid(child, &status, 0) == child && WIFEXITED(status)
               && WEXITSTATUS(status) == 0 && done;
    }
    return done;
}
