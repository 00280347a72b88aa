#pragma once
// Who may read and write the copy of a file's old bytes that a write in
// place keeps beside it.

#include <sys/stat.h>

// Gives the copy `copy` (made by this user, readable and writable by this
// user alone) the readers of the file `file` (`info`): every user and group
// the file's access list, or its mode, lets read it may read the copy, and
// no one else; no one but the copy's writer may write it. The copy takes
// the file's group where this user may give it; where it cannot, members
// of the copy's own group read it only as the file lets them. False when
// that access cannot be given (the copy is then left to this user alone).
bool GiveCopyTheFilesReaders(int copy, int file, const struct stat& info);
