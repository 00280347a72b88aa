// Times whole runs of two programs started in turn, A B A B ..., from just
// before each is started until it has ended, and prints the medians of their
// wall times and the ratio of the medians. Starting them in turn lets a drift
// of the machine's speed move both alike.
//   startup_timer RUNS PROGRAM REFERENCE

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

// Wall time of one run in milliseconds, or a negative number where the
// program could not be started or did not end normally.
double timedRun(const char* program)
{
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    char* argv[] = {const_cast<char*>(program), nullptr};
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    const int failed = posix_spawn(&pid, program, &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    if (failed)
        return -1;
    int status = 0;
    if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return -1;
    const auto end = std::chrono::steady_clock::now();
    return std::chrono::duration<double, std::milli>(end - start).count();
}

double median(std::vector<double> times)
{
    std::sort(times.begin(), times.end());
    const size_t n = times.size();
    return n % 2 ? times[n / 2] : (times[n / 2 - 1] + times[n / 2]) / 2;
}

}  // namespace

int main(int argc, char** argv)
{
    const int runs = argc == 4 ? std::atoi(argv[1]) : 0;
    if (runs < 1) {
        std::fprintf(stderr, "usage: startup_timer RUNS PROGRAM REFERENCE\n");
        return 2;
    }
    const char* program = argv[2];
    const char* reference = argv[3];
    // One run of each first, not counted: it brings the files into memory.
    if (timedRun(program) < 0 || timedRun(reference) < 0) {
        std::fprintf(stderr, "startup_timer: a run failed\n");
        return 1;
    }
    std::vector<double> programTimes, referenceTimes;
    for (int i = 0; i < runs; ++i) {
        const double a = timedRun(program);
        const double b = timedRun(reference);
        if (a < 0 || b < 0) {
            std::fprintf(stderr, "startup_timer: a run failed\n");
            return 1;
        }
        programTimes.push_back(a);
        referenceTimes.push_back(b);
    }
    const double a = median(programTimes);
    const double b = median(referenceTimes);
    std::printf("program: median %.2f ms over %d runs (fastest %.2f)\n", a, runs,
                *std::min_element(programTimes.begin(), programTimes.end()));
    std::printf("plain window: median %.2f ms (fastest %.2f)\n", b,
                *std::min_element(referenceTimes.begin(), referenceTimes.end()));
    std::printf("ratio: %.3f\n", a / b);
    return 0;
}
