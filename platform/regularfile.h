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
