/*
 * Builds the exception that carries a Windows error number with its text, and holds the two
 * lookups that feed it: number to standard text, and C library errno to number. A caller with a
 * failed file call passes errno through fromErrno and gives the result to the constructor, which
 * fills in standardText when no description comes with it. Both lookups end in a default, so an
 * unlisted value still gives a result.
 */
#include "platform/basicerror.h"

#include <cerrno>
#include <cstring>

// what() returns the numbered text, such as "Error 61: Disk full", while description_ keeps the
// text alone. The description is filled in last, so a percent sign inside it is not taken for a
// place marker.
BasicError::BasicError(int number, const QString& description)
    : std::runtime_error(QStringLiteral("Error %1: %2")
                             .arg(number)
                             .arg(description.isEmpty() ? standardText(number) : description)
                             .toStdString()),
      number_(number),
      description_(description.isEmpty() ? standardText(number) : description)
{
}

QString BasicError::standardText(int number)
{
    switch (number) {
    case Overflow: return QStringLiteral("Overflow");
    case SubscriptOutOfRange: return QStringLiteral("Subscript out of range");
    case DivisionByZero: return QStringLiteral("Division by zero");
    case TypeMismatch: return QStringLiteral("Type mismatch");
    case BadFileNameOrNumber: return QStringLiteral("Bad file name or number");
    case FileNotFound: return QStringLiteral("File not found");
    case BadFileMode: return QStringLiteral("Bad file mode");
    case FileAlreadyOpen: return QStringLiteral("File already open");
    case DeviceIOError: return QStringLiteral("Device I/O error");
    case FileAlreadyExists: return QStringLiteral("File already exists");
    case DiskFull: return QStringLiteral("Disk full");
    case InputPastEndOfFile: return QStringLiteral("Input past end of file");
    case TooManyFiles: return QStringLiteral("Too many files");
    case DeviceUnavailable: return QStringLiteral("Device unavailable");
    case PermissionDenied: return QStringLiteral("Permission denied");
    case DiskNotReady: return QStringLiteral("Disk not ready");
    case PathFileAccessError: return QStringLiteral("Path/File access error");
    case PathNotFound: return QStringLiteral("Path not found");
    case ComponentMissing: return QStringLiteral("A component of the program or one of its dependencies is missing");
    case PrinterError: return QStringLiteral("Printer error");
    case CancelError: return QStringLiteral("Cancel was selected");
    default: return QStringLiteral("Application-defined or object-defined error");
    }
}

int BasicError::fromErrno(int errnoValue)
{
    switch (errnoValue) {
    case ENOENT: return FileNotFound;
    case ENOTDIR: return PathNotFound;
    case ENAMETOOLONG: return BadFileNameOrNumber;
    // Refused access gives 75 rather than 70; 70 is kept for read-only file systems and busy
    // files.
    case EACCES:
    case EPERM:
    case ELOOP:
    case EISDIR: return PathFileAccessError;
    case EROFS: return PermissionDenied;  // Windows' write-protected disk
    case ENOSPC:
    case EDQUOT:
    case EFBIG: return DiskFull;
    case EIO:
    case ENXIO:
    case ENOMEDIUM: return DiskNotReady;
    case EEXIST: return FileAlreadyExists;
    case EMFILE:
    case ENFILE: return TooManyFiles;
    case EBUSY:
    case ETXTBSY: return PermissionDenied;
    // Zero lands here too and becomes 57, so convert errno only after a call has failed.
    default: return DeviceIOError;
    }
}

QString BasicError::systemText(int errnoValue)
{
    // The text is copied into the QString, so a later strerror call that reuses its buffer cannot
    // change it.
    return QString::fromLocal8Bit(strerror(errnoValue));
}
