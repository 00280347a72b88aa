#pragma once
// The copy of a file's old contents that the file's mark names, as the
// settling of the mark and the keeping of a copy for the user share it.
//
// A mark is a claim anyone who may write the file can make, so every step
// it asks for (read, put back, keep, rename, untag, remove) reaches only an
// entry that proves itself as the file's copy through ProveCopy, the one
// place that decides it. A copy that names its file by a name alone is a
// claim too: only a yes to the question it asks reaches it, and that yes
// only reads it, to put its bytes back.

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
    Proven,      // the file's copy under the mark, its bytes the pinned ones (with
                 // CopyBytes::Unchecked, yet to be checked by the step that reads them)
    Claimed,     // the same, but its tag does not name this file (by its disk, its inode and that
                 // inode's birth), nor any other file of its folder: it names the file it was made
                 // from by a name alone, which any file may have now, so it is a claim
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

// How much of a copy's bytes its proof reads.
enum class CopyBytes {
    Checked,    // read once, in blocks, each checked against the pin as it is read; none held
    Held,       // checked so, then read into what is held and checked again as held, to be put
                // back (a copy of one block is read once, into what is held); a claimed copy's
                // are only checked, as the question it asks needs no more
    HeldForYes, // the same, a claimed copy's too: the yes that puts them back
    Unchecked,  // none: the one step that reads them (a copy of them into a file of the user's
                // own) checks them as it goes, and keeps nothing that is not the pinned bytes
};

// The copy a mark names, open for reading, once it has proved itself
// (with CopyBytes::Held, its bytes as they were checked); otherwise `why`
// says what is wrong.
struct ProvenCopy {
    std::unique_ptr<ResolvedFile> file;
    HeldDescriptor fd;
    QByteArray bytes;
    QString why;
    // Where the entry at `file` is only a claimed copy (CopyProof::Claimed):
    // the name of the file its tag says it was made from. `fd` stays closed,
    // so no step that acts on a proven copy reaches it; only a yes to the
    // question it asks puts its bytes back (`bytes`, with
    // CopyBytes::HeldForYes), and it stays where it stands.
    QByteArray claimedFrom;
    bool claimed() const { return !claimedFrom.isEmpty(); }
    qint64 length() const { return bytes.size(); }
};

// Whether the entry `entry` names is the copy the mark `mark` on the file
// `file` (described by `info`) names: an ordinary file on the file's disk,
// reached through no link, whose own tag (which only someone who may write
// it can set) names the file (HelperTag::names: its disk, its inode number
// and, where the disk keeps one, that inode's birth time), the mark's key
// and the pinned length, whose name has the form of a copy of the file its
// tag names, and whose bytes are the ones the mark pins, read as `read`
// says. A copy whose tag names another file that stands in the copy's
// folder is that file's, and NotOurs for any other. A copy in the file's
// own folder that passes all but the first, its tag naming no file of
// that folder, is Claimed: a folder restored or copied with its
// attributes gives its files new numbers, but so does a file moved away
// and another put at its name with the mark copied onto it, and the
// mark's key and pin are no secret from the file's readers. A pinned
// length beyond `longest`, the most the opener reads of the file, is
// refused unread; otherwise the bytes are checked in blocks as they are
// read, one block held at a time (kCopyBlockBytes). On Proven, `copy.fd`
// holds it open and, with CopyBytes::Held or HeldForYes, `copy.bytes` its
// bytes; on Claimed, `copy.claimedFrom` is the name its tag holds and,
// with CopyBytes::HeldForYes only, `copy.bytes` its bytes; on anything
// else nothing of it is kept open or held.
CopyProof ProveCopy(const ResolvedFile& entry, const InterruptedMark& mark, const ResolvedFile& file,
                    const FileStatus& info, qint64 longest, CopyBytes read, ProvenCopy& copy);

// How the entry `entry` names holds the old contents kept for the user
// `owner` in a file of that user's own: a file that may have been made
// beside the file `info` describes (MayBeMadeBeside: one name, not the
// file itself, its owner's alone to write), of that user's, holding the
// bytes `mark` pins (no more than `longest`), with no helper tag, or with
// the tag of a temporary of that file that it was made as, standing beside
// a name of that file of which the mark's copy has the form of a copy's
// name. So a mark naming some other file of the user's holding those
// bytes, in another folder, beside another file, linked in or writable by
// others, never has it taken for one, nor its tag taken off.
KeptContents HoldsKeptContents(const ResolvedFile& entry, const InterruptedMark& mark, const FileStatus& info,
                               qint64 longest, uid_t owner);

// The places an entry `name` of a mark's may stand, in the order they are
// looked at: the folder the mark names, unless it is reached through a
// link (`throughLink`, where given, says so), and the folder the file
// `file` was reached in (the mark's folder may have been renamed since).
std::vector<ResolvedFile> CopyPlaces(const InterruptedMark& mark, const ResolvedFile& file, const QByteArray& name,
                                     bool* throughLink = nullptr);
// Opens the copy `mark` names for the file `file` (described by `info`),
// as above, its bytes read as `read` says (for a mark that says a yes was
// keeping it, also under the name a copy renamed aside takes); `copy.why`
// says what is wrong when it proves nothing, and where the copy stays.
// Where none proves itself but one is claimed, `copy` is that claim, and
// `copy.why` names it, the file its tag names and whose file `file` is.
void OpenProvenCopy(const InterruptedMark& mark, const ResolvedFile& file, const FileStatus& info, qint64 longest,
                    ProvenCopy& copy, CopyBytes read);
// What a yes does with the claimed copy `copy`: its bytes go back into the
// file, and it stays where it stands. None where `copy` is no claim.
CopyToKeep PutBackOnYes(const ProvenCopy& copy);

// The user the system checks file access as.
uid_t AccessUser();
// The name of the user `user`, or "user <id>" where it has none.
QString UserName(uid_t user);

// Where and how a yes keeps the proven copy `copy` of the file `file`
// describes for the user: the copy itself, its tag taken off, where it is
// this user's own and may have been made beside the file
// (MayBeMadeBeside); else its bytes in a new file of this user's at its
// name without the leading dot; else, where that cannot be made, the copy
// renamed to that name; else nowhere. Where this user may not remove the
// copy, the caveat says that it stays.
CopyToKeep WhereToKeep(const ProvenCopy& copy, const InterruptedMark& mark, const FileStatus& file);
// What a yes does where the old contents already stand in `keptAs`, a
// file of this user's own: they stay there, and the proven copy `copy`,
// where there is one apart from it, is removed, or, where this user may
// not remove it, stays as it is (the caveat says so).
CopyToKeep KeptInMadeFile(const QString& keptAs, const ProvenCopy& copy);
// What a yes does where what it promised cannot be done: the mark comes
// off, and the proven copy `copy`, where there is one, stays where it
// stands.
CopyToKeep LeftWhereItStands(const ProvenCopy& copy);

// Keeps the proven copy `copy` for the user who agreed to open `file` (open
// as `fd`, carrying the mark `mark`, read as `value`) as it is, in the way
// the question `promised` said (where it named no copy, in the way this
// user can now; where it said this user can keep it nowhere, the mark
// only comes off): the mark first says where the copy is kept and for
// whom, then the copy is kept there and the mark comes off, so that a stop
// at any step leaves a mark that the next open asks about. Where that way
// cannot be taken now, nothing moves: a dead end whose `why` gives the
// reason, and whose yes takes the mark off and leaves the copy where it
// stands.
MarkSettling KeepForUser(const ResolvedFile& file, int fd, const QByteArray& value,
                         const InterruptedMark& mark, const ProvenCopy& copy, const CopyToKeep& promised);

// What the mark `mark` on the file `file` (open as `fd`, for reading at
// least), which says a yes was keeping its copy, says, as the mark's word,
// and where the entries it names show the old contents are and whose file
// holds them, for this user.
QString KeepingMarkText(const ResolvedFile& file, int fd, const InterruptedMark& mark, qint64 longest);
// The question such a mark (read as `value`) asks: a dead end whose `why`
// is KeepingMarkText and whose `copy` says what a yes does for this user.
// Where a file of this user's own beside the file holds the old contents,
// a yes keeps them there (KeptInMadeFile); else where the copy proves
// itself and the file does not hold its bytes, a yes keeps it as for any
// mark whose copy is kept (WhereToKeep); where it is only claimed, a yes
// puts its bytes back (PutBackOnYes); else a yes takes the mark off. The
// copy is read once, and none of it held.
MarkSettling KeepingQuestion(const ResolvedFile& file, int fd, const QByteArray& value, const InterruptedMark& mark,
                             qint64 longest);
// The yes to that question where it said the old contents stand in a file
// of this user's own, `promised.keptAs`: its tag, where a stop left it one,
// comes off, the proven copy is removed where the question said so, and
// the mark taken off, with nothing more to tell. Where that file no longer
// holds them, nothing moves: a dead end whose yes takes the mark off and
// leaves the copy where it stands.
MarkSettling KeepInMadeOwnFile(const ResolvedFile& file, int fd, const QByteArray& value,
                               const InterruptedMark& mark, qint64 longest, const CopyToKeep& promised);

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
