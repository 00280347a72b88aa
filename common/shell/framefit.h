#pragma once
// The controls of a frame placed inside its border: clear of its top line
// (the line under its caption, where it has one) and of its sides and
// foot, each option (option button or check box) as high and as wide as
// its caption needs.
// The layout places every control at its fractions of the window; on a
// small screen, or in a maximized window whose font grows faster than its
// height, a frame's controls at those places may run into its lines or cut
// their captions. Where the frame cannot hold them whole, it grows to the
// right and down into the free room beside it.

#include <QList>
#include <QRect>
#include <QSize>

class QGroupBox;
class QWidget;

// The least room, in pixels, between an option's mark or caption, or a
// label's text, and a line of its frame, and between a frame grown and the
// controls beside it.
inline constexpr int kFrameClearance = 2;

// The room a frame gives its controls at its present size: inside its
// border by kFrameClearance, and below its top line by a sixth of its line
// of text where that is more.
QRect FrameRoom(const QGroupBox* frame);

// Places `controls`, the controls of `frame` (placed at their fractions),
// inside its border as the header says. The frame may grow within
// `freeRoom`, in its parent's coordinates, to the right and down; the size
// it grew by is returned.
QSize FitIntoFrame(QGroupBox* frame, const QList<QWidget*>& controls, const QRect& freeRoom);
