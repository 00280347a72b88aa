#pragma once
// A file reached through a folder link and a link with "..": the folder
// link `a` leads to `x/y`, and `x/y/<name>` is a link "../real/<name>".
// Opened as `a/<name>`, the system follows the second link from the folder
// it really stands in, `x/y`, and reaches `x/real/<name>`: the user's file.
// Read as text, "a/../real/<name>" would be `real/<name>`, an unrelated
// file of the same name that a writer must leave byte for byte as it was.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <sys/stat.h>

class FoldedLinks {
public:
    // `userBytes` in the user's file, unless `pipeForFile`: then a named
    // pipe stands there instead.
    explicit FoldedLinks(const QString& name, const QByteArray& userBytes = {},
                         bool pipeForFile = false)
        : name_(name)
    {
        QDir root(dir_.path());
        root.mkpath(QStringLiteral("x/y"));
        root.mkpath(QStringLiteral("x/real"));
        root.mkpath(QStringLiteral("real"));
        QFile::link(dir_.filePath(QStringLiteral("x/y")), dir_.filePath(QStringLiteral("a")));
        QFile::link(QStringLiteral("../real/") + name, dir_.filePath(QStringLiteral("x/y/") + name));
        if (pipeForFile)
            ::mkfifo(QFile::encodeName(userFile()).constData(), 0666);
        else
            write(userFile(), userBytes);
        write(unrelatedFile(), unrelatedBytes());
    }

    // The name the user gives: the folder link, then the link with "..".
    QString linkedPath() const { return dir_.filePath(QStringLiteral("a/") + name_); }
    // The same file by another chain of links: the folder `x/y` named
    // directly.
    QString otherLinkedPath() const { return dir_.filePath(QStringLiteral("x/y/") + name_); }
    // The file the system opens for both.
    QString userFile() const { return dir_.filePath(QStringLiteral("x/real/") + name_); }
    // The file a textual reading of the links would reach.
    QString unrelatedFile() const { return dir_.filePath(QStringLiteral("real/") + name_); }
    // The folder the links are made in, for a program's own settings.
    QString folder() const { return dir_.path(); }
    QString linkedFolder() const { return dir_.filePath(QStringLiteral("a")); }

    static QByteArray unrelatedBytes() { return QByteArrayLiteral("unrelated\r\n"); }
    bool unrelatedUnchanged() const
    {
        QFile file(unrelatedFile());
        const QDir folder(dir_.filePath(QStringLiteral("real")));
        const auto everything = QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot;
        return file.open(QIODevice::ReadOnly) && file.readAll() == unrelatedBytes()
               && folder.entryList(everything).size() == 1;  // nothing made beside it
    }
    // The user's file as it is now (not for a pipe).
    QByteArray userBytes() const
    {
        QFile file(userFile());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

private:
    static void write(const QString& path, const QByteArray& bytes)
    {
        QFile file(path);
        if (file.open(QIODevice::WriteOnly))
            file.write(bytes);
    }

    QTemporaryDir dir_;
    QString name_;
};
