#include "programs/darrowin/engine/tukeytable.h"

#include "common/stats/studentizedrange.h"

#include "platform/basic.h"
#include "platform/basicerror.h"
#include "platform/formatnumber.h"

#include <cmath>

namespace darrowin {

namespace {

// "Invalid procedure call or argument".
constexpr int kInvalidArgument = 5;

void checkInput(const TukeyInput& input)
{
    const size_t k = input.means.size();
    if (k < 2 || input.sizes.size() != k || (input.useGroupLabels && input.names.size() != k))
        throw BasicError(kInvalidArgument);
    if (!(input.msWithin > 0.0) || !std::isfinite(input.msWithin))
        throw BasicError(BasicError::DivisionByZero);
}

QString pairLabel(const TukeyInput& input, int i, int j, int& labelWidth)
{
    if (!input.useGroupLabels)
        return Str(i + 1) + QStringLiteral(" vs") + Str(j + 1);
    const QString label = QLatin1Char(' ') + input.names[size_t(i)] + QStringLiteral(" vs ") + input.names[size_t(j)];
    if (label.size() > labelWidth)
        labelWidth = int(label.size()) + 1;
    return label;
}

TukeyMark markOf(double f, double bound05, double bound01)
{
    if (f > bound01)
        return TukeyMark::At01;
    if (f > bound05)
        return TukeyMark::At05;
    return TukeyMark::None;
}

// The mark after each value; every suffix of one table has the same width.
QString suffix(const TukeyTable& t, TukeyMark mark)
{
    if (t.anyAt01)
        return mark == TukeyMark::At01 ? QStringLiteral(" **")
            : mark == TukeyMark::At05  ? QStringLiteral(" * ")
                                       : QStringLiteral("   ");
    if (t.anyAt05Only)
        return mark == TukeyMark::At05 ? QStringLiteral(" *") : QStringLiteral("  ");
    return {};
}

void fillPairs(const TukeyInput& input, TukeyTable& t)
{
    const int k = int(input.means.size());
    const double bound05 = t.q05 * t.q05 / 2.0;
    const double bound01 = t.q01 * t.q01 / 2.0;
    t.rows.reserve(size_t(k) * size_t(k - 1) / 2);
    for (int i = 0; i + 1 < k; ++i) {
        for (int j = i + 1; j < k; ++j) {
            TukeyRow row;
            row.first = i + 1;
            row.second = j + 1;
            row.label = pairLabel(input, i, j, t.pairLabelWidth);
            const double ni = input.sizes[size_t(i)];
            const double nj = input.sizes[size_t(j)];
            const double difference = input.means[size_t(i)] - input.means[size_t(j)];
            row.f = difference * difference * ni * nj / ((ni + nj) * input.msWithin);
            row.mark = markOf(row.f, bound05, bound01);
            t.anyAt01 = t.anyAt01 || row.mark == TukeyMark::At01;
            t.anyAt05Only = t.anyAt05Only || row.mark == TukeyMark::At05;
            t.rows.push_back(row);
        }
    }
}

void writeTexts(TukeyTable& t)
{
    for (TukeyRow& row : t.rows) {
        row.value = std::sqrt(2.0 * row.f);
        if (row.value < 0.01)
            t.tableDecimals = 3;
        row.text = FormatShortNumber(row.value, t.tableDecimals, false) + suffix(t, row.mark);
    }
    if (t.anyAt05Only)
        t.footnotes.push_back(QStringLiteral(" * Significant at .05 level"));
    if (t.anyAt01)
        t.footnotes.push_back(QStringLiteral("** Significant at .01 level"));
}

}  // namespace

TukeyInput TukeyInputOf(const GroupStatistics& stats, const OneWayAnova& anova)
{
    TukeyInput input;
    input.means = stats.means;
    input.sizes = stats.sizes;
    input.msWithin = anova.msWithin;
    input.dfWithin = anova.dfWithin;
    return input;
}

TukeyTable ComputeTukeyTable(const TukeyInput& input)
{
    checkInput(input);
    TukeyTable t;
    stats::RangeFault fault = stats::RangeFault::None;
    const double groups = double(input.means.size());
    const stats::RangeQuantiles points = stats::StudentizedRangeQuantiles(0.95, 0.99, input.dfWithin, groups, fault);
    t.q05 = points.first;
    t.q01 = points.second;
    fillPairs(input, t);
    writeTexts(t);
    return t;
}

QString TukeyHeader(int column)
{
    return column == 0 ? QStringLiteral("Comparison") : QStringLiteral("Sqrt(2F)");
}

}  // namespace darrowin
