#pragma once
// The copy of a file's old contents that the file's mark names, as the
// settling of the mark and the keeping of a copy for the user share it.

#include "platform/saving/inplacewrite.h"
#include "platform/saving/interruptedmark.h"
#include "platform/saving/resolvedfile.h"

#include <QByteArray>
#include <QString>

#include <memory>
#include <sys/stat.h>

// The copy a mark names, open for reading, once it has proved that it was
// made for the marked file by a write in place and, where the mark pins
// it, that it is unchanged since; otherwise `why` says what is wrong, and
// nothing of it was read.
struct ProvenCopy {
    std::unique_ptr<ResolvedFile> file;
    HeldDescriptor fd;
    qint64 length = 0;
    QString why;
};

// Opens the copy `mark` names for the file `file` describes, as above.
void OpenProvenCopy(const InterruptedMark& mark, const struct stat& file, ProvenCopy& copy);

// Where a yes keeps the proven copy `copy` for the user: as it stands, its
// tag taken off, where this user may take it off; else renamed beside it
// to its name without the leading dot, where this user may rename it; else
// nowhere (empty).
CopyToKeep WhereToKeep(const ProvenCopy& copy, const InterruptedMark& mark);

// Keeps the proven copy `copy` for the user who agreed to open `file` (open
// as `fd`, carrying the mark `mark`, read as `value`) as it is: the mark
// first says where the copy is kept, then the copy is kept there and the
// mark comes off, so that a stop at any step leaves a mark that the next
// open finishes (FinishKeeping). `markLeft` where this user can keep it
// nowhere, the mark as it was.
MarkSettling KeepForUser(const ResolvedFile& file, int fd, const QByteArray& value,
                         const InterruptedMark& mark, const ProvenCopy& copy);

// Finishes what the mark `mark` (read as `value`) on the open file `fd`
// says a yes was doing: the copy it pins, at its name or at its kept name,
// is kept there, the mark comes off, and the user is told where the old
// contents are (or that they are there no longer).
void FinishKeeping(const ResolvedFile& file, int fd, const QByteArray& value, const InterruptedMark& mark);

// Takes the mark off the open file `fd` while it is still `value`: a mark
// set since by another hand is left for the next look at the file. The file
// is synced after, unless `synced` is false: a mark that says the file is
// whole and names a copy that is gone is taken off by whoever opens it
// next, should the machine stop before it is off on disk.
void TakeMarkOff(int fd, const QByteArray& value, bool synced = true);
// Sets the mark `mark` on the open file `fd` in place of the one it has,
// on disk before anything it names is done; false with errno set.
bool ReplaceMark(int fd, const InterruptedMark& mark);
