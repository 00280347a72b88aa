/*
 * Turns the cells of one table row into the texts to list. ListedAnovaRow has formattedRow build
 * the fields in the order SS, MS, F and p, stopping at the first of MS or F that is empty, and
 * then drops leading zeros if the rules ask for it. Numbers come from ShownNumber, so they are
 * rounded from what the table shows, and cells without a number pass their text through.
 */
#include "common/problem/listedrows.h"

#include "platform/formatnumber.h"

namespace {

const QString kVarianceProportion = QStringLiteral("Var. Prop.");

// A cell that shows a number: a text with the number kept beside it.
bool showsNumber(const GridEntry& entry)
{
    return !entry.text.isEmpty() && entry.number.has_value();
}

QString numberIn(NumberForm form, double value, int decimals, bool isP)
{
    return form == NumberForm::SevenDigits ? FormatShortNumber(value, decimals, isP)
                                           : FormatNumber(value, decimals, isP);
}

QString notZeroIn(NumberForm form, double value, int decimals)
{
    return form == NumberForm::SevenDigits ? FormatShortNumberNotZero(value, decimals)
                                           : FormatNumberNotZero(value, decimals);
}

}  // namespace

QString ListedSumOfSquares(const QString& source, const GridEntry& ss, int decimals, double zeroBelow,
                           NumberForm form)
{
    if (source == kVarianceProportion || !showsNumber(ss))
        return ss.text;
    const double value = ShownNumber(ss);
    // With zeroBelow at 1e-7, an SS of 5e-8 becomes "0"; so does a negative one.
    return value < zeroBelow ? QStringLiteral("0") : notZeroIn(form, value, decimals);
}

QString ListedMeanSquare(const QString& source, const GridEntry& ss, const GridEntry& ms, int decimals,
                         double zeroBelow, NumberForm form)
{
    // The SS is listed as a number above 0 when it is at least zeroBelow
    // (FormatNumberNotZero never writes a positive value as zero), or, for
    // the proportion of variance listed as it stands, above 0.
    const bool ssAboveZero = showsNumber(ss)
        && (source == kVarianceProportion ? ShownNumber(ss) > 0.0 : ShownNumber(ss) >= zeroBelow);
    // Repeating the SS text keeps the two columns in step: beside an SS listed as "0" the MS is
    // "0" too, however large its own number.
    if (!ssAboveZero)
        return ListedSumOfSquares(source, ss, decimals, zeroBelow, form);
    return showsNumber(ms) ? notZeroIn(form, ShownNumber(ms), decimals) : ms.text;
}

QString ListedFRatio(const GridEntry& f, bool showSmallFs, NumberForm form)
{
    if (!showsNumber(f))
        return f.text;
    const double value = ShownNumber(f);
    // The test uses the value before it is cut to two decimals, so 0.996 gives "<1" and not
    // "1.00".
    return value >= 1.0 || showSmallFs ? numberIn(form, value, 2, true) : QStringLiteral("<1");
}

QString ListedProbability(const GridEntry& p, NumberForm form)
{
    return showsNumber(p) ? numberIn(form, ShownNumber(p), 3, true) : p.text;
}

namespace {

ListedRow formattedRow(const AnovaGrid& table, int row, const ListingRules& rules)
{
    ListedRow listed;
    listed.source = table.text(AnovaGrid::Source, row);
    listed.df = table.text(AnovaGrid::Df, row);
    const GridEntry ss = table.entry(AnovaGrid::SS, row);
    listed.ss = ListedSumOfSquares(listed.source, ss, rules.decimals, rules.zeroBelow, rules.numbers);
    const GridEntry ms = table.entry(AnovaGrid::MS, row);
    // An empty MS ends the row here, leaving F and p empty and hasMs and hasF false, even if the
    // table has text in those columns.
    if (ms.text.isEmpty())
        return listed;
    listed.hasMs = true;
    listed.ms = rules.effectSizeColumns ? ms.text
                                        : ListedMeanSquare(listed.source, ss, ms, rules.decimals,
                                                           rules.zeroBelow, rules.numbers);
    const GridEntry f = table.entry(AnovaGrid::F, row);
    if (f.text.isEmpty())
        return listed;
    listed.hasF = true;
    // Row 1 is the header, so its F column tells whether the values are F ratios or something
    // else; under the heading "F" the usual F rules hold even in an effect size table.
    const bool fAsShown = rules.effectSizeColumns && table.text(AnovaGrid::F, 1).trimmed() != QLatin1String("F");
    listed.f = fAsShown ? f.text : ListedFRatio(f, rules.showSmallFs, rules.numbers);
    listed.fBelowOneAsShown = fAsShown && f.number && *f.number < 1.0;
    listed.p = ListedProbability(table.entry(AnovaGrid::P, row), rules.numbers);
    return listed;
}

}  // namespace

QString InFractionForm(const QString& text, FractionForm form)
{
    if (form == FractionForm::LeadingZero)
        return text;
    // A minus sign moves the test one place on: in "-0.035" the zero at 1 is followed by a
    // non-digit, which leaves "-" and ".035". A lone "0" is too short to match and stays, as do
    // "10.5" and "<.001".
    const qsizetype at = text.startsWith(QLatin1Char('-')) ? 1 : 0;
    if (text.size() > at + 1 && text[at] == QLatin1Char('0') && !text[at + 1].isDigit())
        return text.left(at) + text.mid(at + 1);
    return text;
}

ListedRow ListedAnovaRow(const AnovaGrid& table, int row, const ListingRules& rules)
{
    ListedRow listed = formattedRow(table, row, rules);
    if (rules.fractions == FractionForm::LeadingZero)
        return listed;
    // Done last, so that it also reaches texts listed as they stand, such as effect sizes; source
    // and df are left alone.
    for (QString* text : {&listed.ss, &listed.ms, &listed.f, &listed.p})
        *text = InFractionForm(*text, rules.fractions);
    return listed;
}

