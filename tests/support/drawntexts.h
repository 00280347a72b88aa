#pragma once
// The texts a chart or graph control shows, read from its drawing: every
// visible text item of its scene once it has painted itself.

#include <QCoreApplication>
#include <QEvent>
#include <QGraphicsScene>
#include <QGraphicsSimpleTextItem>
#include <QGraphicsTextItem>
#include <QGraphicsView>
#include <QList>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

// A text as it stands in the drawing, with its centre (scene pixels) and
// whether it is turned from the upright.
struct DrawnText {
    QString text;
    QPointF centre;
    bool turned = false;
    QRectF box;  // the text's bounding box in the scene
};

// `Chart` is a control with picture(): the chart or the graph control.
template <class Chart>
QList<DrawnText> drawnTexts(Chart* chart)
{
    chart->picture();
    // Items of axes taken off the chart go at the next turn of the loop.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    QList<DrawnText> out;
    auto* view = chart->template findChild<QGraphicsView*>();
    if (!view || !view->scene())
        return out;
    for (QGraphicsItem* item : view->scene()->items()) {
        if (!item->isVisible())
            continue;
        if (auto* text = dynamic_cast<QGraphicsTextItem*>(item))
            out.push_back({text->toPlainText(), text->sceneBoundingRect().center(), text->sceneTransform().isRotating(),
                           text->sceneBoundingRect()});
        else if (auto* simple = dynamic_cast<QGraphicsSimpleTextItem*>(item))
            out.push_back({simple->text(), simple->sceneBoundingRect().center(),
                           simple->sceneTransform().isRotating(), simple->sceneBoundingRect()});
    }
    return out;
}

inline QStringList textsOf(const QList<DrawnText>& drawn)
{
    QStringList out;
    for (const DrawnText& d : drawn)
        out << d.text;
    return out;
}

// The ends of the value axis as the drawing labels them: the smallest and
// the largest of the drawn numbers written with a decimal point (the value
// axis labels every tick, its ends included, at a fixed number of decimals;
// the means plots label their categories with whole level numbers). NaN
// when no such number is drawn.
template <class Chart>
std::pair<double, double> drawnValueEnds(Chart* chart)
{
    double low = std::numeric_limits<double>::quiet_NaN();
    double high = low;
    for (const DrawnText& d : drawnTexts(chart)) {
        bool number = false;
        const double value = d.text.toDouble(&number);
        if (!number || !d.text.contains(QLatin1Char('.')))
            continue;
        low = std::isnan(low) ? value : std::min(low, value);
        high = std::isnan(high) ? value : std::max(high, value);
    }
    return {low, high};
}
