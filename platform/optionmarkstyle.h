#pragma once
// The look of every window's controls: the system's own style, with the
// marks of option buttons and check boxes as tall as their captions' lines
// where those are taller than the style's marks. The windows scale their
// fonts with the screen and with every resize; the style's marks alone
// would stay small beside the large captions of a large screen.

#include <QProxyStyle>

class OptionMarkStyle : public QProxyStyle {
public:
    int pixelMetric(PixelMetric metric, const QStyleOption* option = nullptr,
                    const QWidget* widget = nullptr) const override;
};
