/*
 * Builds the ANOVA table as one string, padded with blanks so that its columns line up in a
 * fixed-pitch font. AnovaClipboardListing puts the legend first, then measures the widest source
 * and hands that width to rowText, which places the later columns by their right edges. The cell
 * texts come ready from ListedAnovaRow; only spacing is added here.
 */
#include "common/output/anovaclipboard.h"

#include "platform/basic.h"

#include <algorithm>

namespace {

const QChar kCr(13);
const QChar kLf(10);

// A negative count gives no blanks, so an overlong text pushes the rest of its line to the right
// and nothing is cut.
QString blanks(qsizetype count)
{
    return QString(std::max<qsizetype>(0, count), QLatin1Char(' '));
}

QString legendText(const TableLegend& legend)
{
    qsizetype w = 1;
    if (legend.namesShortened) {
        w = 0;
        for (const LegendFactor& factor : legend.factors)
            w = std::max(w, factor.fullName.size());
    }
    QString text = QStringLiteral("  Factors") + kLf;
    for (const LegendFactor& factor : legend.factors) {
        const bool designated = factor.errorFactor;
        const QString name = factor.fullName.isEmpty() ? factor.name : factor.fullName;
        text += QStringLiteral("  ") + (designated ? QStringLiteral("(") : QStringLiteral(" ")) + name;
        // The closing parenthesis takes the place of one blank, so 7 here and 8 otherwise start
        // the level counts in the same column.
        text += designated ? QStringLiteral(")") + blanks(w - name.size() + 7) : blanks(w - name.size() + 8);
        text += Str(factor.levels) + kLf;
    }
    if (legend.nested) {
        for (const QString& statement : legend.nestingStatements)
            text += statement + kLf;
    }
    return text + kLf + kCr;
}

QString rowText(const ListedRow& r, qsizetype w)
{
    // The lengths cancel out: with w = 10, df ends in column 13 whatever the source, and SS 13
    // further on, in 26.
    QString line = QStringLiteral(" ") + r.source + blanks(w - r.source.size() - r.df.size() + 2) + r.df;
    line += blanks(13 - r.ss.size()) + r.ss;
    if (!r.hasMs)
        return line + kLf;
    line += blanks(11 - r.ms.size()) + r.ms;
    if (!r.hasF)
        return line + kLf;
    const bool small = r.f == QLatin1String("<1");
    if (small)
        line += blanks(4) + r.f;
    else
        line += blanks((r.fBelowOneAsShown ? 14 : 8) - r.f.size()) + r.f;
    // "<1" ends two columns before an ordinary F, and the 2 makes up for it: p ends in w + 42
    // after both, but in w + 50 after a power below 1.
    line += blanks(7 - r.p.size() + (small || r.fBelowOneAsShown ? 2 : 0)) + r.p;
    return line + kLf;
}

}  // namespace

QString HaysOmegaHeading()
{
    return QStringLiteral("Omega") + QChar(178);
}

QString AnovaClipboardListing(const QString& heading, const AnovaListing& listing)
{
    const AnovaGrid& t = listing.AnovaTable;
    QString text = QStringLiteral("     ") + heading + kCr + legendText(listing.legend);
    qsizetype w = 0;
    for (int row = 1; row <= listing.AnovaRowCount; ++row)
        w = std::max(w, t.text(AnovaGrid::Source, row).size());
    w += 2;
    const bool hays = t.text(AnovaGrid::MS, 1) == HaysOmegaHeading();
    // Counts the source heading as 6 characters and the df heading as 2: 1 + 6 + (w - 6) + 2 = w +
    // 3, where rowText ends df.
    text += QStringLiteral(" ") + t.text(AnovaGrid::Source, 1) + blanks(w - 6) + t.text(AnovaGrid::Df, 1) + blanks(9)
        + t.text(AnovaGrid::SS, 1) + blanks(hays ? 6 : 9) + t.text(AnovaGrid::MS, 1) + blanks(7)
        + t.text(AnovaGrid::F, 1) + blanks(7) + t.text(AnovaGrid::P, 1) + kLf;
    const ListingRules rules = ListingRulesOf(listing);
    for (int row = 2; row <= listing.AnovaRowCount; ++row)
        text += rowText(ListedAnovaRow(t, row, rules), w);
    return text;
}
