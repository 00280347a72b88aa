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

#include <sys/stat.h>

class ResolvedFile;

// The bytes of the file at `path`, or none when it is no regular file or
// holds more than `limit` bytes (also when it grows past `limit` while it is
// read). With `enough` given, the reading stops as soon as `enough` says the
// bytes read so far suffice. Throws BasicError with the number of the
// failure when the file cannot be opened or read: 53 not found, 75 access
// denied or a folder, 76 a path whose folder is missing ...
std::optional<QByteArray> ReadRegularFile(
    const QString& path, qint64 limit,
    const std::function<bool(const QByteArray&)>& enough = {});
// The same for a file already found: the file read is the one the other
// steps on `file` check and write.
std::optional<QByteArray> ReadRegularFile(
    const ResolvedFile& file, qint64 limit,
    const std::function<bool(const QByteArray&)>& enough = {});

// Whether `info` is of something that is neither an ordinary file nor a
// folder: a device, a pipe, a socket.
bool IsSpecialFile(const struct stat& info);

// Says that `target` is a device, a pipe or a socket: "/home/ann/zero is no
// ordinary file".
QString NoOrdinaryFileText(const QString& target);

// What stands at `path` in place of an ordinary file, in words that name
// it: "/data/scores is a folder", or for a device, a pipe or a socket,
// named or reached through links, "/dev/zero is no ordinary file" (the
// file the links end in). Empty for an ordinary file, a name not in use or
// a loop of links. Looks without opening anything, so no pipe is waited on.
QString NotOrdinaryFileText(const QString& path);
QString NotOrdinaryFileText(const QString& path, const ResolvedFile& file);
