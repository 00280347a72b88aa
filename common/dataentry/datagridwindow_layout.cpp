// The data grid's layout: the grid's columns as the load builds them, the
// rows in view, the proportional resize, the widened score column and the
// timer that takes the "Saving" notice down.

#include "common/dataentry/dataentry.h"
#include "common/dataentry/datagridwindow.h"
#include "common/dataentry/gridorder.h"
#include "common/dataentry/widencolumn.h"
#include "common/shell/shell.h"
#include "common/problem/factornames.h"
#include "common/problem/problem.h"
#include "platform/basic.h"
#include "platform/flexgrid.h"

#include <QCoreApplication>
#include <QLabel>
#include <QStyle>

#include <algorithm>
#include <cmath>

// The grid's designed width: the factor names are shortened when the name
// and level columns leave less than 3000 designed twips of the grid for the
// scores.
double DataGridWindow::gridDesignWidth() const
{
    for (const ControlPlace& place : designedPlaces())
        if (QLatin1String(place.name) == QLatin1String("scoresGrid"))
            return place.width;
    Q_ASSERT(false);
    return 0;
}

// Widths of the grid's columns are measured in the font the grid draws in,
// which the layout scales with the screen, not in the window's own font.
double DataGridWindow::textWidthTwips(const QString& text) const
{
    return QFontMetricsF(scoresGrid->font()).horizontalAdvance(text) * scoresGrid->twipsPerPixelX();
}

// The grid's width on the screen over its designed width: the layout's
// scale, by which the texts measured in the grid's font grow as well.
double DataGridWindow::gridScale() const
{
    return scoresGrid->width() * scoresGrid->twipsPerPixelX() / gridDesignWidth();
}

// The width a fixed column needs to show `text` whole: the text in the
// grid's font and the margin the grid keeps on either side of a cell's text.
double DataGridWindow::cellWidthTwips(const QString& text) const
{
    return scoresGrid->CellTextWidth(text);
}

// The widest level text of `factor` (its labels or its level numbers) as
// cellWidthTwips measures it.
double DataGridWindow::levelColumnNeed(int factor) const
{
    double widest = 0;
    for (int level = 1; level <= design_.FactorLevels[size_t(factor)]; ++level)
        widest = std::max(widest, cellWidthTwips(LevelText(design_, factor, level)));
    return widest;
}

// A fixed column's width: `designed`, widened where a text `need` wide
// would not show whole in it, times `narrow`.
int DataGridWindow::fixedColumnWidth(double designed, double need, double narrow) const
{
    return int(std::lround(std::max(designed, need) * narrow));
}

// The name and level columns of column pair p, showing factor f, follow
// the row number, as the design stood when the grid was built: every row
// shows the factor's name, and the level that row's score has.
void DataGridWindow::fillFactorColumns(int p, int f)
{
    const QString name = design_.FactorNames[size_t(f)];
    QStringList levels;
    for (int level = 1; level <= design_.FactorLevels[size_t(f)]; ++level)
        levels << (IsTimeOrSubject(design_, rows(), f) ? QString::number(level)
                                                      : LevelText(design_, f, level));
    scoresGrid->setColumnTexts(2 * p, [name](int) { return name; });
    if (levels.isEmpty())
        return;
    scoresGrid->setColumnTexts(2 * p + 1, [this, levels, f](int row) {
        return levels.value(RowLevel(design_, rows(), f, row) - 1);
    });
}

GridRows DataGridWindow::rows() const
{
    return dataEntry_.options.rows;
}

void DataGridWindow::buildGrid()
{
    if (rows() == GridRows::Groups)
        return buildGroupGrid();
    const int k = design_.NumFactors;
    const int n = design_.NumScores;
    const double w = textWidthTwips(QStringLiteral("W"));
    const double narrow = shell_.preferences.RunMaximizedSetting == QLatin1String("True") ? 0.7 : 1.0;
    const std::vector<int> pairs = ColumnPairFactors(design_, rows());
    scoresGrid->setUpdatesEnabled(false);
    scoresGrid->setCols(2 * k + 1);
    scoresGrid->setRows(n);
    scoresGrid->setFixedCols(2 * k);
    for (int p = 0; p < int(pairs.size()); ++p) {
        const int f = pairs[size_t(p)];
        const QString& name = design_.FactorNames[size_t(f)];
        const double t = textWidthTwips(name);
        if (IsTimeOrSubject(design_, rows(), f)) {
            scoresGrid->setColWidth(2 * p, fixedColumnWidth(0.55 * t + 1.9 * w, cellWidthTwips(name)));
            scoresGrid->setColWidth(2 * p + 1, fixedColumnWidth(1.5 * w, levelColumnNeed(f)));
            continue;
        }
        const double extra = name.size() == 1 ? 0.6 * w : name.size() <= 3 ? 0.5 * w : 0.0;
        scoresGrid->setColWidth(2 * p, fixedColumnWidth(1.5 * t + extra, cellWidthTwips(name), narrow));
        const int levels = design_.FactorLevels[size_t(f)];
        const QString first = design_.LevelLabels[size_t(f)].value(1);
        const double levelWidth = design_.UseLevelLabels && !IsNumeric(first)
                                      ? 1.2 * double(first.size()) * w
                                      : Int(std::log10(levels + 1) + 2) * 0.9 * w;
        scoresGrid->setColWidth(2 * p + 1, fixedColumnWidth(levelWidth, levelColumnNeed(f), narrow));
    }
    for (int p = 0; p < int(pairs.size()); ++p)
        fillFactorColumns(p, pairs[size_t(p)]);
    scoresGrid->setColWidth(2 * k, int(std::lround(8 * w)));
    scoresGrid->setColAlignment(2 * k, FlexAlign::LeftCenter);
    double scoreLeft = 0;
    for (int c = 0; c < 2 * k; ++c)
        scoreLeft += scoresGrid->ColWidth(c);
    // 3000 designed twips are left for the scores, on any screen.
    if (scoresGrid->width() * scoresGrid->twipsPerPixelX() < scoreLeft + 3000 * gridScale())
        shortenFactorNames();
    scoresGrid->setUpdatesEnabled(true);
}

// The name columns show the names cut to the length the factor count
// allows (Time and Subj stay whole); the design keeps the names as
// entered, and the cut names are kept beside them when some name was
// longer.
void DataGridWindow::shortenFactorNames()
{
    const int k = design_.NumFactors;
    const bool overTime = rows() == GridRows::SubjectsOverTime;
    const int keep = overTime ? 3 : ShortNameLength(k, design_.UseLevelLabels);
    const double w = textWidthTwips(QStringLiteral("W"));
    std::array<QString, kFactorSlots> names = ShortenedFactorNames(design_, keep);
    for (int f = 1; f <= k; ++f)
        if (IsTimeOrSubject(design_, rows(), f))
            names[size_t(f)] = design_.FactorNames[size_t(f)];
    for (int f = 1; f <= k; ++f)
        if (names[size_t(f)] != design_.FactorNames[size_t(f)])
            dataEntry_.state.CutFactorNames = names;
    const std::vector<int> pairs = ColumnPairFactors(design_, rows());
    for (int p = 0; p < int(pairs.size()); ++p) {
        const int f = pairs[size_t(p)];
        if (IsTimeOrSubject(design_, rows(), f))
            continue;
        const QString& cut = names[size_t(f)];
        const double designed = 1.5 * textWidthTwips(cut) + 0.6 * w;
        scoresGrid->setColWidth(2 * p, fixedColumnWidth(designed, cellWidthTwips(cut)));
        scoresGrid->setColumnTexts(2 * p, [cut](int) { return cut; });
    }
}

void DataGridWindow::recordColumnFractions()
{
    const double gridWidth = scoresGrid->width() * scoresGrid->twipsPerPixelX();
    columnFractions_.clear();
    for (int c = 0; c < scoresGrid->Cols(); ++c)
        columnFractions_.push_back(scoresGrid->ColWidth(c) / std::max(1.0, gridWidth));
}

void DataGridWindow::computeVisibleRows()
{
    const double p = scoresGrid->twipsPerPixelY();
    const double gridHeight = scoresGrid->height() * p;
    const double rowHeight = design_.NumScores > 0 ? scoresGrid->RowHeight(0) : 0;
    VisibleGridRows = int(Int((gridHeight - 2 * p) / (rowHeight + p))) - 2;
}

void DataGridWindow::onResized()
{
    WidenItem->setEnabled(!(isMinimized() || isMaximized()));
    if (layout_.resizeSuppressed())
        return;
    layout_.resize(QStringLiteral("Arial"));
    const double gridWidth = scoresGrid->width() * scoresGrid->twipsPerPixelX();
    for (int c = 0; c < int(columnFractions_.size()) && c < scoresGrid->Cols(); ++c)
        scoresGrid->setColWidth(c, int(std::lround(gridWidth * columnFractions_[size_t(c)])));
    computeVisibleRows();
}

void DataGridWindow::onSavingTimerElapsed()
{
    savingIcon->hide();
    if (shell_.flags.SavingShown) {
        headingLabel->resize(headingLabel->width(), headingLabel->height() / 2);
        shell_.flags.SavingShown = false;
    }
    showHeading();
    scoresGrid->show();
}

// The heading over the grid names the problem whenever the grid shows its
// scores: "Enter Data for " and the problem label and a colon, or "Enter
// Data:" for a problem without a label, in dark blue on one line. The
// saving notice takes its place for a moment.
void DataGridWindow::showHeading()
{
    const QString& label = design_.ProblemLabel;
    headingLabel->setText(label.isEmpty() ? QStringLiteral("Enter Data:")
                                          : QStringLiteral("Enter Data for ") + label + QStringLiteral(":"));
    QPalette blue = headingLabel->palette();
    blue.setColor(QPalette::WindowText, QColor(0, 0, 0xC0));
    headingLabel->setPalette(blue);
    headingLabel->setWordWrap(false);
    headingLabel->show();
}

void DataGridWindow::onWidenColumnTriggered()
{
    WidenEntryColumn(*scoresGrid, *this, *centralWidget(), shell_.layout);
}
