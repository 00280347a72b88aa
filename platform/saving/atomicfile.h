#pragma once
// The one way the programs write a file: the new contents go to a temporary
// file beside the old one and are renamed over it once they are safely on
// disk, so that a reader never sees half a file and a failure never costs
// the user the file they had.

#include "platform/saving/inplacewrite.h"

#include <QByteArray>
#include <QString>

class ResolvedFile;

// Replaces the file at `path` with `bytes` as a whole, or creates it. The
// temporary file ".<name>.XXXXXX" is made in the same folder, flushed to
// disk and renamed over the target; a replaced file keeps its permissions,
// a new one gets the ordinary ones (0666 less the umask). When `path` is a
// symbolic link, the file the system opens for it (ResolvedFile) is
// replaced and the link stays; a chain of links that loops is refused with
// 75 and nothing is written. The path is found once: the check, the
// temporary, the read-only question and the rename all act in the folder
// that was found, held open.
//
// A replaced file keeps its owner and group as well. Where the new file
// cannot take them (another user's file this user may write, a group-shared
// file), where the file has other names (hard links), or where the folder's
// sticky bit lets only the owner replace it, the file is written in place
// instead, under a write lock on the file, with its old bytes kept aside
// (in a copy beside it and in memory) until the new ones are on disk: a
// failed write puts them back.
// A device, a pipe or a socket, named or reached through links, is never
// replaced, truncated or written into: it is refused with 75 and a text
// that names it ("/home/ann/zero is no ordinary file").
//
// An existing file this user may not write (a read-only file) in a folder
// that can be written is refused with 70, permission denied: the rename
// would otherwise replace it around its protection.
//
// A write in place that a save of the file left unfinished is put back
// first; `longest`, the most the program reads of the file, bounds what is
// read of the copy it left: a longer copy is not read, and the user is
// asked whether to write the file as it is.
//
// On any failure the temporary file is removed, an existing file is left as
// it was, and BasicError is thrown with the number Windows gives and the
// system's text: 76 when the folder does not exist, 75 when it cannot be
// written, 70 on a disk mounted read-only, 61 when the disk is full (the
// errno mapping of BasicError). A folder that takes no new file, the file
// itself writable or not, is what the text names: "The folder /data/old
// cannot be written".
void WriteFileAtomically(const QString& path, const QByteArray& bytes, qint64 longest = kLongestOldContents);
// The same for a file already found, so that a change that reads the file
// first writes the file it read.
void WriteFileAtomically(const ResolvedFile& target, const QByteArray& bytes,
                         qint64 longest = kLongestOldContents);
