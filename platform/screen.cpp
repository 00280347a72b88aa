/*
 * Reads the primary screen's size, work area and twips per pixel from Qt afresh on each call.
 */
#include "platform/screen.h"

#include <QGuiApplication>
#include <QScreen>

ScreenMetrics PrimaryScreenMetrics()
{
    ScreenMetrics metrics;
    const QScreen* screen = QGuiApplication::primaryScreen();
    // Without a screen the struct's defaults stand, 800 by 600 pixels at 15 twips.
    if (!screen)
        return metrics;
    metrics.widthPixels = screen->geometry().width();
    metrics.heightPixels = screen->geometry().height();
    metrics.workAreaWidthPixels = screen->availableGeometry().width();
    metrics.workAreaHeightPixels = screen->availableGeometry().height();
    // At 120 logical dots per inch this gives 12.0.
    metrics.twipsPerPixelX = 1440.0 / screen->logicalDotsPerInchX();
    metrics.twipsPerPixelY = 1440.0 / screen->logicalDotsPerInchY();
    return metrics;
}
