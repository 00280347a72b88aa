/*
 * Turns coefficient sets into the rows of text a grid shows, one heading row and then one row per
 * set, with all number formatting passing through one helper that drops the zero before the
 * separator.
 */
#include "programs/lisketh/engine/coefficientgrid.h"

#include "platform/basic.h"

namespace lisketh {

namespace {

// FixedText without the zero before the separator.
QString withoutLeadingZero(double value, int decimals)
{
    QString text = FixedText(value, decimals);
    const qsizetype at = text.startsWith(QLatin1Char('-')) ? 1 : 0;
    // With -0.671, `at` is 1, so the zero goes and -.671 is left; 10.5 keeps its zero because only
    // the first digit is looked at.
    if (text.size() > at + 1 && text[at] == QLatin1Char('0') && !text[at + 1].isDigit())
        text.remove(at, 1);
    return text;
}

}  // namespace

QString ThreeDecimalText(double value)
{
    return withoutLeadingZero(value, 3);
}

QString OneDecimalText(double value)
{
    return withoutLeadingZero(value, 1);
}

std::vector<QStringList> CoefficientGridTexts(const CoefficientSets& sets, bool trends,
                                              const std::vector<double>& abscissas)
{
    // Without sets the abscissas give the column count, so a heading row still comes back.
    const size_t k = sets.empty() ? abscissas.size() : sets.front().size();
    QStringList heading{trends ? QStringLiteral("Deg.") : QStringLiteral("Comp.")};
    for (size_t i = 0; i < k; ++i)
        heading << (trends && i < abscissas.size() ? Str(abscissas[i]) : QString());
    std::vector<QStringList> rows{heading};
    for (size_t j = 0; j < sets.size(); ++j) {
        QStringList row{Str(int(j) + 1)};
        for (double c : sets[j])
            row << (trends ? ThreeDecimalText(c) : OneDecimalText(c));
        rows.push_back(row);
    }
    return rows;
}

}  // namespace lisketh
