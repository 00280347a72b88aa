/*
 * Turns one ShownResult into the text for the window, the clipboard, the printer and Word. Helpers
 * build the single lines, so that the forms share their wording and decimals and differ only in
 * indents, empty lines and line breaks. The printed page is made from the window's lines and finds
 * one of them by its position, which ties it to their order.
 */
#include "programs/hollendt/resulttext.h"

#include "platform/formatnumber.h"

namespace hollendt {

namespace {

const QString kHeading = QStringLiteral("Results of Schumann and Bradley Test");
const QString kBLabel = QStringLiteral("   B = ");
const QString kOneTailed = QStringLiteral("  The critical value of W for a one-tailed test is : ");
const QString kTwoTailed = QStringLiteral("  The critical value of W for a two-tailed test is : ");
const QString kIfGreater = QStringLiteral("   If the observed W is greater than the critical value, ");
const QString kSignificantly = QStringLiteral("significantly larger at the .05 level.");

// With A = 2 and B = 10 this gives "  A = 2.000   B = 10.00"; the three blanks before B are part
// of kBLabel.
QString parametersLine(const TestResult& r)
{
    return ParameterALabel(r) + FormatDecimals(r.parameterA, 3) + kBLabel + FormatDecimals(r.parameterB, 2);
}

QString oneTailedLine(const TestResult& r)
{
    return kOneTailed + FormatDecimals(r.criticalWOneTailed, 3);
}

QString twoTailedLine(const TestResult& r)
{
    return kTwoTailed + FormatDecimals(r.criticalWTwoTailed, 3);
}

QString observedLine(const TestResult& r, int blanks)
{
    return QString(blanks, QLatin1Char(' ')) + QStringLiteral("OBSERVED W = ") + FormatDecimals(r.observedW, 3);
}

// TestResult does not record the kind of pair, so the callers pass it from ShownResult.
QString thenLargerLine(PairType pairType)
{
    return pairType == PairType::RSquared ? QStringLiteral("     then the larger multiple correlation is")
                                          : QStringLiteral("     then the larger F-Ratio is");
}

QStringList resultLines(const ShownResult& shown, int emptyLinesBeforeOneTailed)
{
    const TestResult& r = shown.result;
    QStringList lines{QString(), parametersLine(r), QString(), observedLine(r, 6)};
    // Four lines stand before these empty ones and eight after: 2 make 14 lines, 1 makes 13. The
    // observed W stays at index 3 either way.
    for (int i = 0; i < emptyLinesBeforeOneTailed; ++i)
        lines << QString();
    lines << oneTailedLine(r) << QString() << twoTailedLine(r) << QString() << QString() << kIfGreater
          << thenLargerLine(shown.pairType) << QStringLiteral("     ") + kSignificantly;
    return lines;
}

}  // namespace

QStringList WindowResultLines(const ShownResult& shown)
{
    return resultLines(shown, 2);
}

QStringList ReprintedResultLines(const ShownResult& shown)
{
    return resultLines(shown, 1);
}

QString ClipboardResultText(const ShownResult& shown)
{
    const TestResult& r = shown.result;
    const QChar lf(10);
    // kSignificantly has no leading blank, so the blank that joins the halves of the sentence is
    // added here.
    return kHeading + lf + lf + parametersLine(r) + lf + observedLine(r, 7) + lf + oneTailedLine(r) + lf
           + twoTailedLine(r) + lf + kIfGreater + lf + thenLargerLine(shown.pairType) + QStringLiteral(" ")
           + kSignificantly;
}

QStringList PrintedResultLines(const ShownResult& shown)
{
    const QString margin(5, QLatin1Char(' '));
    QStringList lines{QString(10, QLatin1Char(' ')) + kHeading};
    const QStringList window = WindowResultLines(shown);
    for (int i = 0; i < window.size(); ++i) {
        // The test for empty text comes first, so that empty lines get no margin. Index 3 is the
        // observed-W line in resultLines; it is built anew with 7 blanks, as the margin of 5 on
        // top of its own 6 would give 11. A line added before it there must move this index too.
        if (window[i].isEmpty())
            lines << QString();
        else if (i == 3)
            lines << observedLine(shown.result, 7);
        else
            lines << margin + window[i];
    }
    return lines;
}

QString WordResultText(const ShownResult& shown)
{
    const TestResult& r = shown.result;
    const QChar lf(10);
    return kHeading + lf + lf + parametersLine(r) + lf + observedLine(r, 7) + lf + oneTailedLine(r) + lf
           + twoTailedLine(r) + lf + kIfGreater + lf + thenLargerLine(shown.pairType) + QStringLiteral("\r\n")
           + QStringLiteral("     ") + kSignificantly;
}

}  // namespace hollendt
