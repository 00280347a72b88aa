/*
 * Turns the analysis results in the engine state into text for the table window and the clipboard.
 * ShownAnovaRow decides which cells of a row are filled, and both ShownAnovaTexts and
 * AnovaClipboardText go through it, so the two outputs agree on content and differ only in layout.
 * TableLegendOf likewise feeds both legends, which then choose names and column widths separately.
 * Most functions only read the state; FormatPolynomialTotal changes the results, so it has to run
 * before the texts are made.
 */
#include "programs/tesselin/anovatext.h"

#include "common/output/printlistings.h"
#include "platform/formatnumber.h"
#include "platform/basic.h"
#include "platform/basicerror.h"

#include <algorithm>

namespace tesselin {

namespace {

// Compared with the whole Source text of a row, so it must match the text in the grid exactly.
const QString kTransformationNote = QStringLiteral("** For above sources,");

// A negative count gives an empty text, so callers can subtract lengths without checking for names
// wider than their column.
QString blanks(qsizetype count)
{
    return QString(std::max<qsizetype>(count, 0), QLatin1Char(' '));
}

// `text` right-aligned in a field of `width`; a text too wide for its field
// keeps one blank before it, so that neighbouring fields never run together.
QString field(const QString& text, qsizetype width)
{
    // "12.50" in a field of 8 gets 3 blanks; an 11-character number in a field of 11 gets 1 and
    // runs one column over. An empty text still fills the whole width, which keeps later columns
    // in place.
    const qsizetype gap = width - text.size();
    return blanks(gap < 1 && !text.isEmpty() ? 1 : gap) + text;
}

// The legend's factors with the names they are listed by. The window lists
// the full names while the analysis uses one-letter names, else the names in
// use; the clipboard lists the full name wherever there is one.
QList<LegendFactor> listedFactors(const TableLegend& legend, bool windowNames)
{
    QList<LegendFactor> entries = legend.factors;
    for (LegendFactor& e : entries) {
        if (windowNames)
            e.name = legend.namesShortened ? e.fullName : e.name;
        else if (!e.fullName.isEmpty())
            e.name = e.fullName;
    }
    return entries;
}

// The width the names column is made for: the longest full name while the
// analysis uses one-letter names, else `shortWidth`; never narrower than the
// names listed, so that every level count still lines up.
qsizetype nameWidth(const TableLegend& legend, const QList<LegendFactor>& entries, qsizetype shortWidth)
{
    // With full names "Dose" and "Gender" behind one-letter names the width is 6, even if the
    // letters are what is listed. Without shortening, listed names "A" and "B" and a `shortWidth`
    // of 2 give 2.
    qsizetype width = 0;
    if (legend.namesShortened) {
        for (const LegendFactor& factor : legend.factors)
            width = std::max(width, factor.fullName.size());
    } else {
        width = shortWidth;
    }
    for (const LegendFactor& e : entries)
        width = std::max(width, e.name.size());
    return width;
}

QString notShownMark(const LegendFactor& e)
{
    return e.notShown ? QStringLiteral(" (not shown)") : QString();
}

QString clipboardRow(const ShownRow& row, qsizetype sourceWidth)
{
    // Source and df together fill sourceWidth + 2 characters, with df at the right edge. For a
    // width of 8, "Total" and "23" leave a gap of 8 - 5 - 2 + 2 = 3.
    QString gap = blanks(sourceWidth - row.source.size() - row.df.size() + 2);
    if (gap.isEmpty() && !row.df.isEmpty())
        gap = QStringLiteral(" ");
    QString line = QStringLiteral(" ") + row.source + gap + row.df + field(row.ss, 13);
    // The cells are nested: F and p are written only after an MS, so a row without MS ends at its
    // SS.
    if (row.hasMs) {
        line += field(row.ms, 11);
        if (row.hasF) {
            const bool small = row.f == QLatin1String("<1");
            // "<1" takes 4 + 2 = 6 characters instead of 8, and the p field is widened from 7 to
            // 9, so p ends at the same column either way.
            line += small ? blanks(4) + row.f : field(row.f, 8);
            line += field(row.p, 7 + (small ? 2 : 0));
        }
    }
    return line + QLatin1Char('\n');
}

}  // namespace

TableTextOptions TableOptionsFor(const EngineState& state, bool showSmallFs)
{
    TableTextOptions options;
    options.decimals = state.results.AnovaDecimals;
    options.showSmallFs = showSmallFs;
    options.kelvornActive = state.transform.KelvornActive;
    options.polynomialDegree = state.transform.PolynomialDegree;
    return options;
}

// The order of the cases matters: the polynomial rows and the transformation note must be caught
// before ListedAnovaRow formats the row as an ordinary source. What a case does not set stays at
// the ShownRow defaults.
ShownRow ShownAnovaRow(const AnovaGrid& table, int row, int rowCount, const TableTextOptions& options)
{
    ShownRow shown;
    shown.source = table.text(AnovaGrid::Source, row);
    shown.df = table.text(AnovaGrid::Df, row);
    const QString ss = table.text(AnovaGrid::SS, row);
    const QString ms = table.text(AnovaGrid::MS, row);
    // The polynomial rows are the last `polynomialDegree` rows of the table: with 10 rows and
    // degree 3, rows 8, 9 and 10. Their SS text is passed on as it stands in the grid, with no MS,
    // F or p.
    const bool polynomialRow = options.polynomialDegree > 0 && row > rowCount - options.polynomialDegree;
    if (polynomialRow) {
        shown.ss = ss;
        return shown;
    }
    if (options.kelvornActive && shown.source == kTransformationNote) {
        shown.ss = ss;
        shown.ms = ms;
        shown.hasMs = !ms.isEmpty();
        return shown;
    }
    // A row without SS is a text line of the table, so only its source and df are shown.
    if (ss.isEmpty())
        return shown;
    return ListedAnovaRow(table, row, ListingRules{options.decimals, kShownZeroSS, options.showSmallFs});
}

QStringList ShownAnovaHeader(const AnovaGrid& table)
{
    QStringList header;
    for (int c = AnovaGrid::Source; c <= AnovaGrid::P; ++c)
        header << table.text(c, 1) + (c >= AnovaGrid::SS ? QStringLiteral("  ") : QString());
    return header;
}

QList<QStringList> ShownAnovaTexts(const AnovaGrid& table, int rowCount, const TableTextOptions& options)
{
    QList<QStringList> texts{ShownAnovaHeader(table)};
    // Row 1 holds the headings, so the data starts at row 2; a row count of 1 gives the headings
    // alone.
    for (int row = 2; row <= rowCount; ++row) {
        const ShownRow shown = ShownAnovaRow(table, row, rowCount, options);
        texts << QStringList{shown.source, shown.df, shown.ss, shown.ms, shown.f, shown.p};
    }
    return texts;
}

// Rounds the SS of the closing "Total" row in the grid itself. With a polynomial in use that row
// is among those ShownAnovaRow passes on unformatted, so its text must already be at the table's
// decimals. Without a polynomial, or if the last row is not "Total", nothing changes.
void FormatPolynomialTotal(AnovaResults& results, int polynomialDegree)
{
    const int last = results.AnovaRowCount;
    if (polynomialDegree <= 0 || last < 2)
        return;
    AnovaGrid& t = results.AnovaTable;
    if (t.text(AnovaGrid::Source, last) != QLatin1String("Total"))
        return;
    const GridEntry ss = t.entry(AnovaGrid::SS, last);
    if (ss.text.isEmpty() || !ss.number)
        return;
    // The total keeps the number its new text shows, so that it is listed
    // and read as shown.
    const double shown = ShownNumber(ss);
    // Number and text are both made from the same value: at 2 decimals, 12.346 is stored as 12.35
    // and shown as such.
    t.setNumber(AnovaGrid::SS, last, RoundHalfUp(shown, results.AnovaDecimals),
                FormatNumber(shown, results.AnovaDecimals, false));
}

TableLegend TableLegendOf(const EngineState& state)
{
    const Design& d = state.design;
    const AnalysisSpec& a = state.analysis;
    // Replicates are marked as not shown only when the design has both a subjects and a replicates
    // factor and subjects serve as the error term.
    const bool markReplicates =
        IsFactor(a.SubjectsFactor) && IsFactor(a.ReplicatesFactor) && a.AnalysisMode == ErrorTerm::Subjects;
    TableLegend legend;
    for (int f = 1; f <= d.NumFactors; ++f) {
        LegendFactor factor;
        factor.name = d.FactorNames[size_t(f)];
        factor.fullName = d.FullFactorNames[size_t(f)];
        factor.levels = d.FactorLevels[size_t(f)];
        factor.errorFactor = f == a.ErrorFactor;
        factor.notShown = markReplicates && f == a.ReplicatesFactor;
        legend.factors.push_back(factor);
    }
    legend.namesShortened = d.NamesShortened;
    legend.nested = a.IsNested;
    const NestingState& n = state.nesting;
    // The nesting names are counted from 1, like the factors. value() gives an empty name for an
    // absent entry instead of failing.
    for (int l = 1; l <= n.NestingCount; ++l)
        legend.nestingStatements << n.NestedFactorNames.value(l) + QStringLiteral(" nested under ")
                + n.NestingFactorNames.value(l);
    return legend;
}

QStringList WindowLegendLines(const EngineState& state)
{
    const TableLegend legend = TableLegendOf(state);
    const QList<LegendFactor> entries = listedFactors(legend, true);
    const qsizetype w = nameWidth(legend, entries, 2);
    QStringList lines{QStringLiteral("  Factors")};
    for (const LegendFactor& e : entries) {
        const QString name = e.errorFactor ? QStringLiteral("(") + e.name + QStringLiteral(")") : e.name;
        // Puts each level count 2w + 8 characters into the line. With w = 6, "Dose" takes 2 + 4 +
        // 14 = 20; as the error factor "(Dose)" takes 2 + 6 + 12 = 20, the 2 making up for the
        // parentheses.
        const qsizetype run = (w + 6) + (w - e.name.size()) - (e.errorFactor ? 2 : 0);
        lines << QStringLiteral("  ") + name + blanks(run) + Str(e.levels) + notShownMark(e);
    }
    return lines;
}

QString AnovaClipboardText(const QString& heading, const EngineState& state,
                           const QStringList& nestingStatements, const TableTextOptions& options)
{
    const TableLegend legend = TableLegendOf(state);
    const QList<LegendFactor> entries = listedFactors(legend, false);
    const qsizetype w = nameWidth(legend, entries, 1);
    QString text = QStringLiteral("     ") + heading + QLatin1Char('\r');
    text += QStringLiteral("  Factors\n");
    for (const LegendFactor& e : entries) {
        QString line = QStringLiteral("  ") + (e.errorFactor ? QStringLiteral("(") : QStringLiteral(" "))
            + e.name + (e.errorFactor ? QStringLiteral(")") : QString());
        // Pads to w + 6 in all. With w = 4, " Dose" after the indent makes 7 characters and gets 3
        // blanks, "(Dose)" makes 8 and gets 2. Since no name is wider than w, at least 2 blanks
        // remain.
        line += blanks(w + 6 - line.size());
        text += line + Str(e.levels) + notShownMark(e) + QLatin1Char('\n');
    }
    // These are the caller's statements; the ones TableLegendOf put in the legend are not used
    // here.
    for (const QString& statement : nestingStatements)
        text += statement + QLatin1Char('\n');
    text += QStringLiteral("\n\r");

    const AnovaResults& r = state.results;
    const AnovaGrid& t = r.AnovaTable;
    qsizetype sourceWidth = 0;
    // The heading row is measured too, so short source names cannot make the column narrower than
    // its heading.
    for (int row = 1; row <= r.AnovaRowCount; ++row)
        sourceWidth = std::max(sourceWidth, t.text(AnovaGrid::Source, row).size());
    sourceWidth += 2;

    // The 6 stands for the length of a six-letter source heading. With a two-letter df heading, df
    // then ends at column sourceWidth + 3, where clipboardRow ends the df of each row that fits.
    text += QStringLiteral(" ") + t.text(AnovaGrid::Source, 1) + blanks(sourceWidth - 6)
        + t.text(AnovaGrid::Df, 1) + blanks(9) + t.text(AnovaGrid::SS, 1) + blanks(9)
        + t.text(AnovaGrid::MS, 1) + blanks(7) + t.text(AnovaGrid::F, 1) + blanks(7)
        + t.text(AnovaGrid::P, 1) + QLatin1Char('\n');
    for (int row = 2; row <= r.AnovaRowCount; ++row)
        text += clipboardRow(ShownAnovaRow(t, row, r.AnovaRowCount, options), sourceWidth);
    return text;
}

}  // namespace tesselin
