// The plot window in Brimmeck's variant: its captions, its end of the set
// of pairs and the panels of a third factor that Brimmeck draws on it.

#include "common/plot/grapher.h"

#include <QAction>
#include <QMenu>
#include <QPushButton>

// Brimmeck's window as designed: "&Next set" and "&Return to Grid", no
// X-Axis Options (its plots put the levels at their indices only).
void Grapher::brimmeckCaptions()
{
    Nextpair->setText(QStringLiteral("&Next set"));
    CancelButton->setText(QStringLiteral("&Return to Grid"));
    adjustitem->menuAction()->setVisible(false);
}

// Brimmeck leaves the last pair's plot open to every command but Next set.
// The chart is not drawn again, so Decolorize keeps the caption that tells
// how its curves are drawn.
void Grapher::brimmeckLastPair()
{
    Nextpair->setEnabled(false);
    CancelButton->setFocus();
}

void Grapher::DrawPanel(const CellArray& means, const QString& title)
{
    means_ = means;
    graphHeading_ = title;
    drawChart(ChartDrawing::NextPair);
    DecolorizeItem->setText(QStringLiteral("Decolorize"));
}
