#pragma once
// A label's text kept whole and clear of its frame as the layout places
// the label. The layout places every control at its fractions of the
// window and gives its font a size that grows with the window, faster
// with its width than with its height; on a wide window, above all a
// maximized one, a label's lines then outgrow its height.

#include <functional>

class QLabel;

// The largest point size, no larger than `largest` and found to a tenth
// of a point, at which `fits` holds (`largest` itself where it does); a
// point where nothing larger does. A wrapped text needs fewer lines, and
// less height, in a smaller font.
double LargestFittingPointSize(double largest, const std::function<bool(double)>& fits);

// Fits `label`, placed at its fractions in its font, to its text:
// - a label of unwrapped text shorter than the lines of its text grows to
//   them about its middle, within its parent;
// - a label whose text wraps, and needs more lines than its height holds,
//   takes the largest font, no larger than its own, at which the wrapped
//   text fits its room: its neighbours stand where the window placed them,
//   close under it, and its width wraps the smaller font's text into fewer
//   lines. The text is measured as the label wraps and draws it, inside
//   its frame, its margin and its indent; a text that fits at the label's
//   own font keeps it;
// - a label of unwrapped text in a frame keeps the ink of its text
//   kFrameClearance pixels inside the frame's side border lines, moved
//   across by the pixels it lacks, its box kept within the frame: a
//   designed place a few twips in, scaled down for a small screen, would
//   bring the text against the line, which keeps its width in pixels. A
//   label already clear stays.
void FitLabelToText(QLabel* label);

// FitLabelToText for a label that may take the free room under its place,
// down to `lowestBottom` in its parent's coordinates: a label of wrapped
// text that needs more lines than its height holds at its own font first
// grows down into that room, as far as its text at that font needs, and
// takes a smaller font only where the room too is short of it. A font is
// a whole number of pixels high on the screen: a place a pixel short of
// the text's lines would otherwise show them a pixel size smaller, a line
// of room left unused under them.
void FitLabelToText(QLabel* label, int lowestBottom);
