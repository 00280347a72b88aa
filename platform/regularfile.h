#pragma once
// Reading a file from outside the program, bounded: only a regular file is
// read, and only up to a size the caller states. The file is opened without
// waiting, so that a pipe with no writer cannot hold the program, and a
// device, a pipe or a file past the bound is refused unread (a link to
// /dev/zero is never read to its end).

#include <QByteArray>
#include <QString>

#include <functional>
#include <optional>

// The bytes of the file at `path`, or none when it is no regular file or
// holds more than `limit` bytes (also when it grows past `limit` while it is
// read). With `enough` given, the reading stops as soon as `enough` says the
// bytes read so far suffice. Throws BasicError with the number of the
// failure when the file cannot be opened or read: 53 not found, 75 access
// denied or a folder, 76 a path whose folder is missing ...
std::optional<QByteArray> ReadRegularFile(
    const QString& path, qint64 limit,
    const std::function<bool(const QByteArray&)>& enough = {});

// The file the system itself opens for `path`: every link on the way, in
// the folders and at the end, is followed as the system follows it, a link's
// ".." taken from the folder the link really stands in (so a link reached
// through a folder link leads where opening it leads, not where its text
// reads). The result is an absolute path without links in its folders; the
// missing file a last link names, when it names one. A path whose folder
// cannot be reached is given back as it is, for the open or write that
// follows to report. None when the chain goes round in a loop or is longer
// than the system follows. Every check and write on a named file works on
// this file.
std::optional<QString> FinalLinkTarget(const QString& path);

// Whether `target` (an encoded path, not followed if it is a link) exists
// and is neither an ordinary file nor a folder: a device, a pipe, a socket.
bool IsSpecialFile(const QByteArray& target);

// Says that `target` is a device, a pipe or a socket: "/home/ann/zero is no
// ordinary file".
QString NoOrdinaryFileText(const QString& target);

// What stands at `path` in place of an ordinary file, in words that name
// it: "/data/scores is a folder", or for a device, a pipe or a socket,
// named or reached through links, "/dev/zero is no ordinary file" (the
// file the links end in). Empty for an ordinary file, a name not in use or
// a loop of links. Looks without opening anything, so no pipe is waited on.
QString NotOrdinaryFileText(const QString& path);
