// The table window's legend and table: the texts of the factors and of the
// engine's table.

#include "programs/tesselin/tesselintablewindow.h"

#include "programs/tesselin/tesselinwindows.h"
#include "programs/tesselin/anovatext.h"
#include "common/shell/shell.h"
#include "programs/tesselin/engine/state.h"
#include "platform/basic.h"
#include "platform/flexgrid.h"

#include <QHeaderView>
#include <QLabel>
#include <QPushButton>

#include <algorithm>
#include <cmath>

namespace tesselin {

// Keeps the lines in legendLines_ as well, because tableView joins them again for its caption.
// SelectedItems is read from index 1, and its entry 0 is skipped.
void TesselinTableWindow::showLegend(bool withNesting)
{
    QStringList lines = WindowLegendLines(engine_);
    if (withNesting && engine_.analysis.IsNested)
        for (int i = 1; i <= shell_.results.NumSelectedItems; ++i)
            lines << windows_.SelectedItems.value(i);
    legendLines_ = lines;
    legendLabel->setText(legendLines_.join(QLatin1Char('\n')));
    legendLabel->show();
    LegendLineHeight = QFontMetrics(legendLabel->font()).height();
    // The extra 1.5 lines are spare room: 4 lines of 16 pixels give 5.5 * 16 = 88.
    LegendHeight = int(std::lround((legendLines_.size() + 1.5) * LegendLineHeight));
}

void TesselinTableWindow::fillTable()
{
    fillTable(shell_.preferences.ShowSmallFs);
}

// FormatPolynomialTotal must run before the texts are made from the same results. shownSmallFs_
// records the choice so that tableView later builds the same texts, even when the step overrode
// the user's preference.
void TesselinTableWindow::fillTable(bool showSmallFs)
{
    AnovaResults& r = engine_.results;
    FormatPolynomialTotal(r, engine_.transform.PolynomialDegree);
    shownSmallFs_ = showSmallFs;
    const QList<QStringList> texts =
        ShownAnovaTexts(r.AnovaTable, r.AnovaRowCount, TableOptionsFor(engine_, showSmallFs));
    tableGrid->setRows(int(texts.size()));
    showTableTexts(texts);
    LayoutRowCount = tableGrid->Rows();
    if (tableGrid->Rows() > 1)
        tableGrid->setCol(5);
}

}  // namespace tesselin
