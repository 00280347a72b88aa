/*
 * Polls for a file's lock up to a deadline, and keeps one process-wide list, guarded by a mutex,
 * of the locks each thread holds, keyed by device and inode. A descriptor locked by LockOpenFile
 * can be handed to a HeldFileLock, which lists it until destroyed. Lookups match the calling
 * thread's id, so a lock held by another thread is not found.
 */
#include "platform/saving/heldfilelock.h"

#include <algorithm>
#include <cerrno>
#include <sys/file.h>
#include <mutex>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

constexpr auto kLockRetry = std::chrono::milliseconds(2);

// `lock` is not owned: the entry stays valid because the destructor takes it off the list.
struct HeldEntry {
    std::thread::id thread;
    HeldFileLock* lock;
    dev_t device;
    ino_t inode;
};

std::mutex& heldMutex()
{
    static std::mutex mutex;
    return mutex;
}

std::vector<HeldEntry>& heldLocks()
{
    static std::vector<HeldEntry> held;
    return held;
}

}  // namespace

FileLockResult LockOpenFile(int fd, bool exclusive, std::chrono::milliseconds wait)
{
    const auto end = std::chrono::steady_clock::now() + wait;
    // flock has no timeout of its own, so each try is non-blocking and repeated.
    while (::flock(fd, (exclusive ? LOCK_EX : LOCK_SH) | LOCK_NB) != 0) {
        if (errno != EWOULDBLOCK && errno != EINTR)
            return FileLockResult::Unsupported;  // ENOLCK, EOPNOTSUPP: no locks on this file system
        // Checked after a failed try, so a `wait` of 0 still tries once.
        if (std::chrono::steady_clock::now() >= end)
            return FileLockResult::Busy;
        std::this_thread::sleep_for(kLockRetry);
    }
    return FileLockResult::Taken;
}

HeldFileLock::HeldFileLock(int fd, const struct stat& info)
    : fd_(fd)
{
    const std::lock_guard<std::mutex> guard(heldMutex());
    heldLocks().push_back({std::this_thread::get_id(), this, info.st_dev, info.st_ino});
}

HeldFileLock::~HeldFileLock()
{
    {
        // Unlisted before the descriptor closes, so no lookup returns a lock already released.
        const std::lock_guard<std::mutex> guard(heldMutex());
        auto& held = heldLocks();
        held.erase(std::remove_if(held.begin(), held.end(),
                                  [this](const HeldEntry& entry) { return entry.lock == this; }),
                   held.end());
    }
    ::close(fd_);
}

HeldFileLock* HeldFileLock::ofThisThread(const struct stat& info)
{
    const std::lock_guard<std::mutex> guard(heldMutex());
    for (const HeldEntry& entry : heldLocks()) {
        // Inode numbers are unique only within one device, so both must match.
        if (entry.thread == std::this_thread::get_id() && entry.device == info.st_dev
            && entry.inode == info.st_ino)
            return entry.lock;
    }
    return nullptr;
}

bool HeldFileLock::anyOfThisThread()
{
    const std::lock_guard<std::mutex> guard(heldMutex());
    return std::any_of(heldLocks().begin(), heldLocks().end(), [](const HeldEntry& entry) {
        return entry.thread == std::this_thread::get_id();
    });
}

void HeldFileLock::moveTo(int fd, const struct stat& info)
{
    {
        const std::lock_guard<std::mutex> guard(heldMutex());
        for (HeldEntry& entry : heldLocks()) {
            if (entry.lock == this) {
                // The entry keeps its thread; only the file it stands for changes.
                entry.device = info.st_dev;
                entry.inode = info.st_ino;
            }
        }
    }
    ::close(fd_);
    fd_ = fd;
}
