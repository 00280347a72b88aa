/*
 * Turns the chosen options into the finished texts of the table. ProbabilityTableTexts puts the
 * headings, the fixed rows, a blank row and possibly one specific row in order, and rowOf fills
 * each row of numbers.
 */
#include "programs/orvandel/engine/probabilitytable.h"

#include "platform/formatnumber.h"
#include "programs/orvandel/engine/familywiseerror.h"

namespace orvandel {

namespace {

constexpr double kLevels[] = {0.05, 0.01};

// The row of `tests`: its number text, an empty caption cell, and the
// probabilities at .05, .01 and the further level.
QStringList rowOf(double tests, const QString& testsText, const TableOptions& options)
{
    QStringList row{testsText, QString()};
    for (double level : kLevels)
        row << ProbabilityText(level, tests);
    // Without a further level the cell is an empty text, so the row still has five columns.
    row << (options.ExtraAlphaSet ? ProbabilityText(double(options.ExtraAlpha), tests) : QString());
    return row;
}

}  // namespace

bool ShowsSpecificRow(const TableOptions& options)
{
    // Exactly 32 gets no extra row, since the fixed rows already hold it; 32.5 does.
    return options.SpecificKSet && options.SpecificK > float(kLastFixedTests);
}

QString NumberText(double value)
{
    // The blank takes the place of a minus sign: 2 gives " 2" and -2 gives "-2".
    const QString text = SingleGeneralText(value);
    return text.startsWith(QLatin1Char('-')) ? text : QLatin1Char(' ') + text;
}

QString ProbabilityText(double alpha, double tests)
{
    return FormatDecimals(FamilywiseErrorProbability(alpha, tests), 3);
}

QList<QStringList> ProbabilityTableTexts(const TableOptions& options)
{
    QList<QStringList> rows;
    rows << QStringList{QStringLiteral("Number of tests"), QStringLiteral("Sig. Level"), QStringLiteral(" .05"),
                        QStringLiteral(" .01"),
                        options.ExtraAlphaSet ? NumberText(double(options.ExtraAlpha)) : QString()};
    for (int tests = 2; tests <= kLastFixedTests; ++tests)
        rows << rowOf(tests, NumberText(tests), options);
    rows << QStringList(kTableColumns);
    if (ShowsSpecificRow(options))
        rows << rowOf(double(options.SpecificK), NumberText(double(options.SpecificK)), options);
    return rows;
}

}  // namespace orvandel
