#pragma once
// A local socket bound to a name in a folder of its own, for the length of
// a test: something in a file's place that cannot be opened as a file.

#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <cstring>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

class UnixSocket {
public:
    UnixSocket()
    {
        fd_ = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_un address {};
        address.sun_family = AF_UNIX;
        const QByteArray name = QFile::encodeName(path());
        std::strncpy(address.sun_path, name.constData(), sizeof address.sun_path - 1);
        bound_ = fd_ >= 0 && name.size() < qsizetype(sizeof address.sun_path)
                 && ::bind(fd_, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    }
    ~UnixSocket()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    UnixSocket(const UnixSocket&) = delete;
    UnixSocket& operator=(const UnixSocket&) = delete;

    bool bound() const { return bound_; }
    QString path() const { return dir_.filePath(QStringLiteral("socket.dat")); }

private:
    QTemporaryDir dir_;
    int fd_ = -1;
    bool bound_ = false;
};
