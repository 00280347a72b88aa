/*
 * Shows an axis title as a text item on a chart and widens the margin on its side to make room.
 * attach comes first, since it records the margins that show adds to and remove puts back.
 */
#include "platform/stackedtitle.h"

#include <QChart>
#include <QGraphicsSimpleTextItem>
#include <QStringList>

#include <cmath>

void StackedAxisTitle::attach(QChart* chart)
{
    chart_ = chart;
    designMargins_ = chart->margins();
}

void StackedAxisTitle::show(const QString& text, const QFont& font, bool right, bool stacked)
{
    remove();
    if (!chart_ || text.isEmpty())
        return;
    QStringList letters;
    for (const QChar letter : text)
        letters << QString(letter);
    right_ = right;
    item_ = new QGraphicsSimpleTextItem(stacked ? letters.join(QLatin1Char('\n')) : text, chart_);
    item_->setFont(font);
    // Starts from the recorded margins, not the current ones, so repeated calls do not add up.
    QMargins margins = designMargins_;
    const int room = int(std::ceil(item_->boundingRect().width())) + 4;
    if (right)
        margins.setRight(margins.right() + room);
    else
        margins.setLeft(margins.left() + room);
    chart_->setMargins(margins);
    place();
}

void StackedAxisTitle::remove()
{
    delete item_;
    item_ = nullptr;
    if (chart_)
        chart_->setMargins(designMargins_);
}

void StackedAxisTitle::place()
{
    if (!item_ || !chart_)
        return;
    const QRectF plot = chart_->plotArea();
    const QRectF box = item_->boundingRect();
    // On the right, a box 12 wide in a chart 400 wide starts at 384.
    const double x = right_ ? chart_->size().width() - box.width() - 4 : 4;
    item_->setPos(x, plot.center().y() - box.height() / 2);
}
