#include "platform/saving/filestatus.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The birth time statx gave for `at`, where its disk keeps one.
std::optional<FileBirth> birthFrom(const struct statx& at)
{
    if (!(at.stx_mask & STATX_BTIME))
        return std::nullopt;
    return FileBirth{qint64(at.stx_btime.tv_sec), at.stx_btime.tv_nsec};
}

}  // namespace

bool FileStatus::read(int fd)
{
    if (::fstat(fd, this) != 0)
        return false;
    struct statx at {};
    birth.reset();
    if (::statx(fd, "", AT_EMPTY_PATH, STATX_INO | STATX_BTIME, &at) == 0)
        birth = birthFrom(at);
    return true;
}

bool FileStatus::readAt(int folder, const char* name)
{
    // Both reads go through one descriptor of the entry, so that they
    // describe one inode whatever is renamed meanwhile.
    const int entry = ::openat(folder, name, O_PATH | O_NOFOLLOW | O_CLOEXEC);
    if (entry < 0)
        return false;
    const bool read = this->read(entry);
    const int error = errno;
    ::close(entry);
    errno = error;
    return read;
}
