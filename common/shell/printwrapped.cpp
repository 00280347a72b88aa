#include "common/shell/printwrapped.h"

#include "platform/printer.h"

#include <QRegularExpression>

#include <cmath>

QStringList WrappedLines(const QString& text, qsizetype n, double pageWidthTwips,
                         double zeroWidthTwips)
{
    const QString block = text.left(n);
    const long long width = std::llround(0.9 * pageWidthTwips);
    const long long zero = std::llround(zeroWidthTwips);
    const auto fits = [&](qsizetype length) { return length * zero <= width; };

    static const QRegularExpression lineEnd(QStringLiteral("\r\n|\r|\n"));
    const QStringList lines = block.split(lineEnd);
    if (lines.size() == 1 && fits(block.size()))
        return lines;

    // The longest piece that stays narrower than the limit, at least one
    // character.
    const qsizetype piece = zero > 0 ? std::max<qsizetype>(1, (width - 1) / zero) : block.size();
    QStringList printed;
    for (QString line : lines) {
        const bool empty = line.isEmpty();
        while (!line.isEmpty() && !fits(line.size())) {
            printed << line.left(piece);
            line = line.mid(piece);
        }
        // An empty line prints as an empty line; the rest of a broken line
        // prints only when something is left of it.
        if (!line.isEmpty() || empty)
            printed << line;
    }
    return printed;
}

void PrintWrapped(const QString& text, qsizetype n)
{
    PrinterDevice& device = printer();
    const QStringList lines =
        WrappedLines(text, n, device.Width(), device.TextWidth(QStringLiteral("0")));
    for (const QString& line : lines) {
        device.CurrentX = 0;
        device.Print(line);
    }
}
