#pragma once
// The short factor names of the analyses and the grid. An analysis labels
// its sources by one-letter names and the grid cuts long names to fit its
// columns.

#include "common/problem/problem.h"

// Every factor name of `design` cut to its first `letters` characters, at
// the factor's place (1 to NumFactors); the design keeps its names.
std::array<QString, kFactorSlots> ShortenedFactorNames(const Design& design, int letters);
// `design` with every factor name cut to its first `letters` characters and
// each name as it was kept in FullFactorNames; NamesShortened is set when
// some name was longer than that.
Design WithShortenedNames(Design design, int letters);
// `design` with the kept full names in place of cut ones; a design whose
// names were not cut comes back as it is.
Design WithFullNames(Design design);
// The name by which the dialogs list factor `f`: its full name when the
// full names are kept, else its name.
QString ListedFactorName(const Design& design, int f);
