#pragma once
// The copy of a file's old contents that the file's mark names, as the
// settling of the mark and the keeping of a copy for the user share it.
//
// A mark is a claim anyone who may write the file can make, so every step
// it asks for (read, put back, keep, rename, untag, remove) reaches only an
// entry that proves itself as the file's copy through ProveCopy, the one
// place that decides it.

#include "platform/saving/inplacewrite.h"
#include "platform/saving/interruptedmark.h"
#include "platform/saving/resolvedfile.h"

#include <QByteArray>
#include <QString>

#include <memory>
#include <vector>
#include <sys/stat.h>

// How an entry fared against a mark.
enum class CopyProof {
    Proven,      // the file's copy under the mark, its bytes the pinned ones
    Missing,     // nothing stands at the name
    NotOurs,     // no copy of this file under this mark
    Unreadable,  // this user may not read it
    Changed,     // tagged as the file's copy under the mark, but its bytes are not the pinned ones
    Unpinned,    // tagged as the file's copy under the mark, but the mark pins no bytes
    TooLong,     // tagged as the file's copy under the mark, but the mark pins more bytes than the
                 // opener reads of the file: none of them is read
};

// How an entry holds the old contents kept in a file of a user's own.
enum class KeptContents {
    No,
    Untagged,      // an ordinary file of the user's, with no tag, holding the pinned bytes
    TaggedAsMade,  // the same, still under the tag of the temporary it was made as (where its disk
                   // makes no unnamed file), which is yet to come off
};

// The copy a mark names, open for reading, with its bytes read once as
// they were checked, once it has proved itself; otherwise `why` says what
// is wrong.
struct ProvenCopy {
    std::unique_ptr<ResolvedFile> file;
    HeldDescriptor fd;
    QByteArray bytes;
    QString why;
    qint64 length() const { return bytes.size(); }
};

// Whether the entry `entry` names is the copy the mark `mark` on the file
// `file` describes names: an ordinary file on the file's disk, reached
// through no link, whose own tag (which only someone who may write it can
// set) names the file's identity, the mark's key and the pinned length,
// whose name has the form of a copy of the file its tag names, and whose
// bytes are the ones the mark pins. A pinned length beyond `longest`, the
// most the opener reads of the file, is refused unread; otherwise the
// bytes are checked in blocks as they are read, one block held at a time
// (kCopyBlockBytes). On Proven, `fd` holds it open and, where `bytes` is
// given, the bytes are read once more into it and checked again as held
// (a copy of one block is read once, into `bytes`, and checked as held);
// on anything else nothing of it is kept open or held.
CopyProof ProveCopy(const ResolvedFile& entry, const InterruptedMark& mark, const struct stat& file,
                    qint64 longest, HeldDescriptor& fd, QByteArray* bytes);

// How the entry `entry` names holds the old contents kept for the user
// `owner` in a file of that user's own: an ordinary file of that user's,
// holding the bytes `mark` pins (no more than `longest`), with no helper
// tag, or with the tag of a temporary of the file `info` describes that it
// was made as, standing beside a name of that file of which the mark's
// copy has the form of a copy's name. So a mark naming some other file of
// the user's holding those bytes, in another folder or beside another
// file, never has it taken for one.
KeptContents HoldsKeptContents(const ResolvedFile& entry, const InterruptedMark& mark, const struct stat& info,
                               qint64 longest, uid_t owner);

// The places an entry `name` of a mark's may stand, in the order they are
// looked at: the folder the mark names, unless it is reached through a
// link (`throughLink`, where given, says so), and the folder the file
// `file` was reached in (the mark's folder may have been renamed since).
std::vector<ResolvedFile> CopyPlaces(const InterruptedMark& mark, const ResolvedFile& file, const QByteArray& name,
                                     bool* throughLink = nullptr);
// Opens the copy `mark` names for the file `file` (described by `info`),
// as above; `copy.why` says what is wrong when it proves nothing, and
// where the copy stays.
void OpenProvenCopy(const InterruptedMark& mark, const ResolvedFile& file, const struct stat& info, qint64 longest,
                    ProvenCopy& copy);

// The user the system checks file access as.
uid_t AccessUser();
// The name of the user `user`, or "user <id>" where it has none.
QString UserName(uid_t user);

// Where and how a yes keeps the proven copy `copy` for the user: the copy itself, its tag taken off, where it is
// this user's own; else its bytes in a new file of this user's at its name
// without the leading dot; else, where that cannot be made, the copy
// renamed to that name; else nowhere.
CopyToKeep WhereToKeep(const ProvenCopy& copy, const InterruptedMark& mark);

// Keeps the proven copy `copy` for the user who agreed to open `file` (open
// as `fd`, carrying the mark `mark`, read as `value`) as it is, in the way
// the question `promised` said (where it named no copy, in the way this
// user can now): the mark first says where the copy is kept and for whom,
// then the copy is kept there and the mark comes off, so that a stop at
// any step leaves a mark that the next open finishes (FinishKeeping).
// Where that way cannot be taken now, nothing moves: `markLeft`, the mark
// as it was, and `why` gives the reason.
MarkSettling KeepForUser(const ResolvedFile& file, int fd, const QByteArray& value,
                         const InterruptedMark& mark, const ProvenCopy& copy, const CopyToKeep& promised);

// Settles the mark `mark` (read as `value`) on the open file `fd`, which
// says a yes was keeping its copy, on entries that prove themselves only.
// For the user whose yes began it (or for any user, in a mark of an
// earlier version that names none) what is left of the keeping is done,
// the mark comes off, and the user is told where the old contents are and
// whose file holds them (or that no copy of them proves itself where the
// mark says, or that the mark pins nothing and nothing was done); where
// what is left cannot be done now, nothing moves: `markLeft`, and `why`
// says why. For any other user nothing is done: a keeping that is
// finished has its mark taken off and that user is told where the old
// contents are; one that is not is left for the user whose yes began it,
// `keepingLeft`, and `why` says where they are and whose file holds them.
MarkSettling FinishKeeping(const ResolvedFile& file, int fd, const QByteArray& value, const InterruptedMark& mark,
                           qint64 longest);

// Removes a proven copy from its folder, or tells the user it cannot.
void RemoveCopy(const ResolvedFile& file, const ResolvedFile& copy, int fd);

// Takes the mark off the open file `fd` while it is still `value`: a mark
// set since by another hand is left for the next look at the file. The file
// is synced after, unless `synced` is false: a mark that says the file is
// whole and names a copy that is gone is taken off by whoever opens it
// next, should the machine stop before it is off on disk.
void TakeMarkOff(int fd, const QByteArray& value, bool synced = true);
// Sets the mark `mark` on the open file `fd` in place of the one it has,
// on disk before anything it names is done; false with errno set.
bool ReplaceMark(int fd, const InterruptedMark& mark);
