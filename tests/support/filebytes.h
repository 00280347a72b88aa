#pragma once
// Reading and writing a whole file in a test, without the code under test.

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QStringList>

// The bytes of the file at `path`; empty when it cannot be read.
inline QByteArray bytesOf(const QString& path)
{
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    return file.readAll();
}

// Puts `bytes` in the file at `path`, replacing what was there.
inline void writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(bytes);
}

// The bytes of a data file holding `texts`, one a line, CR LF after each.
inline QByteArray dataFileBytes(const QStringList& texts)
{
    QByteArray bytes;
    for (const QString& t : texts)
        bytes += t.toLatin1() + "\r\n";
    return bytes;
}

// `count` score texts for a data file: 20.25, 21, 22, 23.25, 24, 20 ...,
// a quarter on every third, so that a file read back in the wrong order
// or cut short shows.
inline QStringList SampleScoreTexts(int count)
{
    QStringList texts;
    for (int r = 0; r < count; ++r)
        texts << QString::number(20 + r % 5) + (r % 3 ? QString() : QStringLiteral(".25"));
    return texts;
}
