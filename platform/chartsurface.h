#pragma once
// The drawing side of the chart and graph controls. The controls keep their
// properties themselves; what draws them with the plotting library lives in
// a library of its own (platform/charts), opened the first time a chart or
// a graph is made, so that a program starts without mapping the plotting
// library and the OpenGL libraries it brings.

#include <QImage>
#include <QRect>
#include <QRectF>
#include <QSize>
#include <QString>
#include <QStringList>

#include <memory>

class ChartControl;
class GraphControl;
class QPainter;

// The chart view inside one control: it draws the control's properties and
// paints the chart into images.
class ChartSurface {
public:
    virtual ~ChartSurface() = default;
    // Draws the control as its properties stand now.
    virtual void draw() = 0;
    // The chart as last drawn, laid out and painted at `size`.
    virtual QImage picture(const QSize& size) = 0;
    // Where the chart view stands inside the control.
    virtual void setGeometry(const QRect& rect) = 0;
    // Whether the last drawing shows a legend.
    virtual bool legendShown() const = 0;
    // The factor every text of the chart (titles, axis labels, legend) is
    // drawn at over the size the control's properties give, from now on.
    virtual void setTextScale(double scale) = 0;
    // A page surface's chart as last drawn, laid out at `layoutSize` and
    // drawn into `target` of `painter`, its texts and lines as texts and
    // lines.
    virtual void paint(QPainter& painter, const QRectF& target, const QSize& layoutSize) = 0;
};

// Where a surface's chart is shown: in the control on the screen (its view
// the control's child), or only painted for paper and documents (its view
// its own, never shown, and gone with the surface). A surface for the page
// is made for one drawing: it holds nothing of earlier drawings.
enum class SurfaceUse { Screen, Page };

// What the chart library gives: surfaces for each control.
class ChartLibrary {
public:
    virtual std::unique_ptr<ChartSurface> chartSurface(ChartControl& control, SurfaceUse use) = 0;
    virtual std::unique_ptr<ChartSurface> graphSurface(GraphControl& control, SurfaceUse use) = 0;

protected:
    ~ChartLibrary() = default;
};

// The chart library, opened on the first call from the program's folder or,
// for a program or test run in the build tree, from the folder the build
// put it in. Throws BasicError 339 (a component of the program is missing)
// naming the library and the loader's reason when it cannot be opened.
ChartLibrary& Charts();

// The chart library opened from the first of `folders` that holds it;
// null with the reason in `why` when none does or it cannot be opened.
ChartLibrary* LoadChartLibrary(const QStringList& folders, QString& why);

// The file name of the chart library.
QString ChartLibraryFileName();
