#pragma once
// The drawing side of the chart and graph controls. The controls keep their
// properties themselves; what draws them with the plotting library lives in
// a library of its own (platform/charts), opened the first time a chart or
// a graph is made, so that a program starts without mapping the plotting
// library and the OpenGL libraries it brings.

#include <QImage>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>

#include <memory>

class ChartControl;
class GraphControl;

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
};

// What the chart library gives: a surface for each control, made as the
// control's child.
class ChartLibrary {
public:
    virtual std::unique_ptr<ChartSurface> chartSurface(ChartControl& control) = 0;
    virtual std::unique_ptr<ChartSurface> graphSurface(GraphControl& control) = 0;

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
