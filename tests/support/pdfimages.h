#pragma once
// The pictures a PDF holds, as pdfimages extracts them: what a reader of a
// converted or printed document sees of a pasted chart.

#include <QDir>
#include <QImage>
#include <QList>
#include <QProcess>
#include <QStringList>

// Every picture of `pdf`, in the order pdfimages finds them, written as PNG
// into `scratch` and read back; empty when pdfimages fails.
inline QList<QImage> PdfImages(const QString& pdf, const QString& scratch)
{
    QDir().mkpath(scratch);
    const QString prefix = QDir(scratch).filePath(QStringLiteral("image"));
    QProcess extract;
    extract.start(QStringLiteral("pdfimages"), {QStringLiteral("-png"), pdf, prefix});
    if (!extract.waitForFinished(60000) || extract.exitCode() != 0)
        return {};
    QList<QImage> images;
    const QStringList files = QDir(scratch).entryList({QStringLiteral("image-*.png")}, QDir::Files, QDir::Name);
    for (const QString& file : files)
        images << QImage(QDir(scratch).filePath(file));
    return images;
}
