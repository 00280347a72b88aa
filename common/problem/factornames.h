#pragma once
// The short factor names of the analyses and the grid. An analysis labels
// its sources by one-letter names and the grid cuts long names to fit its
// columns.

#include "common/problem/problem.h"

// Every factor name of `design` cut to its first `letters` characters, at
// the factor's place (1 to NumFactors); the design keeps its names.
std::array<QString, kFactorSlots> ShortenedFactorNames(const Design& design, int letters);
// Cuts every factor name to its first `letters` characters, keeping each
// name as it was in FullFactorNames; NamesShortened is set when some name
// was longer than that.
void ShortenFactorNames(Design& design, int letters);
// Puts the kept full names back when the names were shortened.
void RestoreFactorNames(Design& design);
// The name by which the dialogs list factor `f`: its full name when the
// full names are kept, else its name.
QString ListedFactorName(const Design& design, int f);
