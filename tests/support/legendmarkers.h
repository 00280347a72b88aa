#pragma once
// The marker of each legend entry of a chart control as it is drawn: the
// part of the legend beside each curve's name, cut from the chart's
// picture, so that a test can tell whether the entries look alike.

#include "platform/chartcontrol.h"
#include "tests/support/drawntexts.h"

#include <gtest/gtest.h>

#include <QChart>
#include <QChartView>
#include <QImage>
#include <QLegend>
#include <QList>
#include <QRect>

// For every curve of the chart, in order, the strip of the legend left of
// its name; an empty list when the legend is hidden or a name is not drawn.
inline QList<QImage> LegendMarkerPictures(ChartControl* chart)
{
    const QList<DrawnText> texts = drawnTexts(chart);
    const QImage picture = chart->picture();
    auto* view = chart->findChild<QChartView*>();
    if (!view || !view->chart()->legend()->isVisible())
        return {};
    const QRect legend = view->chart()->legend()->geometry().toAlignedRect();
    QList<QImage> markers;
    for (QAbstractSeries* series : view->chart()->series()) {
        const auto name = std::find_if(texts.begin(), texts.end(), [&](const DrawnText& d) {
            return d.text == series->name() && legend.contains(d.box.center().toPoint());
        });
        if (name == texts.end())
            return {};
        const QRect box = name->box.toAlignedRect();
        markers << picture.copy(QRect(QPoint(legend.left(), box.top()), QPoint(box.left() - 1, box.bottom())));
    }
    return markers;
}

// The chart's legend has an entry for each of its `curves` curves, and no
// two entries' markers look alike.
inline void ExpectLegendTellsCurvesApart(ChartControl* chart, int curves)
{
    const QList<QImage> markers = LegendMarkerPictures(chart);
    ASSERT_EQ(markers.size(), curves);
    for (int a = 0; a < markers.size(); ++a)
        for (int b = a + 1; b < markers.size(); ++b)
            EXPECT_NE(markers[a], markers[b]) << "entries " << a + 1 << " and " << b + 1 << " look alike";
}
