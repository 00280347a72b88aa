// The factor names of the cell means window: the row factor's name beside
// or over the table and the column factor's name over it, each whole where
// the window has the room and clear of the texts around it.

#include "common/results/cellmeanswindow.h"

#include "common/problem/problem.h"
#include "platform/flexgrid.h"

#include <QFontMetrics>
#include <QLabel>
#include <QStyle>

#include <algorithm>
#include <limits>

namespace {

// The pixels a factor's name keeps clear of the window's edges and of the
// table beside it.
constexpr int kNameClearance = 4;

// Where `label` draws its text, in its parent's coordinates: within the
// label, which cuts a longer text. Empty for a label hidden or without text.
QRect shownText(const QLabel& label)
{
    if (label.isHidden() || label.text().isEmpty())
        return {};
    const QRect room = label.contentsRect();
    const QFontMetrics metrics(label.font());
    const QRect text = label.wordWrap()
        ? metrics.boundingRect(room, int(label.alignment()) | Qt::TextWordWrap, label.text())
        : QStyle::alignedRect(label.layoutDirection(), label.alignment(), metrics.size(0, label.text()), room);
    return (text & room).translated(label.pos());
}

// The height of `text` wrapped at its blanks onto lines `width` pixels wide.
int wrappedHeight(const QFontMetrics& metrics, int width, int alignment, const QString& text)
{
    return metrics.boundingRect(QRect(0, 0, width, std::numeric_limits<int>::max() / 2),
                                alignment | Qt::TextWordWrap, text)
        .height();
}

}  // namespace

void CellMeansWindow::showFactorNames()
{
    const Design& d = problem_.design;
    columnFactorLabel->setText(variant_.labelName(d, windows_.AbscissaFactor, windows_.AbscissaFactor));
    rowFactorLabel->setText(variant_.labelName(d, windows_.CurveFactor, windows_.CurveFactor));
    fitAroundTable();
}

// The names on one line each, as the layout placed them when the window
// loaded: the layout then gives them their places and their fonts for the
// window's new size alone, whatever lines the last size wrapped them onto.
void CellMeansWindow::unwrapFactorNames()
{
    for (QLabel* label : {rowFactorLabel, columnFactorLabel})
        label->setWordWrap(false);
}

// The names' places as the layout has just placed them, with the table
// and the controls under it.
void CellMeansWindow::recordNamePlaces()
{
    rowNamePlace_ = rowFactorLabel->geometry();
    columnNamePlace_ = columnFactorLabel->geometry();
    tableLowered_ = 0;
    tableGrown_ = 0;
    controlsLowered_ = 0;
    loweredControls_.clear();
}

// The table back where the layout put it, under no name and as high as
// the layout or the grid's fit made it, and the controls under it back in
// their places.
void CellMeansWindow::raiseTable()
{
    Means->setGeometry(Means->geometry().adjusted(0, -tableLowered_, 0, -tableGrown_));
    for (QWidget* control : loweredControls_)
        control->move(control->x(), control->y() - controlsLowered_);
    tableLowered_ = 0;
    tableGrown_ = 0;
    controlsLowered_ = 0;
    loweredControls_.clear();
}

// The table back where the layout put it, then the row factor's name
// first: the column factor's name keeps clear of it. Last the grid shows
// every row whole where the window has room for them.
void CellMeansWindow::fitAroundTable()
{
    raiseTable();
    fitRowFactorName();
    fitColumnFactorName();
    showEveryRow();
}

// The row factor's name whole where the window has the room: from its
// place as laid out, clear of the window's left edge, its label widens to
// the name as far as the table beside it (or the window's right edge),
// and a name longer still wraps at its blanks onto lines that the label
// grows to about its middle.
void CellMeansWindow::fitRowFactorName()
{
    QLabel* label = rowFactorLabel;
    const QRect& place = rowNamePlace_;
    const QWidget* area = centralWidget();
    const QRect table = Means->geometry();
    const bool besideTable = table.x() > place.x() && table.top() <= place.bottom() && place.top() <= table.bottom();
    const int left = std::max(place.x(), kNameClearance);
    const int room = (besideTable ? table.x() : area->width()) - kNameClearance - left;
    const QFontMetrics metrics(label->font());
    const QSize frame = label->size() - label->contentsRect().size();
    const int oneLine = metrics.horizontalAdvance(label->text()) + frame.width();
    if (oneLine <= room) {
        label->setWordWrap(false);
        label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        label->setGeometry(left, place.y(), std::max(place.right() + 1 - left, oneLine), place.height());
        return;
    }
    // The lines from the label's top: the label is as high as they are.
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    const int width = std::max(room, place.right() + 1 - left);
    const int height = wrappedHeight(metrics, width - frame.width(), int(label->alignment()), label->text())
                       + frame.height();
    const int top = std::clamp(place.center().y() - height / 2, 0, std::max(0, area->height() - height));
    label->setGeometry(left, top, width, height);
}

// The column factor's name over the table, clear of the heading (the
// problem's label) where that stands beside it. A name that shows whole in
// its place as laid out, clear of the heading's text, stays there, centred.
// Otherwise it takes the room between the heading's text (by the width of
// a "W") and the window's right edge: on one line as near that centre as
// the room allows, or, longer than the room, wrapped at its blanks onto
// centred lines over the controls under the name, which are lowered where
// the lines need more height than the window's top leaves them.
void CellMeansWindow::fitColumnFactorName()
{
    QLabel* label = columnFactorLabel;
    const QRect& place = columnNamePlace_;
    label->setWordWrap(false);
    label->setAlignment(Qt::AlignCenter);
    label->setGeometry(place);
    if (label->isHidden())
        return;
    const QFontMetrics metrics(label->font());
    const QRect heading = shownText(*headingLabel);
    const bool besideHeading = !heading.isEmpty() && heading.top() <= place.bottom() && place.top() <= heading.bottom();
    const int left = besideHeading ? heading.right() + 1 + metrics.horizontalAdvance(QLatin1Char('W')) : kNameClearance;
    const int right = centralWidget()->width() - kNameClearance;
    const QSize frame = label->size() - label->contentsRect().size();
    const int oneLine = metrics.horizontalAdvance(label->text()) + frame.width();
    const QRect text = shownText(*label);
    if (oneLine <= place.width() && text.left() >= left && text.right() < right)
        return;
    if (oneLine <= right - left) {
        const int x = std::clamp(place.center().x() + 1 - oneLine / 2, left, right - oneLine);
        label->setGeometry(x, place.y(), oneLine, place.height());
        return;
    }
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    const int width = std::max(1, right - left);
    const int height = wrappedHeight(metrics, width - frame.width(), int(label->alignment()), label->text())
                       + frame.height();
    const int under = controlsUnder(left, right);
    const int top = std::clamp(place.center().y() - height / 2, kNameClearance,
                               std::max(kNameClearance, under - kNameClearance - height));
    label->setGeometry(left, top, width, height);
    lowerControlsUnder(left, right, top + height + kNameClearance - under);
}

// The top of the highest control under the column factor's name that
// stands across the columns from `left` to `right`: the table, or the row
// factor's name where that stands over the table.
int CellMeansWindow::controlsUnder(int left, int right) const
{
    int top = Means->y();
    if (rowNameOver(left, right))
        top = std::min(top, rowFactorLabel->y());
    return top;
}

bool CellMeansWindow::rowNameOver(int left, int right) const
{
    const QRect rowName = rowFactorLabel->geometry();
    return !rowFactorLabel->isHidden() && rowName.top() > columnNamePlace_.top() && rowName.top() < Means->y()
           && rowName.left() < right && rowName.right() >= left;
}

// The table, and the row factor's name over it, lowered by `pixels` where
// that is more than none; the table keeps its foot.
void CellMeansWindow::lowerControlsUnder(int left, int right, int pixels)
{
    if (pixels <= 0)
        return;
    if (rowNameOver(left, right))
        rowFactorLabel->move(rowFactorLabel->x(), rowFactorLabel->y() + pixels);
    const QRect table = Means->geometry();
    tableLowered_ = std::min(pixels, std::max(0, table.height() - 1));
    Means->setGeometry(table.adjusted(0, tableLowered_, 0, 0));
}
