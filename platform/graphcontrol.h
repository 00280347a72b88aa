#pragma once
// The x-y graph control, driven by numbered properties: sets of points with
// y values and, optionally, numeric x positions (without them the points
// stand equally spaced at 1, 2, ...), point labels, legend texts, symbols,
// titles, text sizes, ticks and the y axis. Setting the draw mode draws the
// graph with Qt Charts; draw mode 4 puts its picture on the clipboard.
//
// The numbers this control acts on:
//   2 graph type (9: scatter, the points as markers not joined by lines;
//   any other: lines); 3 bottom title; 6 data reset (5 legend texts
//   emptied, 8 point values and x positions emptied, 9 all data emptied);
//   7 draw mode (2 and 3 draw, 4 copies the picture drawn for documents,
//   ChartWidget::pagePicture, to the clipboard); 11
//   text size in percent of the text group chosen by 13 (0 graph title, 1
//   other titles, 3 legend, 4 all text); 16 y value of the current point;
//   18 graph title; 20 left (y-axis) title; 25 label of the current point;
//   28 legend text of the current set; 30 points per set; 31 number of
//   sets; 35 colour of the current set as an RGB number (red + 256 green +
//   65536 blue; -1 gives back the set's own colour, setColor); 40 symbol of
//   the current set; 41 line thickness (kept, lines are drawn one width);
//   42 current point; 43 current set; 44 tick interval
//   and 45 ticks code (1: a tick every interval; 3: automatic); 46 x
//   position of the current point; 47, 48 y maximum and minimum and 50
//   y-axis style (2: fixed from 48 to 47); 49 y-axis side (1 left, 2
//   right); 51 number of y ticks; 52 symbol size of the current set in
//   twips, 15 to the pixel, as the chart control sizes its markers (a set
//   not given one is drawn 8 pixels wide).
// Every other number is kept and read back as set.
//
// The three titles (graph 18, bottom 3, left 20) can also be given a font
// of their own, be hidden with their text kept, and the left title can be
// lettered turned or stacked. Like every property, these show at the
// next drawing.

#include "platform/chartwidget.h"

#include <QFont>
#include <QImage>
#include <QMap>
#include <QString>
#include <QVariant>
#include <QWidget>

#include <memory>
#include <optional>
#include <vector>

class GraphControl : public ChartWidget {
    Q_OBJECT
public:
    explicit GraphControl(QWidget* parent = nullptr);

    void set(int number, const QVariant& value);
    QVariant get(int number) const;

    // What the graph holds, for the window's own reading: set s (from 1),
    // point p (from 1).
    int setCount() const { return sets_; }
    int pointCount() const { return points_; }
    double yValue(int set, int point) const;
    std::optional<double> xPosition(int set, int point) const;
    QString pointLabel(int point) const;
    QString legendText(int set) const;
    // Whether the last drawing shows a legend.
    bool legendShown() const;
    int symbol(int set) const;
    // The colour set s is drawn in unless property 35 chose another.
    static QColor setColor(int set);
    QColor drawnColor(int set) const;
    // True when the points are drawn as markers only (graph type 9).
    bool scatter() const { return plain_.value(2).toInt() == 9; }

    // A title by its property number (18 graph, 3 bottom, 20 left). Without
    // a font of its own a title is lettered in Arial at its text group's
    // size; with one, at that font's size times its text group's percent.
    void setTitleFont(int title, const QFont& font);
    QFont titleFont(int title) const;
    // A hidden title keeps its text.
    void setTitleVisible(int title, bool visible);
    bool titleVisible(int title) const;
    // How the left title is lettered: 0 on one upright line, 1 stacked (the
    // letters from top to bottom), 2 turned to read upwards.
    enum TitleOrientation { Horizontal = 0, Stacked = 1, Up = 2 };
    void setLeftTitleOrientation(int orientation);
    int leftTitleOrientation() const { return leftOrientation_; }

    // How many times their designed sizes the window has set the sets'
    // symbols as it follows its own size. The drawing for paper and
    // documents takes the factor back off, so that the symbols keep their
    // designed sizes there as the texts do.
    void setStrokeScale(double scale) { strokeScale_ = scale > 0 ? scale : 1.0; }
    double strokeScale() const { return strokeScale_; }

    // The graph as last drawn, painted into an image of its size.
    QImage picture();

protected:
    // Draws the properties as they stand: a page drawing shows what the
    // next draw mode would.
    std::unique_ptr<ChartSurface> pageSurface() override;

private:
    // The chart library's drawing reads the properties below.
    friend class GraphControlSurface;

    void resizeData();
    void resetData(int code);
    void draw();
    struct TitleStyle {
        std::optional<QFont> font;
        bool visible = true;
    };
    TitleStyle* titleStyle(int title);
    const TitleStyle* titleStyle(int title) const;
    // The font a title is drawn in, text size applied.
    QFont drawnTitleFont(int title) const;
    QFont legendFont() const;

    QMap<int, QVariant> plain_;
    int sets_ = 0;
    int points_ = 0;
    int set_ = 1;
    int point_ = 1;
    int textGroup_ = 4;
    std::vector<std::vector<double>> y_;                    // [set][point]
    std::vector<std::vector<std::optional<double>>> x_;     // [set][point]
    std::vector<QString> labels_;                           // [point]
    std::vector<QString> legend_;                           // [set]
    std::vector<int> symbols_;                              // [set]
    std::vector<double> symbolSizes_;                       // [set], twips
    std::vector<std::optional<QColor>> colors_;             // [set]
    double titleSize_ = 100, legendSize_ = 100, otherSize_ = 100;
    TitleStyle graphTitle_, bottomTitle_, leftTitle_;
    int leftOrientation_ = Up;
    double strokeScale_ = 1.0;
};
