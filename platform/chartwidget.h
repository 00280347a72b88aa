#pragma once
// What the chart and the graph control share: the surface of the chart
// library that draws them, the scale of their texts on the screen, and
// their drawing for paper and documents.
//
// On the screen a chart's texts grow and shrink with its window, as the
// window's other controls' fonts do. For paper and documents the chart is
// drawn at the size it has in its window at the designed size, with its
// texts at the sizes its properties give, whatever size the window was left
// at: a chart printed or pasted from a maximised window on a large screen
// reads as well as one from a window of the designed size.

#include "platform/chartsurface.h"
#include "platform/displayscale.h"

#include <QImage>
#include <QRectF>
#include <QSize>
#include <QWidget>

#include <memory>

class QPainter;

class ChartWidget : public QWidget {
    Q_OBJECT
public:
    ~ChartWidget() override;

    // How many times larger than designed the chart's window stands; the
    // chart's texts are drawn at scale.text() times their sizes on the
    // screen.
    void setDisplayScale(const DisplayScale& scale);
    DisplayScale displayScale() const { return scale_; }

    // The chart's size for paper and documents: its size on the screen
    // brought back to the designed size (DisplayScale::designed).
    QSize pageSize() const;
    // Draws the chart from its properties, laid out at pageSize() with its
    // texts at the sizes the properties give and its strokes (markers and
    // lines) at their designed sizes, whatever size the window has set
    // them to on the screen, into `target` of `painter`:
    // its texts and lines stay texts and lines on a printer's page. The
    // chart on the screen is left as it was.
    void drawForPage(QPainter& painter, const QRectF& target);
    // The same drawing as an image of pageSize() pixels on white.
    QImage pagePicture();

protected:
    explicit ChartWidget(QWidget* parent);
    // A surface of the chart library for one drawing for the page.
    virtual std::unique_ptr<ChartSurface> pageSurface() = 0;
    void resizeEvent(QResizeEvent* event) override;

    std::unique_ptr<ChartSurface> surface_;

private:
    DisplayScale scale_;
};
