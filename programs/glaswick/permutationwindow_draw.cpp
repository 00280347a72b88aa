// "&Display Permutations": the counts checked, the table drawn (a slice of
// rows at a time, with progress and Cancel when it is long) and shown.

#include "programs/glaswick/permutationwindow.h"

#include "common/shell/shell.h"
#include "platform/basic.h"
#include "platform/busypointer.h"
#include "platform/flexgrid.h"
#include "platform/integertext.h"
#include "platform/prompter.h"
#include "programs/glaswick/glaswickprogram.h"

#include <QAction>
#include <QCoreApplication>
#include <QFontMetricsF>
#include <QLineEdit>
#include <QMenuBar>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>

#include <cmath>

namespace glaswick {

namespace {

const QString kTooLarge = QStringLiteral("The number you have requested is too large for the program.");
const QString kLimitationTitle = QStringLiteral("Program Limitation!");

void refuseTooLarge()
{
    prompter().MsgBox(kTooLarge, MsgBoxStyle::Critical, kLimitationTitle);
}

// Rows drawn between two looks at the progress and the Cancel button.
int rowsPerSlice(int K)
{
    return std::max(1, int(20000 / std::max(1, K)));
}

}  // namespace

// The checks run in order and the first that fails ends the command. A
// table beyond a million cells is refused as too large, as the counts
// beyond 32766 are: it would take the window's memory and time long before
// it showed.
bool PermutationWindow::countsAccepted()
{
    if (K_ > kMaxCount) {
        refuseTooLarge();
        return false;
    }
    if (K_ < 2) {
        prompter().MsgBox(QStringLiteral("There must be at least 2 Numbers to permute."), MsgBoxStyle::Exclamation,
                          QStringLiteral("Error"));
        K_ = 2;
        countBox->setText(Str(2));
        return false;
    }
    if (n_ < 1) {
        prompter().MsgBox(QStringLiteral("There must be at least 1 permutation."), MsgBoxStyle::Exclamation,
                          QStringLiteral("Error"));
        n_ = 1;
        permutationsBox->setText(Str(1));
        return false;
    }
    if (n_ > kMaxCount || std::int64_t(K_) * n_ > kMaxCells) {
        refuseTooLarge();
        return false;
    }
    return true;
}

void PermutationWindow::onDisplayClicked()
{
    if (!countsAccepted())
        return;
    std::unique_ptr<PermutationTable> drawn = draw();
    if (!drawn)
        return;
    showTable(std::move(drawn));
    for (QAction* item : {copyItem, printItem, newWordItem, existingWordItem})
        item->setEnabled(true);
}

void PermutationWindow::onCancelClicked()
{
    cancelled_ = true;
}

void PermutationWindow::beginProgress(int steps)
{
    cancelled_ = false;
    progressBar->setRange(0, steps);
    progressBar->setValue(0);
    showProgress(true);
    cancelButton->setFocus();
}

void PermutationWindow::showProgress(bool shown)
{
    displayButton->setVisible(!shown);
    progressBar->setVisible(shown);
    cancelButton->setVisible(shown);
    for (QWidget* control : std::initializer_list<QWidget*>{countBox, countUpDown, permutationsBox,
                                                           permutationsUpDown, menuBar()})
        control->setEnabled(!shown);
}

// The table, drawn from a new seed. A short draw keeps the window
// disabled under the busy pointer until it ends; a long one shows its
// progress and takes Cancel between slices of rows. No table when the draw
// was given up or the window unloaded meanwhile.
std::unique_ptr<PermutationTable> PermutationWindow::draw()
{
    PermutationDraw drawing(K_, n_, program_.nextSeed());
    const bool quiet = std::int64_t(K_) * n_ <= kQuietDrawCells;
    busyPointer().showBusy();
    if (quiet) {
        DisableFormWindow(this);
        drawing.drawRows(n_);
        EnableFormWindow(this);
        busyPointer().showDefault();
        return std::make_unique<PermutationTable>(drawing.take());
    }
    beginProgress(n_);
    const QPointer<PermutationWindow> self(this);
    const int slice = rowsPerSlice(K_);
    while (!drawing.drawRows(slice)) {
        progressBar->setValue(drawing.rowsDrawn());
        QCoreApplication::processEvents();
        if (!self || !shell_.windows.isLoaded(this))
            return nullptr;
        if (cancelled_)
            break;
    }
    showProgress(false);
    busyPointer().showDefault();
    if (cancelled_)
        return nullptr;
    return std::make_unique<PermutationTable>(drawing.take());
}

// The grid takes the table: "n" over the row numbers in its fixed column,
// the orderings to the right, every column as wide as K's text takes (1.3
// widths of "0" a character, K's sign blank included), and the fixed
// column as wide as the larger of K's and n's texts takes, so that row
// numbers with more digits than K (a hundred orderings of 20) show whole.
// The cells are computed from the table as the grid asks for them.
void PermutationWindow::showTable(std::shared_ptr<const PermutationTable> table)
{
    table_ = std::move(table);
    const PermutationTable* t = table_.get();
    permutationGrid->show();
    permutationGrid->setCols(t->K + 1);
    permutationGrid->setRows(t->n + 1);
    permutationGrid->setFixedCols(1);
    const double zero =
        QFontMetricsF(permutationGrid->font()).horizontalAdvance(QLatin1Char('0')) * permutationGrid->twipsPerPixelX();
    const int width = int(std::lround(double(Str(t->K).size()) * 1.3 * zero));
    const qsizetype rowNumberCharacters = std::max(Str(t->K).size(), Str(t->n).size());
    permutationGrid->setFixedAlignment(0, FlexAlign::LeftBottom);
    permutationGrid->setColumnTexts(0, [](int row) { return row == 0 ? QStringLiteral("n") : IntegerText(row); });
    permutationGrid->setColWidth(0, int(std::lround(double(rowNumberCharacters) * 1.3 * zero)));
    for (int c = 1; c <= t->K; ++c) {
        permutationGrid->setColWidth(c, width);
        permutationGrid->setColAlignment(c, FlexAlign::CenterTop);
        permutationGrid->setColumnTexts(c, [shown = table_, c](int row) {
            return row == 0 ? QString() : IntegerText(shown->at(row, c));
        });
    }
    recordColumnShares();
}

}  // namespace glaswick
