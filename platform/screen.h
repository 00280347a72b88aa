#pragma once
// The screen the windows are laid out for, in pixels and twips. Twips are
// 1440 to the logical inch: 15 to the pixel at 96 dots per inch.

struct ScreenMetrics {
    int widthPixels = 800;
    int heightPixels = 600;
    int workAreaWidthPixels = 800;   // the screen less task bars and panels
    int workAreaHeightPixels = 600;
    double twipsPerPixelX = 15.0;
    double twipsPerPixelY = 15.0;
};

// The primary screen's metrics.
ScreenMetrics PrimaryScreenMetrics();
