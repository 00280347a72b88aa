#pragma once
// The lock of a file itself: a lock (flock) on the open file, which the
// system keeps with the file (its device and inode), so
// that every name of the file, every link to it and every user who opens
// it meets the same lock. A change of the file (read, change, write) holds
// it exclusively from the read to the last byte written; a reader holds it
// shared while it reads, so that it never reads a file in the middle of a
// write in place. The system releases it when its holder ends, however it
// ends.

#include <chrono>
#include <sys/stat.h>

enum class FileLockResult {
    Taken,
    Unsupported,  // a file system without locks: there is nothing to hold
    Busy,         // still held by another when the wait ran out
};

// Locks the open file `fd`, exclusively or shared, however it was opened,
// waiting at most `wait` for another holder. A lock of this kind is apart
// from the record locks that IsFileLocked asks about (those of an office
// suite that holds a document open): a program waits for another's change
// instead of being told the file is in use.
FileLockResult LockOpenFile(int fd, bool exclusive, std::chrono::milliseconds wait);

// The exclusive lock this thread holds on a file while it changes it
// (FileWriteLock), so that the reading and writing of that change, which
// open the file again, neither wait for the lock their own change holds
// nor take it a second time. A writer that replaces the file with a new
// one by renaming moves the lock to the new file (moveTo), so that the
// change goes on holding the file that now has the name.
class HeldFileLock {
public:
    // Takes over `fd`, which holds the exclusive lock of the file `info`
    // describes, and records it as held by this thread.
    HeldFileLock(int fd, const struct stat& info);
    ~HeldFileLock();  // releases the lock
    HeldFileLock(const HeldFileLock&) = delete;
    HeldFileLock& operator=(const HeldFileLock&) = delete;

    // The lock this thread holds on the file `info` describes, if any.
    static HeldFileLock* ofThisThread(const struct stat& info);
    // Whether this thread holds the lock of any file.
    static bool anyOfThisThread();

    // Holds the new file `fd` (already locked exclusively, a descriptor of
    // its own) in place of the old one, whose lock is released.
    void moveTo(int fd, const struct stat& info);

private:
    int fd_;
};

// Whether `a` and `b` describe one file.
inline bool SameFile(const struct stat& a, const struct stat& b)
{
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}
