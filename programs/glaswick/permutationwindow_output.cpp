// The permutation window's copy, print and Word commands: they read the
// last table from the grid, also while a change of n keeps it hidden. The
// print and Word commands of a table of many cells show their progress in
// place of the Display button and can be given up, as a long draw can.

#include "programs/glaswick/permutationwindow.h"

#include "common/output/printcommands.h"
#include "common/output/textgridoutput.h"
#include "common/shell/hiddenhelperwindow.h"
#include "common/shell/shell.h"
#include "platform/basicerror.h"
#include "platform/flexgrid.h"
#include "platform/workprogress.h"
#include "programs/glaswick/glaswickprogram.h"
#include "programs/glaswick/permutationword.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>

namespace glaswick {

namespace {

// The progress bar's steps for the whole of a stage.
constexpr int kProgressSteps = 1000;
// The window's side of long output: each report moves the bar, and every
// `interval` milliseconds the window repaints and takes a click on Cancel.
// The command's stages share the bar, each its own part of it in turn, so
// that the bar runs from start to end once. Cancel, or the window unloaded
// meanwhile, gives the work up with the error of a cancelled dialog, which
// the print and Word commands end silently on, printing nothing and saving
// nothing.
class OutputProgress final : public WorkProgress {
public:
    OutputProgress(QProgressBar* bar, int stages, qint64 interval, std::function<bool()> givenUp)
        : bar_(bar), stages_(std::max(stages, 1)), interval_(interval), givenUp_(std::move(givenUp))
    {
        sinceEvents_.start();
    }

    void report(qint64 done, qint64 total) override
    {
        if (done < lastDone_)  // a stage begins again from none done
            stage_ = std::min(stage_ + 1, stages_ - 1);
        lastDone_ = done;
        if (done > 0 && sinceEvents_.elapsed() < interval_)
            return;
        const qint64 within = std::min(done, total) * kProgressSteps / std::max<qint64>(total, 1);
        if (bar_)
            bar_->setValue(std::max(bar_->value(), int((stage_ * kProgressSteps + within) / stages_)));
        QCoreApplication::processEvents();
        sinceEvents_.restart();
        if (givenUp_())
            throw BasicError(BasicError::CancelError);
    }

private:
    QPointer<QProgressBar> bar_;
    int stages_;
    int stage_ = 0;
    qint64 lastDone_ = 0;
    qint64 interval_;
    std::function<bool()> givenUp_;
    QElapsedTimer sinceEvents_;
};

}  // namespace

void PermutationWindow::runOutput(const std::function<void()>& command, int stages)
{
    const bool quiet = !table_ || std::int64_t(table_->K + 1) * (table_->n + 1) <= kQuietOutputCells;
    if (quiet) {
        command();
        return;
    }
    beginProgress(kProgressSteps);
    const QPointer<PermutationWindow> self(this);
    OutputProgress progress(progressBar, stages, outputEventInterval,
                            [this, self] { return !self || !shell_.windows.isLoaded(this) || cancelled_; });
    {
        const WorkProgressScope watched(progress);
        command();
    }
    if (self && shell_.windows.isLoaded(this))
        showProgress(false);
}

void PermutationWindow::onCopyTriggered()
{
    CopyTextToClipboard(this, [&] {
        return TabbedRowsText(GridTextsOf(*permutationGrid), 0, permutationGrid->Rows() - 1);
    });
}

// Two empty lines, every row with two blanks before each cell, and a last
// empty line; no title and no fixed columns.
void PermutationWindow::onPrintTriggered()
{
    const TextGrid grid = GridTextsOf(*permutationGrid);
    runOutput([&] {
        PrintListing(shell_.helperWindow()->printerDialog, QStringLiteral("Print Permutation Table"),
                     shell_.profile.programName, [&](ListingWriter& page) {
                         page.endLine();
                         page.endLine();
                         for (int r = 0; r < grid.Rows(); ++r) {
                             ReportWorkProgress(r, grid.Rows());
                             for (const QString& cell : grid.cells[r])
                                 page.write(QStringLiteral("  ") + cell);
                             page.endLine();
                         }
                         page.endLine();
                     });
    });
}

void PermutationWindow::onNewWordDocumentTriggered()
{
    writeToWord(false);
}

void PermutationWindow::onExistingWordDocumentTriggered()
{
    writeToWord(true);
}

void PermutationWindow::writeToWord(bool existingDocument)
{
    const TitledTableWordView view =
        PermutationWordView(kPermutationTitle, GridTextsOf(*permutationGrid), shell_.system.WordVersion);
    runOutput([&] {
        RunWordCommand(shell_, existingDocument ? WordDialog::Open : WordDialog::Save,
                       [&](WordOutputState& state, const FileChooser& choose) {
                           TitledTableToWordDocument(state, view, choose, existingDocument);
                       });
    }, 2);
}

}  // namespace glaswick
