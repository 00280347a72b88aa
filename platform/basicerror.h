#pragma once
// The run-time error of the programs: an exception carrying the Windows
// error number, so that handlers can switch on the number as the programs'
// messages are keyed to them.

#include <QString>

#include <stdexcept>

class BasicError : public std::runtime_error {
public:
    enum Number {
        Overflow = 6,
        SubscriptOutOfRange = 9,
        DivisionByZero = 11,
        TypeMismatch = 13,
        BadFileNameOrNumber = 52,
        FileNotFound = 53,
        BadFileMode = 54,
        FileAlreadyOpen = 55,
        DeviceIOError = 57,
        FileAlreadyExists = 58,
        DiskFull = 61,
        InputPastEndOfFile = 62,
        TooManyFiles = 67,
        DeviceUnavailable = 68,
        PermissionDenied = 70,
        DiskNotReady = 71,
        PathFileAccessError = 75,
        PathNotFound = 76,
        ComponentMissing = 339,
        PrinterError = 482,
        CancelError = 32755,
    };

    explicit BasicError(int number, const QString& description = {});

    int number() const { return number_; }
    QString description() const { return description_; }

    // The standard text of an error number ("Overflow", "Disk full" ...).
    static QString standardText(int number);
    // The error number Windows gives for a C library errno value:
    // ENOENT 53, ENOSPC 61, EROFS 70, EACCES 75, ENOTDIR 76, EIO 71 ...
    static int fromErrno(int errnoValue);
    // The system's own text for a C library errno value.
    static QString systemText(int errnoValue);

private:
    int number_;
    QString description_;
};
