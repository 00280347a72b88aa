/*
 * Holds the graph's data in vectors and lets a caller fill them through numbered properties, one
 * cell at a time. The counts (30, 31) size the vectors, 42 and 43 choose the current point and
 * set, and the value numbers then write to that place; a write outside the counts leaves the
 * vectors as they are. New values show once a draw mode is set, when surface_ draws the graph.
 * Page drawings get a surface of their own over the same properties.
 */
#include "platform/graphcontrol.h"

#include "platform/chartcontrol.h"

#include <QApplication>
#include <QClipboard>

#include <algorithm>
#include <utility>

namespace {

constexpr double kBaseTextSize = 9.0;  // points at 100 percent
constexpr double kSymbolTwips = 120;  // 8 pixels

QFont sized(double percent)
{
    QFont font(QStringLiteral("Arial"));
    // At 150 percent the text is 13.5 points. The floor of one point keeps out sizes of zero or
    // less, which QFont does not accept.
    font.setPointSizeF(std::max(1.0, kBaseTextSize * percent / 100.0));
    return font;
}

// A title without a font of its own: the graph title a fifth larger than
// the rest, and bold.
QFont defaultTitleFont(int title, double percent)
{
    QFont font = sized(title == 18 ? percent * 1.2 : percent);
    font.setBold(title == 18);
    return font;
}

}  // namespace

GraphControl::GraphControl(QWidget* parent) : ChartWidget(parent)
{
    surface_ = Charts().graphSurface(*this, SurfaceUse::Screen);
    // With both counts still 0 this makes slot 0 of each vector, which the counting from 1 leaves
    // unused.
    resizeData();
}

QColor GraphControl::setColor(int set)
{
    static const QColor kColors[] = {
        QColor(255, 0, 0),   QColor(0, 0, 255),     QColor(139, 105, 20), QColor(0, 160, 0),
        QColor(154, 0, 238), QColor(113, 198, 113), QColor(0, 170, 170), QColor(200, 170, 0),
        QColor(12, 94, 139), QColor(113, 113, 198), QColor(20, 147, 255),
    };
    constexpr int count = int(std::size(kColors));
    // The list serves sets 1 to 11; 12 and above, and numbers below 1, take the automatic colour.
    return set >= 1 && set <= count ? kColors[set - 1] : AutomaticSeriesColor(set);
}

void GraphControl::set(int number, const QVariant& value)
{
    const auto whole = [&] { return value.toInt(); };
    // Both tests use the current set and point as they stand before this call. Properties 42 and
    // 43 take any number, so the range is checked here at each use.
    const bool setOk = set_ >= 1 && set_ <= sets_;
    const bool pointOk = point_ >= 1 && point_ <= points_;
    switch (number) {
    case 6: resetData(whole()); break;
    case 7:
        if (whole() == 2 || whole() == 3)
            draw();
        else if (whole() == 4)
            QApplication::clipboard()->setImage(pagePicture());
        break;
    case 11:
        if (textGroup_ == 0) titleSize_ = value.toDouble();
        else if (textGroup_ == 3) legendSize_ = value.toDouble();
        else if (textGroup_ == 1) otherSize_ = value.toDouble();
        else if (textGroup_ == 4) titleSize_ = legendSize_ = otherSize_ = value.toDouble();
        break;
    case 13: textGroup_ = whole(); break;
    case 16: if (setOk && pointOk) y_[size_t(set_)][size_t(point_)] = value.toDouble(); break;
    case 25: if (pointOk) labels_[size_t(point_)] = value.toString(); break;
    case 28: if (setOk) legend_[size_t(set_)] = value.toString(); break;
    case 30: points_ = std::max(0, whole()); resizeData(); break;
    case 31: sets_ = std::max(0, whole()); resizeData(); break;
    case 40: if (setOk) symbols_[size_t(set_)] = whole(); break;
    case 52: if (setOk && value.toDouble() > 0) symbolSizes_[size_t(set_)] = value.toDouble(); break;
    case 35:
        // The lowest byte is red: 33023 is 128 * 256 + 255, so red 255, green 128 and blue 0. A
        // negative number empties the entry, and drawnColor goes back to setColor.
        if (setOk)
            colors_[size_t(set_)] = whole() < 0 ? std::optional<QColor>()
                                                : QColor(whole() & 0xFF, (whole() >> 8) & 0xFF, (whole() >> 16) & 0xFF);
        break;
    case 42: point_ = whole(); break;
    case 43: set_ = whole(); break;
    case 46: if (setOk && pointOk) x_[size_t(set_)][size_t(point_)] = value.toDouble(); break;
    default: break;
    }
    // Kept for handled numbers too. The graph type and the title texts live only here, where
    // scatter() and titleVisible() read them.
    plain_[number] = value;
}

QVariant GraphControl::get(int number) const
{
    const bool setOk = set_ >= 1 && set_ <= sets_;
    const bool pointOk = point_ >= 1 && point_ <= points_;
    switch (number) {
    case 16: return setOk && pointOk ? QVariant(y_[size_t(set_)][size_t(point_)]) : QVariant(0.0);
    case 25: return pointOk ? labels_[size_t(point_)] : QString();
    case 28: return setOk ? legend_[size_t(set_)] : QString();
    case 30: return points_;
    case 31: return sets_;
    case 40: return setOk ? symbols_[size_t(set_)] : 0;
    case 52: return setOk ? symbolSizes_[size_t(set_)] : kSymbolTwips;
    case 42: return point_;
    case 43: return set_;
    default: return plain_.value(number);
    }
}

QColor GraphControl::drawnColor(int set) const
{
    if (set >= 1 && set <= sets_ && colors_[size_t(set)])
        return *colors_[size_t(set)];
    return setColor(set);
}

double GraphControl::yValue(int set, int point) const
{
    return set >= 1 && set <= sets_ && point >= 1 && point <= points_ ? y_[size_t(set)][size_t(point)] : 0.0;
}

std::optional<double> GraphControl::xPosition(int set, int point) const
{
    // An empty result means a place outside the counts or a point without an x position.
    if (set >= 1 && set <= sets_ && point >= 1 && point <= points_)
        return x_[size_t(set)][size_t(point)];
    return std::nullopt;
}

QString GraphControl::pointLabel(int point) const
{
    return point >= 1 && point <= points_ ? labels_[size_t(point)] : QString();
}

bool GraphControl::legendShown() const
{
    return surface_->legendShown();
}

QString GraphControl::legendText(int set) const
{
    return set >= 1 && set <= sets_ ? legend_[size_t(set)] : QString();
}

int GraphControl::symbol(int set) const
{
    return set >= 1 && set <= sets_ ? symbols_[size_t(set)] : 0;
}

void GraphControl::resizeData()
{
    // One slot more than the count, as sets and points are numbered from 1: 2 sets of 3 points
    // give 3 rows of 4. The outer vectors grow first, so that the row loops reach the new rows as
    // well. What stays within the counts keeps its values; a set cut off and added again starts
    // from the defaults.
    y_.resize(size_t(sets_) + 1);
    x_.resize(size_t(sets_) + 1);
    for (auto& row : y_)
        row.resize(size_t(points_) + 1, 0.0);
    for (auto& row : x_)
        row.resize(size_t(points_) + 1);
    labels_.resize(size_t(points_) + 1);
    legend_.resize(size_t(sets_) + 1);
    symbols_.resize(size_t(sets_) + 1, 1);
    symbolSizes_.resize(size_t(sets_) + 1, kSymbolTwips);
    colors_.resize(size_t(sets_) + 1);
}

void GraphControl::resetData(int code)
{
    if (code == 5) {
        std::fill(legend_.begin(), legend_.end(), QString());
        return;
    }
    if (code != 8 && code != 9)
        return;
    // The values are overwritten in place, so the counts and each set's symbol, size and colour
    // outlast a reset.
    for (auto& row : y_)
        std::fill(row.begin(), row.end(), 0.0);
    for (auto& row : x_)
        std::fill(row.begin(), row.end(), std::nullopt);
    std::fill(labels_.begin(), labels_.end(), QString());
    if (code == 9)
        std::fill(legend_.begin(), legend_.end(), QString());
}

void GraphControl::draw()
{
    surface_->draw();
}

GraphControl::TitleStyle* GraphControl::titleStyle(int title)
{
    // as_const chooses the const overload; without it this function would call itself without end.
    // The cast takes off only the const added here.
    return const_cast<TitleStyle*>(std::as_const(*this).titleStyle(title));
}

const GraphControl::TitleStyle* GraphControl::titleStyle(int title) const
{
    switch (title) {
    case 18: return &graphTitle_;
    case 3: return &bottomTitle_;
    case 20: return &leftTitle_;
    default: return nullptr;
    }
}

void GraphControl::setTitleFont(int title, const QFont& font)
{
    if (TitleStyle* style = titleStyle(title))
        style->font = font;
}

QFont GraphControl::titleFont(int title) const
{
    const TitleStyle* style = titleStyle(title);
    return style && style->font ? *style->font : defaultTitleFont(title, 100);
}

void GraphControl::setTitleVisible(int title, bool visible)
{
    if (TitleStyle* style = titleStyle(title))
        style->visible = visible;
}

bool GraphControl::titleVisible(int title) const
{
    const TitleStyle* style = titleStyle(title);
    return style && style->visible && !plain_.value(title).toString().isEmpty();
}

void GraphControl::setLeftTitleOrientation(int orientation)
{
    leftOrientation_ = orientation;
}

// The graph title's text group is 0, the axis titles' 1.
QFont GraphControl::drawnTitleFont(int title) const
{
    const double percent = title == 18 ? titleSize_ : otherSize_;
    const TitleStyle* style = titleStyle(title);
    // The default font is sized with the percent already, so it leaves before the scaling below,
    // which would apply it a second time. A title font of 12 points at 150 percent is drawn at 18.
    if (!style || !style->font)
        return defaultTitleFont(title, percent);
    QFont font = *style->font;
    font.setPointSizeF(std::max(1.0, font.pointSizeF() * percent / 100.0));
    return font;
}

QFont GraphControl::legendFont() const
{
    return sized(legendSize_);
}

std::unique_ptr<ChartSurface> GraphControl::pageSurface()
{
    return Charts().graphSurface(*this, SurfaceUse::Page);
}

QImage GraphControl::picture()
{
    return surface_->picture(size());
}

