#pragma once
// The ANOVA table as clipboard text for a fixed-pitch font, from the same
// listing the printout takes: the heading, the "Factors" legend and the
// table's rows with their columns ending at fixed places after the widest
// source.

#include "common/output/printlistings.h"

// The heading of the Hays effect-size column: "Omega" and a superscript 2.
QString HaysOmegaHeading();

// The text, with its line ends as other programs have long read it:
// - five blanks, `heading` and CR;
// - "  Factors" and LF, then one line per factor ended by LF: two blanks,
//   the name (the full name where one is kept) in parentheses for the
//   designated factor or after a blank, blanks to one column, and the level
//   count with its leading blank;
// - each nesting statement and LF; then LF and CR;
// - the headings: the df heading ends in column W + 3 (W the widest source
//   plus 2), with 9 blanks before the MS heading (6 before the Hays
//   omega-squared heading), and LF;
// - one line per row, ended by LF: df ending in W + 3, SS in W + 16 ("0"
//   below 1e-7), MS in W + 27, F in W + 35 ("<1" in W + 33 whatever the
//   preference for small F ratios; a power below 1 in W + 41) and p seven
//   characters further (two more after "<1" or a power below 1).
QString AnovaClipboardListing(const QString& heading, const AnovaListing& listing);
