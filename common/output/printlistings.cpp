#include "common/output/printlistings.h"

#include <limits>

#include "platform/basic.h"
#include "platform/basicerror.h"

#include <algorithm>

namespace {

// Blanks before a value so that it ends in its column. A text too long for
// its field keeps one blank before it, so that fields never run together.
int gapBefore(int fieldWidth, const QString& text)
{
    return std::max(1, fieldWidth - int(text.size()));
}

void writeProblemLabel(ListingWriter& page, const QString& label, int indent)
{
    if (label.isEmpty())
        return;
    page.spaces(indent);
    page.write(label);
    page.endLine();
    page.endLine();
}

void writeLegendLine(ListingWriter& page, const LegendFactor& factor, int nameWidth, bool levelsWithoutBlank)
{
    page.spaces(2);
    if (factor.errorFactor)
        page.write(QStringLiteral("("));
    else
        page.spaces(1);
    const QString& full = factor.fullName;
    if (!full.isEmpty()) {
        page.underline(true);
        page.write(full.left(1));
        page.underline(false);
        page.write(full.mid(1));
    } else {
        page.write(factor.name);
    }
    if (factor.errorFactor)
        page.write(QStringLiteral(")"));
    page.column(nameWidth + 7);
    page.write(levelsWithoutBlank ? QString::number(factor.levels) : Str(factor.levels));
    if (factor.notShown)
        page.write(QStringLiteral(" (not shown)"));
    page.endLine();
}

void writeLegend(ListingWriter& page, const TableLegend& legend, bool levelsWithoutBlank)
{
    page.spaces(2);
    page.write(QStringLiteral("Factors"));
    page.endLine();
    int nameWidth = 1;
    if (legend.namesShortened) {
        nameWidth = 0;
        for (const LegendFactor& factor : legend.factors)
            nameWidth = std::max(nameWidth, int(factor.fullName.size()));
    }
    for (const LegendFactor& factor : legend.factors)
        writeLegendLine(page, factor, nameWidth, levelsWithoutBlank);
    if (legend.nested) {
        for (const QString& statement : legend.nestingStatements) {
            page.spaces(1);
            page.write(statement);
            page.endLine();
        }
    }
    page.endLine();
}

// The headings follow one another by fixed gaps, which sets "MS", "F" and
// "  p" near their columns. A wider heading in the MS column (partial
// omega squared) with the F ratios after it would push "F" over the p
// values; then the last three headings end where their columns end
// (MS at W + 27, F at W + 35, p at W + 35 + the p field's width).
void writeHeadings(ListingWriter& page, const AnovaGrid& table, int w, bool ruled, int probabilityWidth)
{
    const QString ms = table.text(AnovaGrid::MS, 1);
    const QString f = table.text(AnovaGrid::F, 1);
    const QString p = table.text(AnovaGrid::P, 1);
    const bool wideBeforeF = ms.size() > 2 && f == QLatin1String("F");
    page.underline(ruled);
    page.spaces(1);
    page.write(table.text(AnovaGrid::Source, 1));
    page.spaces(w - 6);
    page.write(table.text(AnovaGrid::Df, 1));
    page.spaces(9);
    const QString ss = table.text(AnovaGrid::SS, 1);
    page.write(ss);
    if (wideBeforeF) {
        // SS's heading ends in column W + 12 + its length.
        page.spaces(std::max(1, 15 - int(ss.size()) - int(ms.size())));
        page.write(ms);
        page.spaces(std::max(1, 8 - int(f.size())));
        page.write(f);
        page.spaces(std::max(1, probabilityWidth - int(p.size())));
        page.write(p);
    } else {
        page.spaces(9);
        page.write(ms);
        page.spaces(7);
        page.write(f);
        page.spaces(7);
        page.write(p);
    }
    page.endLine();
    page.underline(false);
}

// F and p of a row that has them: F at two decimals, or "<1" below 1 (the
// p then gets two more blanks so that it ends in its column).
// A value below 1 under another heading (a power) is set in a field of 14
// with two more blanks before its p, as "<1" is.
void writeFAndP(ListingWriter& page, const ListedRow& r, int probabilityWidth)
{
    const bool small = r.f == QLatin1String("<1");
    const bool belowOne = small || r.fBelowOneAsShown;
    page.spaces(small ? 4 : gapBefore(r.fBelowOneAsShown ? 14 : 8, r.f));
    page.write(r.f);
    page.spaces(gapBefore(probabilityWidth, r.p) + (belowOne ? 2 : 0));
    page.write(r.p);
}

void writeRow(ListingWriter& page, const AnovaListing& t, int row, int w)
{
    const ListedRow r = ListedAnovaRow(t.AnovaTable, row, ListingRulesOf(t));
    const bool underlined = row == t.AnovaRowCount - 1 && t.look == AnovaListing::Look::LegendAndRules;
    page.spaces(1);
    if (underlined)
        page.underline(true);
    page.write(r.source);
    page.spaces(std::max(1, w - int(r.source.size()) - int(r.df.size()) + 2));
    page.write(r.df);
    page.spaces(gapBefore(13, r.ss));
    page.write(r.ss);
    if (underlined)
        page.underline(false);
    if (r.hasMs) {
        page.spaces(gapBefore(11, r.ms));
        page.write(r.ms);
        if (r.hasF)
            writeFAndP(page, r, t.ProbabilityWidth);
    }
    page.endLine();
}

}  // namespace

ListingRules ListingRulesOf(const AnovaListing& listing)
{
    ListingRules rules{listing.AnovaDecimals, listing.ZeroBelow};
    rules.effectSizeColumns = listing.EffectSizeColumns;
    rules.fractions = listing.Fractions;
    rules.numbers = listing.Numbers;
    return rules;
}

void WriteDataListing(ListingWriter& page, const DataListing& listing)
{
    writeProblemLabel(page, listing.ProblemLabel, 3);
    page.write(listing.DataTransformed ? QStringLiteral("   Transformed Data")
                                       : QStringLiteral("   Raw Data"));
    page.endLine();
    page.endLine();
    const int scoreColumn = 2 * listing.NumFactors;
    for (int r = 0; r < listing.NumScores; ++r) {
        const QStringList row = listing.gridTexts.value(r);
        for (int c = 0; c < scoreColumn; ++c) {
            const bool level = c % 2 == 1;
            page.italic(level);
            page.write(row.value(c));
            if (level)
                page.spaces(1);
        }
        page.italic(false);
        page.spaces(2);
        page.write(row.value(scoreColumn));
        page.endLine();
    }
}

void WriteGridListing(ListingWriter& page, const QString& ProblemLabel, const QList<QStringList>& gridTexts)
{
    writeProblemLabel(page, ProblemLabel, 3);
    page.endLine();
    for (const QStringList& row : gridTexts) {
        for (int c = 0; c < row.size(); ++c) {
            page.italic(c % 2 == 1);
            page.write(row[c] + QLatin1Char(' '));
        }
        page.italic(false);
        page.endLine();
    }
}

void WriteAnovaListing(ListingWriter& page, const AnovaListing& listing, int& SourceColumnWidth)
{
    const AnovaGrid& table = listing.AnovaTable;
    writeProblemLabel(page, listing.ProblemLabel, 5);
    SourceColumnWidth = int(table.text(AnovaGrid::Source, 1).size());
    const bool plain = listing.look == AnovaListing::Look::Plain;
    if (!plain)
        writeLegend(page, listing.legend, listing.LevelsWithoutBlank);
    for (int r = 1; r <= listing.AnovaRowCount; ++r)
        SourceColumnWidth = std::max(SourceColumnWidth, int(table.text(AnovaGrid::Source, r).size()));
    SourceColumnWidth += 2;
    const int w = SourceColumnWidth;
    writeHeadings(page, table, w, !plain, listing.ProbabilityWidth);
    for (int r = 2; r <= listing.AnovaRowCount; ++r)
        writeRow(page, listing, r, w);
}

AnovaListing PlainAnovaListing(const QString& ProblemLabel, const AnovaGrid& table, int rowCount, int decimals)
{
    AnovaListing listing;
    listing.ProblemLabel = ProblemLabel;
    listing.AnovaTable = table;
    listing.AnovaRowCount = rowCount;
    listing.AnovaDecimals = decimals;
    listing.Fractions = FractionForm::NoLeadingZero;
    listing.Numbers = NumberForm::SevenDigits;
    listing.look = AnovaListing::Look::Plain;
    listing.ZeroBelow = std::numeric_limits<double>::min();
    return listing;
}
