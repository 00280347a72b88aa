/*
 * Paints a 64-pixel icon in memory as a 4 by 4 grid of squares on a transparent ground.
 */
#include "programs/tesselin/programicon.h"

#include <QPainter>
#include <QPixmap>

namespace tesselin {

QIcon TesselinIcon()
{
    constexpr int kSize = 64;
    constexpr int kTiles = 4;
    const QColor colours[] = {QColor(0, 0, 192), QColor(128, 64, 64), QColor(240, 240, 230)};
    QPixmap pixmap(kSize, kSize);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    const int tile = kSize / kTiles;
    // Moving right adds 2 and moving down adds 1, modulo 3, so neighbouring squares differ; row 0
    // takes colours 0, 2, 1, 0.
    for (int row = 0; row < kTiles; ++row)
        for (int col = 0; col < kTiles; ++col)
            painter.fillRect(col * tile + 1, row * tile + 1, tile - 2, tile - 2,
                             colours[(row + 2 * col) % 3]);
    return QIcon(pixmap);
}

}  // namespace tesselin
