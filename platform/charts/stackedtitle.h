#pragma once
// An axis title lettered vertically (the letters stand one below the other
// beside the plot) or horizontally (one upright line beside the plot). Qt
// Charts can only turn an axis title to read upwards, so the chart's own
// title of that axis is hidden and this text stands in a margin kept free
// for it. The chart and the graph control share it.

#include <QFont>
#include <QMargins>
#include <QString>

class QChart;
class QGraphicsSimpleTextItem;

class StackedAxisTitle {
public:
    // The chart the title stands on; its margins at this moment are the
    // ones it goes back to when no stacked title is shown.
    void attach(QChart* chart);
    // Stands `text` in `font` at the left of the plot, or at its right,
    // letter below letter or, when `stacked` is false, on one line.
    void show(const QString& text, const QFont& font, bool right, bool stacked = true);
    // Letters the title at `scale` times the font it was shown in.
    void scaleText(double scale);
    // Takes the title away and gives the chart its margins back.
    void remove();
    // Keeps the title at the middle of the plot's height when the plot
    // moves, and inside the chart: a title taller than the chart is drawn
    // smaller, so that all its letters show, and the margin beside the
    // plot is kept as wide as the title drawn.
    void place();

private:
    void keepRoom(int room);

    QChart* chart_ = nullptr;
    QGraphicsSimpleTextItem* item_ = nullptr;  // the chart's child
    QMargins designMargins_;
    QFont font_;  // as shown, before scaling
    bool right_ = false;
    int room_ = 0;  // the margin added for the title, in pixels
};
