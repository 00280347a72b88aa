// The cell means window's table of group means, for an analysis with a
// single factor to compare: the level, its number of scores, its mean and
// its standard deviation.

#include "common/results/cellmeanswindow.h"

#include "common/problem/problem.h"
#include "common/results/groupmeanstext.h"
#include "platform/flexgrid.h"

#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>

#include <cmath>

namespace {

// The columns' widths in quarters of the width of "W".
constexpr double kGroupColumnQuarters[] = {30, 10, 24, 24};

}  // namespace

void CellMeansWindow::loadGroupMeans()
{
    setWindowTitle(QStringLiteral("Group Means"));
    columnFactorLabel->hide();
    rowFactorLabel->hide();
    Nextpair->hide();
    const QList<QStringList> texts = GroupMeansTexts(groups_, groupLabels());
    Means->setFixedRows(0);
    Means->setFixedCols(0);
    Means->setRows(int(texts.size()));
    Means->setCols(int(texts.first().size()));
    for (qsizetype r = 0; r < texts.size(); ++r)
        for (qsizetype c = 0; c < texts[r].size(); ++c)
            Means->setTextMatrix(int(r), int(c), texts[r][c]);
    Means->setColAlignment(0, FlexAlign::LeftTop);
    for (int c = 1; c < Means->Cols(); ++c)
        Means->setColAlignment(c, FlexAlign::LeftCenter);
    setGroupColumnWidths();
    copyLabel_ = analysis_.stepHeading(AnalysisStep::group());
    headingLabel->setText(copyLabel_);
    headingLabel->setVisible(!copyLabel_.isEmpty());
}

// The level labels of factor 1 when they are in use, else nothing.
QStringList CellMeansWindow::groupLabels() const
{
    const Design& d = problem_.design;
    QStringList labels;
    if (d.UseLevelLabels)
        for (int level = 1; level <= d.FactorLevels[1]; ++level)
            labels << d.LevelLabels[1].value(level);
    return labels;
}

// The columns at their designed widths, measured in the font the grid
// shows its texts in (the layout scales it with the screen), or at their
// widest texts where those are wider; the window's fit then sizes the grid
// to them.
void CellMeansWindow::setGroupColumnWidths()
{
    const double twips = Means->twipsPerPixelX();
    const double quarter = QFontMetrics(Means->font()).horizontalAdvance(QLatin1Char('W')) * twips / 4.0;
    for (size_t c = 0; c < std::size(kGroupColumnQuarters); ++c)
        Means->setColWidth(int(c), int(std::lround(kGroupColumnQuarters[c] * quarter)));
    widenColumnsToTheirTexts();
}
