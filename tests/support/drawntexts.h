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
