#pragma once
// What the system says of a file, with what a save's helpers name it by.
//
// A helper's tag names the file it was made for by its disk and its inode
// number, and by the birth time the disk gave that inode, where the disk
// keeps one. The number alone is no name: once a file is gone its number
// is given again, on many disks to the very next file made, so whoever
// may make a file in the folder could come to hold a file that carries the
// number a copy's tag names. The birth time is set by the system as the
// inode is made, and no user can set it (a file's owner can set its
// generation number, so that proves nothing).

#include <QtGlobal>

#include <optional>
#include <sys/stat.h>
#include <sys/types.h>

// When the disk made an inode.
struct FileBirth {
    qint64 seconds = 0;
    quint32 nanoseconds = 0;
    bool operator==(const FileBirth&) const = default;
};

// A file as a helper's tag names it.
struct FileIdentity {
    dev_t device = 0;
    ino_t inode = 0;
    std::optional<FileBirth> birth;  // none where the disk keeps none
    bool operator==(const FileIdentity&) const = default;
};

// What fstat says of a file, and the birth time its disk gave its inode.
// It stands wherever a `struct stat` is asked for.
struct FileStatus : stat {
    std::optional<FileBirth> birth;

    // Reads what the system says of the open file `fd`; false with errno
    // set when it cannot.
    bool read(int fd);
    // The same for the entry `name` in the folder `folder` (AT_FDCWD for
    // the current one), not followed if it is a link.
    bool readAt(int folder, const char* name);
    FileIdentity identity() const { return {st_dev, st_ino, birth}; }
};
