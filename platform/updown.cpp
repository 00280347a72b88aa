/*
 * Two auto-repeating arrow buttons, one above the other, step the number in a line edit. Each step
 * reads the box afresh, so typed text counts, and no current value is held here.
 */
#include "platform/updown.h"

#include <QLineEdit>
#include <QToolButton>

#include <cmath>
#include <optional>

namespace {

// The whole number in the box, rounded half to even; none for other text.
std::optional<double> boxNumber(const QLineEdit* box)
{
    if (!box)
        return std::nullopt;
    bool ok = false;
    const double value = box->text().trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return std::nearbyint(value);
}

}  // namespace

UpDown::UpDown(QWidget* parent)
    : QWidget(parent), up_(new QToolButton(this)), down_(new QToolButton(this))
{
    up_->setArrowType(Qt::UpArrow);
    down_->setArrowType(Qt::DownArrow);
    for (QToolButton* button : {up_, down_}) {
        button->setFocusPolicy(Qt::NoFocus);
        button->setAutoRepeat(true);
    }
    connect(up_, &QToolButton::clicked, this, &UpDown::stepUp);
    connect(down_, &QToolButton::clicked, this, &UpDown::stepDown);
}

void UpDown::setRange(int min, int max)
{
    min_ = min;
    max_ = max;
}

void UpDown::resizeEvent(QResizeEvent*)
{
    const int half = height() / 2;
    up_->setGeometry(0, 0, width(), half);
    // The lower button takes the odd pixel: a height of 25 gives 12 and 13.
    down_->setGeometry(0, half, width(), height() - half);
}

void UpDown::stepUp()
{
    const auto value = boxNumber(buddy_);
    // With a range of 0 to 100, "abc" and -5 give 0, 7 gives 8 and 250 gives 100.
    if (!value || *value < min_)
        write(min_);
    else
        write(int(std::min<double>(*value + 1, max_)));
}

void UpDown::stepDown()
{
    const auto value = boxNumber(buddy_);
    if (!value || *value > max_)
        write(max_);
    else
        write(int(std::max<double>(*value - 1, min_)));
}

void UpDown::write(int value)
{
    if (buddy_)
        buddy_->setText(QString::number(value));
}
