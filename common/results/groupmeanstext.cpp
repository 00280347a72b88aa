/*
 * Turns the means of a factor's levels into text in two separate ways. The window's table is built
 * first as rows of cells, and the clipboard text is joined from those same cells, so what is
 * copied matches what is shown. The printed lines start again from the numbers, because they are
 * set by character columns instead of cells. Both ways number the levels from 1 and format means
 * and deviations through meanText.
 */
#include "common/results/groupmeanstext.h"

#include "platform/basic.h"
#include "platform/formatnumber.h"

namespace {

// `text` appended so that it starts at character `column` (from 1), or one
// blank after the line when the line already reaches that far.
void placeAt(QString& line, int column, const QString& text)
{
    // A line that ends just before the column still gets the blank: with 21 characters and column
    // 22, the text starts at 23. An empty line gets none, so column 1 is possible.
    const qsizetype start = column - 1;
    if (line.size() < start)
        line += QString(start - line.size(), QLatin1Char(' '));
    else if (!line.isEmpty())
        line += QLatin1Char(' ');
    line += text;
}

QString meanText(double value)
{
    return FormatShortNumber(value, 2, false);
}

}  // namespace

QList<QStringList> GroupMeansTexts(const std::vector<GroupMeansLine>& groups, const QStringList& labels)
{
    QList<QStringList> texts{{QStringLiteral("Group"), QStringLiteral("n"), QStringLiteral("Mean "),
                              QStringLiteral("St. Dev.")}};
    for (size_t i = 0; i < groups.size(); ++i) {
        const int level = int(i) + 1;
        // The list counts from 0 and the levels from 1, hence level - 1 for the label.
        const QString name = labels.isEmpty() ? QLatin1Char(' ') + QString::number(level)
                                              : QStringLiteral("  ") + labels.value(level - 1);
        texts << QStringList{name, QString::number(groups[i].n), meanText(groups[i].mean), meanText(groups[i].sd)};
    }
    return texts;
}

QString GroupMeansClipboardText(const QList<QStringList>& texts, const QString& problemLabel)
{
    QString text;
    if (!problemLabel.isEmpty())
        text += problemLabel + QLatin1Char('\n');
    for (const QStringList& row : texts) {
        for (const QString& cell : row)
            text += cell + QLatin1Char('\t');
        text += QLatin1Char('\n');
    }
    return text;
}

QStringList GroupMeansPrintedLines(const std::vector<GroupMeansLine>& groups, const QStringList& labels)
{
    QString heading;
    placeAt(heading, 7, QStringLiteral("Group"));
    placeAt(heading, 23, QStringLiteral("n"));
    placeAt(heading, 35, QStringLiteral("Mean"));
    placeAt(heading, 47, QStringLiteral("St. Dev."));
    QStringList lines{heading};
    for (size_t i = 0; i < groups.size(); ++i) {
        const int level = int(i) + 1;
        QString line;
        if (labels.isEmpty())
            placeAt(line, 10, Str(level));
        else
            placeAt(line, 3, labels.value(level - 1));
        // Str puts a blank before a non-negative number, so the first digit falls in column 23,
        // under the "n" of the heading. A label of 19 or more characters pushes the count to the
        // right.
        placeAt(line, 22, Str(groups[i].n) + QLatin1Char(' '));
        placeAt(line, 35, meanText(groups[i].mean));
        placeAt(line, 48, meanText(groups[i].sd));
        lines << line;
    }
    return lines;
}
