#pragma once
// How large the texts of a chart come out on paper and in a document: the
// words of a printed page with their heights as pdftotext measures them,
// and the lettering of a pasted picture through the scale it is shown at.

#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <optional>

namespace textsizes {

// A word of a PDF page with its height in points (the height of its line
// of type, which grows with the font's size).
struct PrintedWord {
    QString text;
    double height = 0;
};

// Every word pdftotext finds on the PDF's pages, with its height; empty
// when the PDF cannot be read.
inline QList<PrintedWord> PrintedWords(const QString& pdf)
{
    QProcess bbox;
    bbox.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    if (!bbox.waitForFinished(60000) || bbox.exitCode() != 0)
        return {};
    static const QRegularExpression word(QStringLiteral(
        R"re(<word xMin="([0-9.]+)" yMin="([0-9.]+)" xMax="([0-9.]+)" yMax="([0-9.]+)">([^<]*)</word>)re"));
    QList<PrintedWord> words;
    const QString page = QString::fromUtf8(bbox.readAllStandardOutput());
    for (auto it = word.globalMatch(page); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        words.push_back({m.captured(5), m.captured(4).toDouble() - m.captured(2).toDouble()});
    }
    return words;
}

// The smallest word of `words` and its height.
inline std::optional<PrintedWord> SmallestWord(const QList<PrintedWord>& words)
{
    if (words.isEmpty())
        return std::nullopt;
    return *std::min_element(words.begin(), words.end(),
                             [](const PrintedWord& a, const PrintedWord& b) { return a.height < b.height; });
}

// The height in pixels of the topmost line of lettering in a chart's
// picture: the first run of rows, from the top, that hold dark pixels
// (the chart's title). 0 when the picture holds nothing dark.
inline int TopLetteringHeight(const QImage& picture)
{
    const QImage rgb = picture.convertToFormat(QImage::Format_RGB32);
    const auto inked = [&](int y) {
        for (int x = 0; x < rgb.width(); ++x)
            if (qGray(rgb.pixel(x, y)) < 128)
                return true;
        return false;
    };
    int top = 0;
    while (top < rgb.height() && !inked(top))
        ++top;
    int bottom = top;
    while (bottom < rgb.height() && inked(bottom))
        ++bottom;
    return bottom - top;
}

// The resolution, in pixels to the inch, at which the PDF shows its first
// picture, as pdfimages lists it; 0 when it cannot be read.
inline double FirstPictureResolution(const QString& pdf)
{
    QProcess list;
    list.start(QStringLiteral("pdfimages"), {QStringLiteral("-list"), pdf});
    if (!list.waitForFinished(60000) || list.exitCode() != 0)
        return 0;
    const QStringList lines =
        QString::fromUtf8(list.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // Two heading lines, then one line a picture: its 13th column is x-ppi.
    if (lines.size() < 3)
        return 0;
    const QStringList columns = lines[2].split(QLatin1Char(' '), Qt::SkipEmptyParts);
    return columns.size() > 12 ? columns[12].toDouble() : 0;
}

}  // namespace textsizes
