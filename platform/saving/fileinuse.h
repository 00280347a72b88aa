#pragma once
// Whether another program holds a file open for writing.

#include <QString>

class ResolvedFile;

// True when the file cannot be opened for reading and writing with a write
// lock on the whole of it: it does not exist, cannot be opened (a read-only
// file too, which callers that can tell the user why ask IsFileReadOnly
// about first), another
// process (or another open of it) holds a lock on it, or an office suite
// keeps its lock file beside it. The file is never created and its contents
// are never touched. Anything but an ordinary file or a folder (a pipe, a
// device) is not opened and counts as not locked: the reader or writer that
// comes next refuses it.
bool IsFileLocked(const QString& path);
bool IsFileLocked(const ResolvedFile& file);

// True when `path` is an existing ordinary file that this user may not
// write: no one may write it (which holds even for the administrator), or
// opening it for writing is refused (its permissions, a disk mounted
// read-only). Such a file is not locked by anyone; it cannot be written.
// Asked without waiting: a pipe or a device put in the file's place since
// it was looked at is never opened for writing.
bool IsFileReadOnly(const QString& path);
bool IsFileReadOnly(const ResolvedFile& file);
