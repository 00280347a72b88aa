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

#include "platform/saving/filestatus.h"

#include <QByteArray>
#include <QString>

#include <sys/types.h>

class BasicError;
class ResolvedFile;

// The name of the extended attribute that marks a file in the middle of a
// write in place.
inline constexpr char kInterruptedSaveMark[] = "user.interrupted-save";

// The most of a file's old contents that a change which states no bound
// of its own reads back from a copy: the largest file any of the programs
// reads (a Word document).
inline constexpr qint64 kLongestOldContents = qint64(100) << 20;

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
// removed before the mark is taken off; the steps of the restore that puts
// a copy back: the old bytes back on disk with the mark still on, the mark
// saying the file is whole with the copy still there, the copy removed, and
// the mark taken off; the steps of a yes that keeps the copy for the user:
// the mark saying where it will be kept, the copy kept there, and the mark
// taken off; and the moment a helper has proved itself and its name is
// about to be removed.
enum class InPlaceWriteStep {
    CopyNamed,
    CopyKept,
    HalfWritten,
    Written,
    CopyRemoved,
    PutBack,
    PutBackMarkedWhole,
    PutBackCopyRemoved,
    PutBackMarkOff,
    KeepMarked,
    OwnFileWritten,
    KeepDone,
    KeepCopyRemoved,
    KeepMarkOff,
    HelperProven,
};
using InPlaceWriteObserver = void (*)(InPlaceWriteStep);
// Tells the observer a test installed that `step` is reached.
void ReachInPlaceWriteStep(InPlaceWriteStep step);
void SetInPlaceWriteObserver(InPlaceWriteObserver observer);

// Whether the open file `fd` carries the mark of a write in place that
// stopped between its first and last new byte, one that says a yes was
// keeping its copy, or a mark this program cannot read: a reader must have
// it settled, or be asked, before it reads.
bool HasInterruptedWrite(int fd);

// The proven copy of a file's old contents, where the file does not hold
// the same bytes, and where a yes to opening the file as it is keeps it;
// or a claimed copy, whose bytes a yes puts back.
struct CopyToKeep {
    // How a yes keeps it.
    enum class Way {
        Nowhere,       // this user can keep it nowhere
        InPlace,       // the copy, this user's own, where it is, its tag taken off
        OwnFile,       // its bytes in a new file of this user's, the copy then removed
        RenamedAside,  // the copy, another user's, renamed out of the way of later saves
        PutBack,       // a claimed copy: its bytes put back into the file, the copy left where
                       // it stands
    };
    QString copy;    // where it is; empty when there is none
    QString keptAs;  // where a yes keeps it; empty when this user can keep it nowhere
    Way way = Way::Nowhere;
    // With OwnFile: the old contents already stand in `keptAs`, a file of
    // this user's own beside the file (its tag, where a stop left it one,
    // to come off), and a yes keeps them there and removes the copy, where
    // `copy` names one.
    bool made = false;
    QString owner;   // the copy's owner, where it is another user's; with PutBack, whose file
                     // it is, as said to this user ("a file of your own", "ann's file")
    // Why a yes cannot make it a file of this user's own (RenamedAside), why
    // the other user's copy stays once its bytes are (OwnFile), or why this
    // user can keep it nowhere (Nowhere).
    QString caveat;
};

// What SettleInterruptedWrite found.
struct MarkSettling {
    // True when the file carries a mark that cannot be acted on: nothing
    // was changed, `why` says what is wrong and `mark` is the mark as read.
    bool deadEnd = false;
    QString why;
    QByteArray mark;
    // The proven copy of the file's old contents, where the file does not
    // hold the same bytes: what a yes does with it.
    CopyToKeep copy;
    // The file the question is about.
    FileIdentity about;
};

// A mark the user agreed to open the file with, what the question said a
// yes does with its proven copy, and the file it asked about: the yes acts
// on that file alone, and another that carries the same mark at its name
// when the yes comes is asked about afresh.
struct AgreedMark {
    QByteArray mark;
    CopyToKeep promised;
    FileIdentity about;
};

// Acts on the mark of a write in place the open file `fd` (the file `file`
// names, open for writing, its exclusive lock held by the caller) carries,
// reading no more of its copy than `longest`, the most the caller reads
// of the file:
// a write stopped while the file's bytes changed is put back from its copy
// (the user is told once the lock is released, ShowSaveNotices); one
// stopped before or after that leaves the file whole, and only its copy
// and mark are removed. A copy is acted on only when it proves itself: its
// tag names the file by its disk, its inode and that inode's birth time
// and holds the mark's key, and its bytes are those the mark pins. One
// whose tag names another file of its folder is that file's, and backs no
// mark of this one. One whose tag names no file of its folder, only the
// name of the file it was made from, is a claim (a file moved away and
// another put at its name look like a restored folder): it is never
// removed, and a mark that would have it put back is a dead end whose yes
// puts its bytes back and leaves it where it stands. Once the caller holds
// the file's exclusive lock no writer of the file is alive, so a lock
// someone holds on the copy changes nothing. Once the old bytes are on
// disk the mark says the file is whole; the copy goes before the mark
// does, so that a restore stopped on the way leaves a whole file and a
// mark that names what is left to remove. A mark equal to `agreed.mark`
// (one the user has agreed to open the file with, in a question about
// this very file, `agreed.about`) is acted on as the question said, and
// taken off: the copy it names, where it proves
// itself, is removed when the file holds its bytes and otherwise kept for
// the user in the way promised, out of every later change. A mark that
// says a yes was keeping its copy is only its word: it is never acted on
// unasked, but is a dead end whose `why` says it as the mark's, beside
// what the entries show (KeepingQuestion, provencopy.h). Where what a yes
// promised cannot be done when it comes, nothing moves and it is a dead
// end again, whose yes only takes the mark off, leaving every entry where
// it stands: whoever may write the file is never shut out of it. A copy
// that proves itself but cannot be written back (a full disk) is a dead
// end that keeps the copy, so that the file can be put back once it can be.
MarkSettling SettleInterruptedWrite(const ResolvedFile& file, int fd, qint64 longest,
                                    const AgreedMark& agreed = {});

// Asks the user, once every lock is released, whether to open `file` as it
// is although its mark cannot be acted on (`why`); true for yes. Where
// `copy` names a proven copy of the old contents, the question says where
// a yes keeps it, or that this user can keep it nowhere else and a yes
// leaves it where it stands.
bool AskToOpenAsItIs(const ResolvedFile& file, const QString& why, const CopyToKeep& copy = {});
// The proven copy of its old contents that the mark on the open file `fd`
// (the file `file` names) names, where the file does not hold the same
// bytes, and where a yes keeps it; empty otherwise.
CopyToKeep CopyHoldingOtherBytes(const ResolvedFile& file, int fd, qint64 longest);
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
// `written`, where given, says how many went in.
bool WriteWholeFile(int fd, const QByteArray& bytes, off_t offset = 0, qint64* written = nullptr);
