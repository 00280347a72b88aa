// The table window's legend, its captions by the kind of analysis, and the
// places of the legend and the grid.

#include "programs/brimmeck/table/form6.h"

#include "common/problem/factornames.h"
#include "common/shell/shell.h"
#include "platform/basic.h"
#include "platform/flexgrid.h"
#include "platform/helpwindow.h"
#include "programs/brimmeck/brimmeckprogram.h"

#include <QAction>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>

#include <algorithm>
#include <cmath>

namespace brimmeck {

namespace {

const QChar kCr(13);
const QChar kLf(10);

QString blanks(qsizetype count)
{
    return QString(std::max<qsizetype>(0, count), QLatin1Char(' '));
}

}  // namespace

// "  Factors", one line per factor with the level counts ending in one
// column (the designated factor in parentheses), the nesting relations and
// the note on imputed scores; lines end with CR, as Word receives them.
void Form6::setLegend()
{
    const Design& d = program_.problem.design;
    auto nameOf = [&](int f) { return d.FactorNames[size_t(f)]; };
    qsizetype n = 0;
    for (int f = 1; f <= d.NumFactors; ++f)
        n = std::max(n, nameOf(f).size());
    QString text = QStringLiteral("  Factors") + kCr;
    for (int f = 1; f <= d.NumFactors; ++f) {
        const bool designated = f == choices_.DesignatedFactor;
        const QString name = nameOf(f);
        const QString gap = blanks(n + 6 + n - name.size() - (designated ? 2 : 0));
        const QString levels = Str(d.FactorLevels[size_t(f)]);
        text += QStringLiteral("  ") + (designated ? QStringLiteral("(") + name + QStringLiteral(")") : name);
        if (!designated)
            text += gap + levels + kCr;
        else if (choices_.AttritionTestMode)
            text += gap + QStringLiteral("(") + levels.trimmed() + QStringLiteral(")") + kLf + kCr;
        else if (choices_.UnweightedMeansMode || choices_.ProportionalOrGroupMode)
            text += kCr;
        else
            text += gap + levels + kCr;
    }
    if (choices_.NestingSpecified)
        for (const NestingStatement& s : choices_.Nestings)
            text += QStringLiteral("  ") + ListedFactorName(d, s.nested) + QStringLiteral(" nested under ")
                + ListedFactorName(d, s.nesting) + kCr;
    const int imputed = program_.problem.scores.ImputedScoreCount;
    if (imputed > 0)
        text += QStringLiteral("  There ") + (imputed == 1 ? QStringLiteral("was") : QStringLiteral("were"))
            + Str(imputed) + QStringLiteral(" implanted ")
            + (imputed == 1 ? QStringLiteral("score") : QStringLiteral("scores"))
            + QStringLiteral(".  (* = df subtracted).");
    legend_ = text;
    QString shown = text;
    shown.replace(QString(kLf) + kCr, QString(kLf)).replace(kCr, kLf);
    Label2->setText(shown);
    Label2->show();
}

// The Return button and the window's caption name the kind of analysis.
void Form6::setCaptions()
{
    QString prefix;
    if (choices_.AttritionTestMode || choices_.ProportionalOrGroupMode || choices_.UnweightedMeansMode)
        CancelButton->setText(QStringLiteral("&Return to Grid"));
    if (choices_.AttritionTestMode && !choices_.UnweightedMeansMode && !choices_.ProportionalOrGroupMode)
        prefix = QStringLiteral("Attrition ") + prefix;
    if (choices_.ProportionalOrGroupMode)
        prefix = (choices_.NestingSpecified ? QStringLiteral("Unequal Group Size ")
                                            : QStringLiteral("Proportional Cell Size "))
            + prefix;
    if (choices_.UnweightedMeansMode && !choices_.AttritionTestMode)
        prefix = QStringLiteral("Unweighted Means ") + prefix;
    if (choices_.SimpleEffectsMode) {
        CancelButton->setText(QStringLiteral("&Return to Simple Effects Window"));
        copyitem->setText(QStringLiteral("&Copy Entire Table to Clipboard"));
        copyrowsitem->setVisible(true);
        Grid2->setSelectionBehavior(QAbstractItemView::SelectRows);
    }
    setWindowTitle(prefix + QStringLiteral("Analysis of Variance Table"));
}

// The legend below the heading, the grid below the legend and above the
// buttons (scrolling when its rows do not fit), and the columns sized for
// their texts: the sources' column for the widest source, the others in
// shares of the width of "W", shrunk together when the grid is narrower.
void Form6::placeLegendAndGrid()
{
    const int top = Label1->isHidden() ? Label1->y() : Label1->y() + Label1->height();
    const int lines = int(Label2->text().count(kLf)) + 1;
    const int legendHeight = (lines + 1) * QFontMetrics(Label2->font()).height();
    Label2->setGeometry(Label2->x(), top, Label2->width(), legendHeight);
    const int gridTop = top + legendHeight;
    int needed = 2 * Grid2->frameWidth() + Grid2->verticalHeader()->length();
    if (!Grid2->horizontalHeader()->isHidden())
        needed += Grid2->horizontalHeader()->sizeHint().height();
    const int room = std::max(1, RestartButton->y() - gridTop);
    const bool shortened = needed > room;
    Grid2->setGeometry(Grid2->x(), gridTop, Grid2->width(), shortened ? int(0.99 * room) : needed);

    const double twips = Grid2->twipsPerPixelX();
    const QFontMetrics metrics(Grid2->font());
    const double w = metrics.horizontalAdvance(QLatin1Char('W')) * twips;
    double widest = 0;
    for (int row = 0; row < Grid2->Rows(); ++row)
        widest = std::max(widest, metrics.horizontalAdvance(Grid2->TextMatrix(row, 0)) * twips);
    const double first = widest + w;
    const double halves[] = {6, 18, 17, 13, choices_.SimpleEffectsMode ? 14.0 : 12.0};
    double total = first + (shortened ? 25 * twips : 0);
    for (double h : halves)
        total += std::round(h * w / 2);
    const double available = Grid2->width() * twips;
    const double factor = available < total ? (available - first - 250) / (total - first) : 1.0;
    Grid2->setColWidth(0, CLng(first));
    for (int c = 1; c <= 5; ++c)
        Grid2->setColWidth(c, CLng(std::round(halves[c - 1] * w / 2) * factor));
}

void Form6::Form_Resize()
{
    if (layout_.resizeSuppressed())
        return;
    layout_.resize(QStringLiteral("Arial"));
    QFont font = Label2->font();
    font.setFamily(QStringLiteral("Courier New"));
    Label2->setFont(font);
    placeLegendAndGrid();
    placeEffectSizeButtons();
}

// Revert lies over the button of the effect size shown, is hidden before
// any choice, and lies behind the last chosen button after Revert.
void Form6::placeEffectSizeButtons()
{
    QRadioButton* chosen = OmegaChoice[partialChosen_ ? 1 : 0];
    QRadioButton* revert = OmegaChoice[2];
    switch (mode_) {
    case EffectSizeMode::Plain: revert->hide(); break;
    case EffectSizeMode::Hays:
    case EffectSizeMode::Partial:
        revert->setGeometry(chosen->geometry());
        revert->show();
        revert->raise();
        break;
    case EffectSizeMode::Reverted: chosen->raise(); break;
    }
}

bool Form6::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Resize && watched == centralWidget()) {
        Form_Resize();
    } else if (event->type() == QEvent::MouseButtonRelease
               && static_cast<QMouseEvent*>(event)->button() == Qt::RightButton) {
        if (const int topic = helpTopics_.value(watched)) {
            ShowWhatsThisTopic(static_cast<QWidget*>(watched), shell_.system.HelpFilePath, topic);
            return true;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

Form6* ShowAnovaTableWindow(BrimmeckProgram& program)
{
    if (Form6* loaded = program.shell.windows.find<Form6>())
        program.shell.windows.unload(loaded);
    auto* form = new Form6(program);
    form->show();
    form->raise();
    form->activateWindow();
    return form;
}

}  // namespace brimmeck
