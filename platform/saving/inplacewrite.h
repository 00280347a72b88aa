#pragma once
// Writing a file in place, for a file that a new file renamed over it
// cannot replace (other names, another owner, attributes a new file cannot
// take), as a rollback journal: before the first byte of the file changes,
// a whole copy of its old bytes stands beside it, synced, readable by
// exactly those who may read the file, writable by its writer alone, and
// locked by its writer; the file itself carries a mark that names the copy
// and holds a random key. The copy and the mark are removed once the new
// bytes are on disk. A write that is cut short (the program killed, the
// machine stopped) leaves the mark: whichever program opens the file next,
// to read it or to change it, puts the old bytes back first and says so
// (SettleInterruptedWrite). Where no copy or no mark can be made, no write
// in place is made.
//
// A mark can be set by anyone who may write the file, so it is only a
// claim: the copy it names is read, put back and removed only when the
// copy proves that it was made for this file by this road (its own tag,
// which only its writer can set, holds the file's identity and the mark's
// key). A mark that nothing proves changes nothing, and the user is asked
// whether to open the file as it is.

#include <QByteArray>
#include <QString>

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
// program killed there would stop: the copy named beside the file before
// the mark says the file is written, the copy kept and the mark set, half
// of the new bytes written over the old, all of them written, and the copy
// removed before the mark is taken off; and the steps of the restore that
// puts a copy back: the old bytes back on disk with the mark still on, the
// mark taken off with the copy still there, and the copy removed.
enum class InPlaceWriteStep {
    CopyNamed,
    CopyKept,
    HalfWritten,
    Written,
    CopyRemoved,
    PutBack,
    PutBackMarkOff,
    PutBackCopyRemoved,
};
using InPlaceWriteObserver = void (*)(InPlaceWriteStep);
// Tells the observer a test installed that `step` is reached.
void ReachInPlaceWriteStep(InPlaceWriteStep step);
void SetInPlaceWriteObserver(InPlaceWriteObserver observer);

// Whether the open file `fd` carries the mark of a write in place that
// stopped between its first and last new byte, or a mark this program
// cannot read: a reader must have it settled before it reads.
bool HasInterruptedWrite(int fd);

// What SettleInterruptedWrite found.
struct MarkSettling {
    // True when the file carries a mark that cannot be acted on: nothing
    // was changed, `why` says what is wrong and `mark` is the mark as read.
    bool deadEnd = false;
    QString why;
    QByteArray mark;
    // The proven copy of the file's old contents, where the file does not
    // hold the same bytes: a yes keeps it.
    QString copy;
    // True when the user had agreed to open the file as it is but its copy
    // could not be kept aside: the mark and the copy are left, and `why`
    // says so.
    bool markLeft = false;
};

// Acts on the mark of a write in place the open file `fd` (the file `file`
// names, open for writing, its exclusive lock held by the caller) carries:
// a write stopped while the file's bytes changed is put back from its copy
// (the user is told once the lock is released, ShowSaveNotices); one
// stopped before or after that leaves the file whole, and only its copy
// and mark are removed. The mark comes off once the old bytes are on disk,
// before the copy goes, so that a restore stopped on the way leaves a whole
// file and at most a copy the next change clears. A mark equal to
// `accepted` (one the user has agreed to open the file with) is taken off;
// the copy it names, where it proves itself, is removed when the file holds
// its bytes and otherwise kept where no later change removes it
// (`markLeft` where this user cannot keep it, the mark then left on). A copy that
// proves itself but cannot be written back (a full disk) is a dead end
// that keeps the copy, so that the file can be put back once it can be.
MarkSettling SettleInterruptedWrite(const ResolvedFile& file, int fd,
                                    const QByteArray& accepted = {});

// Asks the user, once every lock is released, whether to open `file` as it
// is although its mark cannot be acted on (`why`); true for yes. `copy`,
// where not empty, is the proven copy of the old contents that a yes keeps,
// and the question says so.
bool AskToOpenAsItIs(const ResolvedFile& file, const QString& why, const QString& copy = {});
// The proven copy of its old contents that the mark on the open file `fd`
// names, where the file does not hold the same bytes; empty otherwise.
QString CopyHoldingOtherBytes(int fd);
// The error of a file the user chose to leave as it is.
BasicError LeftAsItIsError(const ResolvedFile& file);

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
