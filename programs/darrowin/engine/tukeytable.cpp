#include "programs/darrowin/engine/tukeytable.h"

#include "common/stats/studentizedrange.h"

#include "platform/basic.h"
#include "platform/basicerror.h"
#include "platform/formatnumber.h"

#include <algorithm>
#include <cmath>
#include <utility>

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

// The two parts of every pair label that depend on a group, and the width
// the first column of the Word table is given: one more than a label built
// from names once that label is longer than the width so far, walking the
// pairs in the table's order.
void setLabelParts(const TukeyInput& input, TukeyTable& t)
{
    const size_t k = input.means.size();
    t.firstParts.reserve(k);
    t.secondParts.reserve(k);
    if (!input.useGroupLabels) {
        for (size_t i = 0; i < k; ++i) {
            t.firstParts.push_back(Str(int(i + 1)));
            t.secondParts.push_back(t.firstParts.back());
        }
        t.separator = QStringLiteral(" vs");
        return;
    }
    for (const QString& name : input.names) {
        t.firstParts.push_back(QLatin1Char(' ') + name);
        t.secondParts.push_back(name);
    }
    t.separator = QStringLiteral(" vs ");
    const qsizetype between = t.separator.size();
    for (size_t i = 0; i + 1 < k; ++i) {
        for (size_t j = i + 1; j < k; ++j) {
            const qsizetype length = t.firstParts[i].size() + between + t.secondParts[j].size();
            if (length > t.pairLabelWidth)
                t.pairLabelWidth = int(length) + 1;
        }
    }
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
            const double ni = input.sizes[size_t(i)];
            const double nj = input.sizes[size_t(j)];
            const double difference = input.means[size_t(i)] - input.means[size_t(j)];
            row.f = difference * difference * ni * nj / ((ni + nj) * input.msWithin);
            row.value = std::sqrt(2.0 * row.f);
            row.mark = markOf(row.f, bound05, bound01);
            t.anyAt01 = t.anyAt01 || row.mark == TukeyMark::At01;
            t.anyAt05Only = t.anyAt05Only || row.mark == TukeyMark::At05;
            t.rows.push_back(row);
        }
    }
}

// Values are written with 2 decimals until one falls below .01, and from
// that row on with 3.
void setDecimals(TukeyTable& t)
{
    t.firstThreeDecimalRow = t.rows.size();
    for (size_t r = 0; r < t.rows.size(); ++r) {
        if (t.rows[r].value < 0.01) {
            t.firstThreeDecimalRow = r;
            t.tableDecimals = 3;
            break;
        }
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
    setLabelParts(input, t);
    fillPairs(input, t);
    setDecimals(t);
    return t;
}

QString TukeyTable::pairLabel(size_t row) const
{
    const TukeyRow& pair = rows[row];
    return firstParts[size_t(pair.first - 1)] + separator + secondParts[size_t(pair.second - 1)];
}

QString TukeyTable::valueText(size_t row) const
{
    const TukeyRow& pair = rows[row];
    return FormatShortNumber(pair.value, row >= firstThreeDecimalRow ? 3 : 2, false) + suffix(*this, pair.mark);
}

// A value's text cannot be told from its size alone: a text of three
// decimals keeps at most seven significant digits and drops the zeros they
// end in ("43301", "123456.8", "13.5"), so every text is made once.
std::vector<QString> TukeyTable::valueTextForms() const
{
    std::vector<QString> forms;
    for (size_t r = 0; r < rows.size(); ++r) {
        QString form = valueText(r);
        for (QChar& ch : form)
            if (ch.isDigit())
                ch = QLatin1Char('0');
        if (std::find(forms.begin(), forms.end(), form) == forms.end())
            forms.push_back(std::move(form));
    }
    return forms;
}

QString TukeyHeader(int column)
{
    return column == 0 ? QStringLiteral("Comparison") : QStringLiteral("Sqrt(2F)");
}

}  // namespace darrowin
