#pragma once
// The texts of a window's shown controls that do not fit their controls:
// a label's line longer than the label (or wrapped lines taller than it), a
// button's, an option's or a check box's caption wider than the room
// beside its indicator, and a frame's title wider than the frame.

#include <QAbstractButton>
#include <QCheckBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStringList>
#include <QStyle>
#include <QStyleOptionButton>
#include <QWidget>

namespace cuttexts {

// A caption as shown: the mnemonic's "&" left out, "&&" as one "&".
inline QString Shown(QString text)
{
    text.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    text.remove(QLatin1Char('&'));
    text.replace(QLatin1Char('\x01'), QLatin1Char('&'));
    return text;
}

// The room an option or check box leaves for its caption.
inline int CaptionRoom(const QAbstractButton* b)
{
    QStyleOptionButton option;
    option.initFrom(b);
    const bool radio = qobject_cast<const QRadioButton*>(b) != nullptr;
    const QStyle::PixelMetric indicator = radio ? QStyle::PM_ExclusiveIndicatorWidth : QStyle::PM_IndicatorWidth;
    const QStyle::PixelMetric spacing = radio ? QStyle::PM_RadioButtonLabelSpacing : QStyle::PM_CheckBoxLabelSpacing;
    return b->width() - b->style()->pixelMetric(indicator, &option, b) - b->style()->pixelMetric(spacing, &option, b);
}

inline QString Cut(const QWidget* w)
{
    const QFontMetrics metrics(w->font());
    if (const auto* label = qobject_cast<const QLabel*>(w)) {
        if (label->text().isEmpty() || label->textFormat() == Qt::RichText || !label->pixmap().isNull())
            return {};
        const QString text = label->text();
        if (label->wordWrap())
            return label->heightForWidth(label->width()) > label->height() ? text : QString();
        for (const QString& line : text.split(QLatin1Char('\n'))) {
            if (metrics.horizontalAdvance(line) > label->contentsRect().width())
                return text;
        }
        return {};
    }
    if (const auto* box = qobject_cast<const QGroupBox*>(w))
        return metrics.horizontalAdvance(box->title()) + 2 * metrics.averageCharWidth() > box->width() ? box->title()
                                                                                                        : QString();
    if (const auto* push = qobject_cast<const QPushButton*>(w))
        return metrics.horizontalAdvance(Shown(push->text())) + 4 > push->width() ? push->text() : QString();
    if (const auto* b = qobject_cast<const QAbstractButton*>(w))
        return metrics.horizontalAdvance(Shown(b->text())) > CaptionRoom(b) ? b->text() : QString();
    return {};
}

// The cut texts of the shown controls of `window`, each as
// "objectName: text".
inline QStringList CutTexts(const QWidget* window)
{
    QStringList cut;
    for (const QWidget* w : window->findChildren<QWidget*>()) {
        if (!w->isVisibleTo(window))
            continue;
        const QString text = Cut(w);
        if (!text.isEmpty())
            cut << w->objectName() + QStringLiteral(": ") + text;
    }
    return cut;
}

}  // namespace cuttexts
