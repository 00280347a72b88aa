#pragma once
// The probability table: the probability of at least one Type I error for
// 2 to 32 tests at the levels .05 and .01, with an optional column for one
// further level and an optional row for one further number of tests above
// 32. The table is made once, as the texts its window shows; the window,
// the printer, the clipboard and Word all read these texts.

#include <QList>
#include <QString>
#include <QStringList>

namespace orvandel {

// The options the input window hands to the table window. The values are
// held in single precision, as typed values are read; each counts only
// while its flag is set.
struct TableOptions {
    bool ExtraAlphaSet = false;
    float ExtraAlpha = 0;  // 0 < ExtraAlpha < 1 while set
    bool SpecificKSet = false;
    float SpecificK = 0;   // may hold decimals; shown only above 32
};

// The grid's size: five columns, and 33 rows, or 34 with the specific row.
constexpr int kTableColumns = 5;
constexpr int kTableRows = 33;
// The largest number of tests of the fixed rows.
constexpr int kLastFixedTests = 32;

// Whether the table has the row of the specific number of tests: only a
// number above 32 gets one.
bool ShowsSpecificRow(const TableOptions& options);

// A number as the table's number texts write it: a blank, then the value
// in single precision in its general text (" .05", " 2", " 33.5").
QString NumberText(double value);

// The probability of at least one Type I error among `tests` tests at
// `alpha`, rounded half up to three decimals and padded (.098, .750, 0.000,
// 1.000).
QString ProbabilityText(double alpha, double tests);

// The table row by row: row 0 the headings ("Number of tests", "Sig.
// Level", " .05", " .01" and the further level or nothing); rows 1 to 31
// the numbers of tests 2 to 32 with their probabilities (column 1 empty,
// column 4 empty without a further level); row 32 empty; row 33, only with
// a specific number of tests above 32, that number and its probabilities.
QList<QStringList> ProbabilityTableTexts(const TableOptions& options);

}  // namespace orvandel
