#pragma once
// The look of every window's controls: the system's own style, with the
// marks of option buttons and check boxes as tall as their captions' lines,
// and the margins beside the texts of a grid's cells and headings growing
// with the grid's font. The windows scale their fonts with the screen and
// with every resize; the style's marks alone, of one size, would stay small
// beside the large captions of a large screen and loom over the small
// captions of a small one, where stacked marks would run into each other;
// and its cell and heading margins, of a few pixels, would leave the large
// numbers and headings of a maximized grid touching the texts of the next
// column. The base style draws a frame's top line below its own mark's
// height where the caption's line is shorter, under the top of the frame's
// contents: they start below that line. A frame without a caption has its
// border drawn along its own edges, as a frame's right edge and foot are.

#include <QProxyStyle>

class FontScaledStyle : public QProxyStyle {
public:
    int pixelMetric(PixelMetric metric, const QStyleOption* option = nullptr,
                    const QWidget* widget = nullptr) const override;
    // A frame's contents stand below the top line of its border as drawn.
    QRect subControlRect(ComplexControl control, const QStyleOptionComplex* option, SubControl part,
                         const QWidget* widget = nullptr) const override;
    // A grid heading's text keeps the margin of the cells below it.
    QRect subElementRect(SubElement element, const QStyleOption* option,
                         const QWidget* widget = nullptr) const override;
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget = nullptr) const override;
    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget = nullptr) const override;

private:
    int headingTextInset(const QStyleOption* option, const QWidget* widget) const;
    // How far right and down of a frame's top left corner the base style
    // draws the border of `frame`, a frame without a caption.
    QPoint untitledFrameBand(const QStyleOptionFrame& frame, const QWidget* widget) const;
};
