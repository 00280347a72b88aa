// The table window's legend, its captions by the kind of analysis, and the
// places of the effect-size buttons.

#include "programs/brimmeck/table/brimmecktablewindow.h"

#include "common/problem/factornames.h"
#include "common/wordout/textgridword.h"
#include "common/shell/shell.h"
#include "platform/basic.h"
#include "platform/flexgrid.h"
#include "programs/brimmeck/brimmeckprogram.h"

#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include <algorithm>

namespace brimmeck {

namespace {

const QChar kCr(13);
const QChar kTableWindowLayoutLf(10);

QString blanks(qsizetype count)
{
    return QString(std::max<qsizetype>(0, count), QLatin1Char(' '));
}

// Where the counts of the legend's factor lines start: at `designed`, or
// nearer where a line would then be longer than a line of Word's table
// font holds, but two blanks after the longest of the `leads` at least.
qsizetype legendCountColumn(const QStringList& leads, const QStringList& counts, qsizetype designed)
{
    qsizetype longestLead = 0, longestCount = 0;
    for (qsizetype i = 0; i < leads.size(); ++i) {
        longestLead = std::max(longestLead, leads[i].size());
        longestCount = std::max(longestCount, QString(counts[i]).remove(kTableWindowLayoutLf).size());
    }
    return std::max(longestLead + 2, std::min(designed, TableFontLineLength() - longestCount));
}

}  // namespace

// "  Factors", one line per factor with the level counts ending in one
// column (the designated factor in parentheses), the nesting relations and
// the note on imputed scores; lines end with CR, as Word receives them.
// The counts stand N + 6 blanks after the longest name (of N characters)
// where the lines then fit a line of Word's table font; for long names
// they move nearer, two blanks after the longest name at least, so that
// each count stays on its factor's line in the window and in Word.
void BrimmeckTableWindow::setLegend()
{
    const Design& d = program_.problem.design;
    QStringList leads, counts;
    qsizetype n = 0;
    for (int f = 1; f <= d.NumFactors; ++f)
        n = std::max(n, d.FactorNames[size_t(f)].size());
    for (int f = 1; f <= d.NumFactors; ++f) {
        const bool designated = f == choices_.DesignatedFactor;
        const QString name = d.FactorNames[size_t(f)];
        const QString levels = Str(d.FactorLevels[size_t(f)]);
        leads << QStringLiteral("  ") + (designated ? QStringLiteral("(") + name + QStringLiteral(")") : name);
        if (!designated)
            counts << levels;
        else if (choices_.AttritionTestMode)
            counts << QStringLiteral("(") + levels.trimmed() + QStringLiteral(")") + kTableWindowLayoutLf;
        else if (choices_.UnweightedMeansMode || choices_.ProportionalOrGroupMode)
            counts << QString();
        else
            counts << levels;
    }
    const qsizetype column = legendCountColumn(leads, counts, 2 * n + 8);
    QString text = QStringLiteral("  Factors") + kCr;
    for (qsizetype i = 0; i < leads.size(); ++i)
        text += leads[i] + (counts[i].isEmpty() ? QString() : blanks(column - leads[i].size()) + counts[i]) + kCr;
    if (choices_.NestingSpecified)
        for (const NestingStatement& s : choices_.Nestings)
            text += QStringLiteral("  ") + ListedFactorName(d, s.nested) + QStringLiteral(" nested under ")
                + ListedFactorName(d, s.nesting) + kCr;
    // The imputed scores of the scores analysed: the unequal cell sizes
    // window's in its modes, else the data grid's.
    const int imputed = choices_.unequalCellSizes() ? program_.unequal.ImputedScoreCount
                                                    : program_.problem.scores.ImputedScoreCount;
    if (imputed > 0)
        text += QStringLiteral("  There ") + (imputed == 1 ? QStringLiteral("was") : QStringLiteral("were"))
            + Str(imputed) + QStringLiteral(" implanted ")
            + (imputed == 1 ? QStringLiteral("score") : QStringLiteral("scores"))
            + QStringLiteral(".  (* = df subtracted).");
    legend_ = text;
    QString shown = text;
    shown.replace(QString(kTableWindowLayoutLf) + kCr, QString(kTableWindowLayoutLf)).replace(kCr, kTableWindowLayoutLf);
    legendLabel->setText(shown);
    legendLabel->show();
}

// The Return button and the window's caption name the kind of analysis.
void BrimmeckTableWindow::setCaptions()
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
        tableGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    }
    setWindowTitle(prefix + QStringLiteral("Analysis of Variance Table"));
}

void BrimmeckTableWindow::placeOwnControls()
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

const QWidget* BrimmeckTableWindow::buttonRow() const
{
    return RestartButton;
}

BrimmeckTableWindow* ShowAnovaTableWindow(BrimmeckProgram& program)
{
    return ShowNewTableWindow<BrimmeckTableWindow>(program.shell, program);
}

}  // namespace brimmeck
