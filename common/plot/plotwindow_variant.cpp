// The plot window in Brimmeck's variant: its captions, its end of the set
// of pairs, its print and the panels of a third factor that Brimmeck draws
// on it.

#include "common/plot/plotwindow.h"

#include <QAction>
#include <QMenu>
#include <QPushButton>

// Brimmeck's window as designed: "&Next set" and "&Return to Grid", no
// X-Axis Options (its plots put the levels at their indices only).
void PlotWindow::brimmeckCaptions()
{
    Nextpair->setText(QStringLiteral("&Next set"));
    CancelButton->setText(QStringLiteral("&Return to Grid"));
    adjustitem->menuAction()->setVisible(false);
}

// Brimmeck leaves the last pair's plot open to every command but Next set.
// The chart is not drawn again, so Decolorize keeps the caption that tells
// how its curves are drawn.
void PlotWindow::brimmeckLastPair()
{
    Nextpair->setEnabled(false);
    CancelButton->setFocus();
}

void PlotWindow::DrawPanel(const CellArray& means, const QString& title)
{
    means_ = means;
    graphHeading_ = title;
    drawChart(ChartDrawing::NextPair);
    DecolorizeItem->setText(QStringLiteral("Decolorize"));
}

// Each menu and button comes back after the print as it was before it:
// Next set disabled at the end of the set stays so, and the buttons the
// load hid stay hidden.
void PlotWindow::brimmeckHideForPrinting()
{
    hiddenForPrint_.clear();
    menusHiddenForPrint_.clear();
    for (QMenu* menu : {FileItem, EditItem, HelpItem})
        if (menu->menuAction()->isVisible())
            menusHiddenForPrint_.push_back(menu->menuAction());
    for (QPushButton* button : {Nextpair, Flip, CancelButton, PanelsButton})
        if (button->isVisible())
            hiddenForPrint_.push_back(button);
    for (QAction* menu : menusHiddenForPrint_)
        menu->setVisible(false);
    for (QWidget* button : hiddenForPrint_)
        button->hide();
}

void PlotWindow::brimmeckShowAfterPrinting()
{
    for (QAction* menu : menusHiddenForPrint_)
        menu->setVisible(true);
    for (QWidget* button : hiddenForPrint_)
        button->show();
    menusHiddenForPrint_.clear();
    hiddenForPrint_.clear();
}
