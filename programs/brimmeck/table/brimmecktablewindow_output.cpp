// The table window's output: the table as clipboard text, the selected
// rows, the printout and Word.

#include "programs/brimmeck/table/brimmecktablewindow.h"

#include "common/output/anovaclipboard.h"
#include "common/shell/shell.h"
#include "common/shell/windowcommands.h"
#include "common/wordout/anovatoword.h"
#include "platform/flexgrid.h"
#include "programs/brimmeck/brimmeckprogram.h"

#include <QAction>
#include <QLabel>

#include <algorithm>

namespace brimmeck {

namespace {

// The p values of the printout end two characters further right than on
// the clipboard.
constexpr int kPrintedProbabilityWidth = 9;

}  // namespace

// The table as the clipboard and the printer take it: the window's table
// (renamed sources once a command has taken them from the grid) under the
// legend of the design.
AnovaListing BrimmeckTableWindow::listing() const
{
    const Design& d = program_.problem.design;
    AnovaListing t;
    t.ProblemLabel = d.ProblemLabel;
    t.AnovaTable = table_.grid;
    t.AnovaRowCount = table_.rows;
    t.AnovaDecimals = table_.decimals;
    // The sources carry the analysis's short names; the legend lists the
    // names as entered when they differ.
    const std::array<QString, kFactorSlots> shortNames = SourceLabelNames(program_);
    for (int f = 1; f <= d.NumFactors; ++f)
        t.legend.namesShortened = t.legend.namesShortened || shortNames[size_t(f)] != d.FactorNames[size_t(f)];
    for (int f = 1; f <= d.NumFactors; ++f) {
        LegendFactor factor;
        factor.name = shortNames[size_t(f)];
        if (t.legend.namesShortened)
            factor.fullName = d.FactorNames[size_t(f)];
        factor.levels = d.FactorLevels[size_t(f)];
        factor.errorFactor = f == choices_.DesignatedFactor;
        t.legend.factors.append(factor);
    }
    t.legend.nested = choices_.NestingSpecified;
    if (t.legend.nested)
        t.legend.nestingStatements = choices_.SelectedPairs;
    t.EffectSizeColumns = mode_ == EffectSizeMode::Hays || mode_ == EffectSizeMode::Partial;
    t.Fractions = FractionForm::NoLeadingZero;
    t.Numbers = NumberForm::SevenDigits;
    return t;
}

void BrimmeckTableWindow::onCopyItemTriggered()
{
    CopyTextToClipboard(this, [&] { return AnovaClipboardListing(headingLabel->text(), listing()); });
}

// The selected rows as the grid shows them, every cell followed by a tab
// and every row by LF; the rows are then unselected until the next click.
void BrimmeckTableWindow::onCopyRowsItemTriggered()
{
    const int first = std::min(tableGrid->Row(), tableGrid->RowSel());
    const int last = std::max(tableGrid->Row(), tableGrid->RowSel());
    CopyTextToClipboard(this, [&] {
        QString text;
        for (int row = first; row <= last; ++row) {
            for (int c = 0; c < tableGrid->Cols(); ++c)
                text += tableGrid->TextMatrix(row, c) + QLatin1Char('\t');
            text += QLatin1Char('\n');
        }
        return text;
    });
    tableGrid->clearSelection();
    copyrowsitem->setEnabled(false);
}

void BrimmeckTableWindow::onPrintItemTriggered()
{
    AnovaListing printed = listing();
    printed.ProbabilityWidth = kPrintedProbabilityWidth;
    printed.LevelsWithoutBlank = true;
    printTable(printed);
}

AnovaTableView BrimmeckTableWindow::tableView() const
{
    AnovaTableView view = gridTableView(headingLabel->text(), legend_, program_.tableDesign.NumScores);
    view.variant = AnovaWordVariant::HeadedAppend;
    return view;
}

}  // namespace brimmeck
