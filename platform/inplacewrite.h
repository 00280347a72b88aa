#pragma once
// Writing a file in place, for a file that a new file renamed over it
// cannot replace (other names, another owner, attributes a new file cannot
// take), as a rollback journal: before the first byte of the file changes,
// a whole copy of its old bytes stands beside it, synced, owned like the
// file where the system allows, and locked by its writer; the file itself
// carries a mark that names the copy. The copy and the mark are removed
// once the new bytes are on disk. A write that is cut short (the program
// killed, the machine stopped) leaves the mark: whichever program opens the
// file next, to read it or to change it, puts the old bytes back first and
// says so (PutBackInterruptedWrite). Where no copy or no mark can be made,
// no write in place is made.

#include <QByteArray>

#include <sys/types.h>

class BasicError;
class ResolvedFile;

// The name of the extended attribute that marks a file in the middle of a
// write in place.
inline constexpr char kInterruptedSaveMark[] = "user.interrupted-save";

// Replaces the contents of the open file `fd` (the file `target` names)
// with `bytes`. The caller holds the file's exclusive lock. Throws
// BasicError, the file as it was, when no copy can be kept (a file this
// user may write but not read, a folder that takes no new file, a disk
// that keeps no mark) or the write fails; the text says why.
void WriteInPlace(const ResolvedFile& target, int fd, const QByteArray& bytes);

// The steps of a write in place at which a test stops the writer, as a
// program killed there would stop: the copy kept and the mark set, and
// half of the new bytes written over the old.
enum class InPlaceWriteStep { CopyKept, HalfWritten };
using InPlaceWriteObserver = void (*)(InPlaceWriteStep);
void SetInPlaceWriteObserver(InPlaceWriteObserver observer);

// Whether the open file `fd` carries the mark of a write in place that did
// not end.
bool HasInterruptedWrite(int fd);

// Puts back the old bytes of a write in place that did not end, when the
// open file `fd` (the file `file` names, open for writing, its exclusive
// lock held by the caller) carries its mark: the copy is written back,
// synced, the mark and the copy removed, and the user told through the
// prompter. Nothing is done for a file without the mark. Throws BasicError
// when the copy cannot be found or read: the file is left as it is.
void PutBackInterruptedWrite(const ResolvedFile& file, int fd);

// What a reader or a writer says when another program's change of `file`
// holds its lock for longer than it waits: 70, "<path> is being written by
// another program".
BasicError BeingWrittenError(const ResolvedFile& file);

// Reads the whole open file from its start; false with errno set on failure.
bool ReadWholeFile(int fd, QByteArray& bytes);
// The value of the extended attribute `name` of the open file; false with
// errno set when it has none or it cannot be read.
bool ReadFileAttribute(int fd, const char* name, QByteArray& value);
// Writes all of `bytes` at `offset`; false with errno set on failure.
bool WriteWholeFile(int fd, const QByteArray& bytes, off_t offset = 0);
