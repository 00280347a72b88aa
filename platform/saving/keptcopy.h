#pragma once
// The steps a yes that keeps the copy of a file's old contents for the user
// takes.

#include "platform/saving/inplacewrite.h"

#include <QByteArray>
#include <QString>

#include <sys/types.h>

class ResolvedFile;
struct CopyPin;

// Writes the bytes `pin` pins, read once from the open copy `from` and
// checked as they are written (EBADMSG where they are others), into a new
// file of this user's named `name` beside the copy `copy` of the file
// `file` (open as `fd`), readable by exactly the file's readers, which
// takes that name only where no other file has it. Where
// the disk makes files without a name it is written without one and named
// once its bytes are on disk, so that a stop before leaves nothing; where
// it does not, it is made at its name and carries the tag of a temporary
// of the file until its bytes are on disk, so that a stop before leaves a
// file the next keeping of this user's knows as its own to write again.
// Nothing but this file is ever renamed or removed: where another hand
// moved it away from its name meanwhile (ESTALE), it stays where they put
// it, a file of the user's own with no tag, and what stands at the name
// is left alone. False with errno set otherwise, nothing left at the name.
bool MakeOwnFile(const ResolvedFile& file, const ResolvedFile& copy, const QByteArray& name, int from,
                 const CopyPin& pin, int fd);
// Takes the tag it was made under off the user's own file open as `fd`.
bool UntagOwnFile(int fd);
// Renames the copy open as `fd` from `named` to `to` beside it, never over
// another file, and checks that the name it now has leads to it. Where
// another hand moved it away meanwhile (ESTALE), what stands at either
// name is left alone. False with errno set otherwise.
bool RenameCopyAside(int fd, const ResolvedFile& named, const QByteArray& to);

// The reason the system gave (`error`) for a keeping at `at` that failed,
// in words that say what the user can do about it.
QString KeepingFailure(int error, const ResolvedFile& at);

// "a file of your own" for this user, else "<name>'s file".
QString WhoseFile(uid_t owner);

// A mark read as `value` that cannot be acted on now, or a yes that cannot
// do now what its question promised: nothing moved, and the user is asked
// (again), `why` saying so and `copy` what a yes does with the copy; with
// no copy, a yes takes the mark off where this user may.
MarkSettling DeadEnd(const QByteArray& value, const QString& why, const CopyToKeep& copy = {});
// Why a keeping of the copy at `copy` in the way `way` at `keptAs` cannot be
// done now, for `reason`: nothing moved.
QString KeptNowhereText(const QString& copy, CopyToKeep::Way way, const QString& keptAs, const QString& reason);
// Tells the user that the old contents of `file`, kept by a save that did
// not end in `was`, are kept in `kept`, a file of `owner`'s (`was` and
// `kept` the same where they are kept where that save left them).
void TellKept(const ResolvedFile& file, const QString& was, const QString& kept, uid_t owner);
