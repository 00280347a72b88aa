#pragma once
// The steps a yes that keeps the copy of a file's old contents for the user
// takes, as the yes itself and the next open that finishes it share them.

#include "platform/saving/inplacewrite.h"

#include <QByteArray>
#include <QString>

#include <sys/types.h>

class ResolvedFile;

// Writes `bytes` into a new file of this user's named `name` beside the copy
// `copy` of the file `file` (open as `fd`), readable by exactly the file's
// readers, and on disk before it has its name, which it takes only where no
// other file has it. It is made as a temporary of the file, without a name
// where the disk allows and otherwise under a temporary's name, so that a
// stop before it has its name leaves nothing the next change of the file
// does not remove. False with errno set otherwise, nothing made.
bool MakeOwnFile(const ResolvedFile& file, const ResolvedFile& copy, const QByteArray& name,
                 const QByteArray& bytes, int fd);
// Takes the tag it was made under off the user's own file open as `fd`.
bool UntagOwnFile(int fd);
// Renames the copy open as `fd` from `named` to `to` beside it, never over
// another file, and checks that the name it now has leads to it; another
// file that had come to its name meanwhile goes back to it. False with
// errno set otherwise.
bool RenameCopyAside(int fd, const ResolvedFile& named, const QByteArray& to);

// The reason the system gave (`error`) for a keeping at `keptAs` that
// failed, in words that say what the user can do about it.
QString KeepingFailure(int error, const QString& keptAs);

// "a file of your own" for this user, else "<name>'s file".
QString WhoseFile(uid_t owner);

// A keeping that cannot be done now: nothing moved, the mark left, `why`
// saying so.
MarkSettling KeepingLeft(const QString& why);
// The text of a keeping that cannot be done now, the copy at `copy` to have
// been kept in the way `way` at `keptAs`, for `reason`: nothing moved.
QString KeptNowhereText(const ResolvedFile& file, const QString& copy, CopyToKeep::Way way, const QString& keptAs,
                        const QString& reason);
// Tells the user that the old contents of `file`, kept by a save that did
// not end in `was`, are kept in `kept`, a file of `owner`'s.
void TellKept(const ResolvedFile& file, const QString& was, const QString& kept, uid_t owner);
