#pragma once
// The number questions of the plot commands: a number typed into an input
// box, read with the decimal separator in force, and the two ends of a y
// range.

#include <QString>

#include <optional>

// Asks for a number; a text that is not a number is refused ("Input
// Error!") and asked for again. No value when the answer is left empty or
// the box is cancelled.
std::optional<double> AskNumber(const QString& prompt, const QString& title);

// Asks for the lower end ("Lower Bound", under `lowerTitle`) and the upper
// end ("Upper Bound", under `upperTitle`), storing each as it is entered,
// and asks for both again while the upper end is not larger than the lower
// one, or after an end beyond the range of a single-precision number
// (refused with "Input Error!" and not stored). False when an answer was
// left empty; an end entered before that stays stored.
bool AskBounds(const QString& lowerTitle, const QString& upperTitle, double& lower, double& upper);
