/*
 * Paints four filled squares, one inside another, on a transparent pixmap and returns it as an
 * icon.
 */
#include "programs/brimmeck/shell/programicon.h"

#include <QPainter>
#include <QPixmap>

QIcon BrimmeckIcon()
{
    constexpr int kSize = 64;
    constexpr int kSquares = 4;
    const QColor colours[] = {QColor(0, 96, 64), QColor(240, 236, 200), QColor(176, 48, 32)};
    QPixmap pixmap(kSize, kSize);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    const int step = kSize / (2 * kSquares);
    // The insets are 0, 8, 16 and 24, giving sides of 62, 46, 30 and 14; the fourth square takes
    // the first colour again.
    for (int i = 0; i < kSquares; ++i) {
        const int inset = i * step;
        painter.fillRect(inset + 1, inset + 1, kSize - 2 * inset - 2, kSize - 2 * inset - 2,
                         colours[i % 3]);
    }
    return QIcon(pixmap);
}
