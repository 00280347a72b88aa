/*
 * Turns the cell means of a factor pair into finished strings and lays those strings out for the
 * clipboard or the printer. CellMeansTexts formats the numbers through CellMeanText; the two
 * layout functions receive only its kind of table, rows of strings, and do no arithmetic on means.
 * No state is kept between calls.
 */
#include "common/results/cellmeanstext.h"

#include "platform/basic.h"

#include <cmath>

namespace {

// The value with `decimals` decimals, the last one dropped when it is a zero:
// the number patterns "#######.0#" (decimals 2) and "#0.00#" (decimals 3).
QString withOptionalLastDecimal(double value, int decimals)
{
    QString text = FixedText(value, decimals);
    // Only one zero goes: 12 gives "12.00" and becomes "12.0", 0.5 gives "0.500" and becomes
    // "0.50".
    if (text.endsWith(QLatin1Char('0')))
        text.chop(1);
    return text;
}

QString marginal(double value)
{
    return QStringLiteral("(") + CellMeanText(value) + QStringLiteral(")");
}

QString rowText(const QStringList& row)
{
    QString text;
    for (const QString& cell : row)
        text += cell + QLatin1Char(' ');
    return text;
}

}  // namespace

QString CellMeanText(double value)
{
    // The unrounded size decides: 0.9996 still takes three decimals, rounds to "1.000" and is
    // shown as "1.00".
    return withOptionalLastDecimal(value, std::fabs(value) >= 1.0 ? 2 : 3);
}

QList<QStringList> CellMeansTexts(const CellArray& means, const QStringList& columnLabels,
                                  const QStringList& rowLabels, const std::optional<CellMarginals>& marginals)
{
    const int columns = means.levels(1);
    const int rows = means.levels(2);
    QList<QStringList> texts;
    QStringList heading{QString()};
    for (int j = 1; j <= columns; ++j)
        heading << columnLabels.value(j - 1);
    heading << QStringLiteral("Marginal");
    texts << heading;

    // Levels count from 1, so element 0 stays unused. The totals add unrounded means: 2 and 4 in a
    // column of two rows give 6 / 2, shown as "(3.0)".
    std::vector<double> columnTotals(size_t(columns) + 1, 0.0);
    for (int i = 1; i <= rows; ++i) {
        QStringList row{rowLabels.value(i - 1)};
        double total = 0.0;
        for (int j = 1; j <= columns; ++j) {
            const double mean = means.at({j, i});
            row << CellMeanText(mean);
            total += mean;
            columnTotals[size_t(j)] += mean;
        }
        // Given marginals are indexed from 0, and at() throws when they have fewer entries than
        // the table has rows.
        row << marginal(marginals ? marginals->rows.at(size_t(i - 1)) : total / columns);
        texts << row;
    }
    QStringList last{QStringLiteral("Marginal")};
    for (int j = 1; j <= columns; ++j)
        last << marginal(marginals ? marginals->columns.at(size_t(j - 1)) : columnTotals[size_t(j)] / rows);
    last << QString();
    texts << last;
    return texts;
}

QString CellMeansClipboardText(const QList<QStringList>& texts, const QString& problemLabel,
                               const QString& columnFactor, const QString& rowFactor)
{
    QString text;
    if (!problemLabel.isEmpty())
        text += problemLabel + QLatin1Char('\n');
    for (qsizetype r = 0; r < texts.size(); ++r) {
        if (r == 0)
            text += QLatin1Char(' ') + columnFactor + QLatin1Char(' ');
        else if (r == 1)
            text += rowFactor + QLatin1Char(' ');
        text += rowText(texts[r]) + QLatin1Char('\n');
    }
    return text;
}

QString CellMeansPrintedRow(const QStringList& row)
{
    QString line;
    for (qsizetype c = 0; c < row.size(); ++c) {
        // Slots start after 2, 13, 24 characters. Eleven characters in column 0 fill the line to
        // 13, so one blank is added and column 1 starts after 14.
        const qsizetype start = 2 + 11 * c;
        if (line.size() < start)
            line += QString(start - line.size(), QLatin1Char(' '));
        else if (c > 0)
            line += QLatin1Char(' ');
        line += row[c];
    }
    return line;
}
