// The table window's legend and table: the texts of the factors and of the
// engine's table, the legend placed below the heading and the grid below
// the legend, with columns sized for their texts.

#include "programs/tesselin/form6.h"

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

void Form6::showLegend(bool withNesting)
{
    QStringList lines = WindowLegendLines(engine_);
    if (withNesting && engine_.analysis.IsNested)
        for (int i = 1; i <= shell_.results.NumSelectedItems; ++i)
            lines << windows_.SelectedItems.value(i);
    legendLines_ = lines;
    Label2->setText(legendLines_.join(QLatin1Char('\n')));
    Label2->show();
    LegendLineHeight = QFontMetrics(Label2->font()).height();
    LegendHeight = int(std::lround((legendLines_.size() + 1.5) * LegendLineHeight));
}

void Form6::fillTable()
{
    fillTable(shell_.preferences.ShowSmallFs);
}

void Form6::fillTable(bool showSmallFs)
{
    AnovaResults& r = engine_.results;
    FormatPolynomialTotal(r, engine_.transform.PolynomialDegree);
    shownSmallFs_ = showSmallFs;
    const QList<QStringList> texts =
        ShownAnovaTexts(r.AnovaTable, r.AnovaRowCount, TableOptionsFor(engine_, showSmallFs));
    Grid2->setRows(int(texts.size()));
    for (int row = 0; row < texts.size(); ++row)
        for (int c = 0; c < 6; ++c)
            Grid2->setTextMatrix(row, c, texts[row][c]);
    for (int c = 1; c <= 4; ++c)
        Grid2->setColAlignment(c, FlexAlign::RightCenter);
    Grid2->setColAlignment(5, FlexAlign::CenterCenter);
    LayoutRowCount = Grid2->Rows();
    if (Grid2->Rows() > 1)
        Grid2->setCol(5);
}

// The legend below the heading, the grid below the legend and above the
// buttons, and the columns sized for their texts.
void Form6::placeLegendAndGrid()
{
    const int top = Label1->isHidden() ? Label1->y() : Label1->y() + Label1->height();
    // The legend's height follows the font the layout gives it now, so
    // that its lines never run under the table when the window grows.
    const int lines = int(Label2->text().count(QLatin1Char('\n'))) + 1;
    LegendHeight = int(std::lround((lines + 1.5) * LegendLineHeight));
    Label2->setGeometry(Label2->x(), top, Label2->width(), LegendHeight);
    const int gridTop = Label2->isHidden() ? top : top + LegendHeight;
    // The table's own rows and heading decide its height; when they do not
    // fit above the buttons the table takes the room there is and scrolls,
    // so that the Total row can always be reached.
    int needed = 2 * Grid2->frameWidth() + Grid2->verticalHeader()->length();
    if (!Grid2->horizontalHeader()->isHidden())
        needed += Grid2->horizontalHeader()->sizeHint().height();
    const int room = std::max(1, NextButton->y() - gridTop);
    const bool scrolls = needed > room;
    Grid2->setGeometry(Grid2->x(), gridTop, Grid2->width(), scrolls ? room : needed);

    const double twips = Grid2->twipsPerPixelX();
    const QFontMetrics metrics(Grid2->font());
    const double w = metrics.horizontalAdvance(QLatin1Char('W')) * twips;
    double widest = 0;
    for (int row = 0; row < Grid2->Rows(); ++row)
        widest = std::max(widest, metrics.horizontalAdvance(Grid2->TextMatrix(row, 0)) * twips);
    SourceColumnWidth = int(std::lround(widest));
    const double first = SourceColumnWidth + w;
    const double h = w / 2;
    const double halves[] = {5, 17, 15, 14, 9};
    double total = first + (scrolls ? 25 * twips : 0);
    for (double n : halves)
        total += n * h;
    const double available = Grid2->width() * twips;
    const double factor = available < total ? (available - first - 50) / (total - first) : 1.0;
    Grid2->setColWidth(0, CLng(first));
    for (int c = 1; c <= 5; ++c)
        Grid2->setColWidth(c, CLng(halves[c - 1] * h * factor));
}

}  // namespace tesselin
