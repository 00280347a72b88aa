// The square command: the size checked, then by the button's caption a
// standard square built (on a thread of its own, with progress and
// Cancel), the square randomized, or the standard square shown again.

#include "programs/tuvrenne/latinsquarewindow.h"

#include "common/shell/shell.h"
#include "platform/basic.h"
#include "platform/busypointer.h"
#include "platform/flexgrid.h"
#include "platform/prompter.h"
#include "platform/updown.h"
#include "programs/tuvrenne/tuvrenneprogram.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMetaObject>
#include <QProgressBar>
#include <QPushButton>

#include <cmath>

namespace tuvrenne {

namespace {

// Draws between two reports of a build's progress, besides one at every
// completed row.
constexpr std::uint64_t kProgressInterval = std::uint64_t{1} << 22;

void showMessage(const SquareMessage& message)
{
    prompter().MsgBox(message.text, message.style, message.title);
}

}  // namespace

void LatinSquareWindow::onSquareClicked()
{
    if (building())
        return;
    const SizeCheck check = CheckSquareSize(K_);
    if (!check.accepted) {
        if (check.message)
            showMessage(*check.message);
        K_ = check.size;
        sizeBox->setText(QString::number(check.size));
        return;
    }
    switch (state_) {
    case SquareCommandState::DisplayStandard:
        startBuild();
        break;
    case SquareCommandState::DisplayRandomized:
    case SquareCommandState::DisplayNewlyRandomized:
        randomize();
        break;
    case SquareCommandState::RedisplayStandard:
        showSquare(savedStandardSquare_, state_);
        break;
    }
}

void LatinSquareWindow::onCancelBuildClicked()
{
    cancelBuild_ = true;
}

void LatinSquareWindow::showProgress(bool shown)
{
    squareButton->setVisible(!shown);
    buildProgressBar->setVisible(shown);
    cancelBuildButton->setVisible(shown);
    restartButton->setEnabled(!shown);
    menuBar()->setEnabled(!shown);
}

// The size entry stays disabled from the build on, until Restart.
void LatinSquareWindow::startBuild()
{
    setSizeEntryEnabled(false);
    cancelBuild_ = false;
    buildProgressBar->setRange(0, K_);
    buildProgressBar->setValue(1);
    showProgress(true);
    cancelBuildButton->setFocus();
    const int size = K_;
    const int number = ++buildNumber_;
    UniformSource* source = program_.source.get();
    buildThread_ = std::thread([this, size, source, number] {
        BuildControl control;
        control.cancel = &cancelBuild_;
        control.progressInterval = kProgressInterval;
        control.progress = [this](const BuildProgress& progress) {
            QMetaObject::invokeMethod(
                this, [this, progress] { onBuildProgress(progress); }, Qt::QueuedConnection);
        };
        auto build = std::make_shared<StandardSquareBuild>(BuildStandardSquare(size, *source, control));
        QMetaObject::invokeMethod(
            this, [this, build, number] { onBuildFinished(number, *build); }, Qt::QueuedConnection);
    });
}

void LatinSquareWindow::onBuildProgress(const BuildProgress& progress)
{
    if (building())
        buildProgressBar->setValue(progress.rowsDone);
}

// Gives up a build under way and waits for its thread, which stops at its
// next draw.
void LatinSquareWindow::stopBuild()
{
    if (!buildThread_.joinable())
        return;
    cancelBuild_ = true;
    buildThread_.join();
}

// A build given up leaves the window as it was before the click, the size
// entry open again; one that ran away past its draw limit says the square
// is too large.
void LatinSquareWindow::onBuildFinished(int number, const StandardSquareBuild& build)
{
    if (number != buildNumber_ || !buildThread_.joinable())
        return;  // given up and waited for already
    buildThread_.join();
    showProgress(false);
    if (build.outcome != BuildOutcome::Built) {
        setSizeEntryEnabled(true);
        if (build.outcome == BuildOutcome::DrawLimitReached)
            showMessage(TooLargeMessage());
        squareButton->setFocus();
        return;
    }
    standardSquare_ = build.square;
    savedStandardSquare_ = build.square;
    showSquare(standardSquare_, state_);
    squareButton->setFocus();
}

// The next randomization starts from the square the last one left after
// its column and row steps.
void LatinSquareWindow::randomize()
{
    busyPointer().showBusy();
    DisableFormWindow(this);
    Randomization randomization = RandomizeSquare(standardSquare_, *program_.source);
    standardSquare_ = std::move(randomization.columnsAndRowsPermuted);
    showSquare(randomization.randomized, state_);
    EnableFormWindow(this);
    busyPointer().showDefault();
    // Disabling the window took the focus away; it goes back to the
    // button, whose next press shows the next square.
    squareButton->setFocus();
}

// The grid takes the square, K rows by K columns, every cell centred: up to
// 7 columns share 98% of the grid's width, from 8 on each has an eighth of
// it and the grid scrolls. The caption moves on, the header names the
// square and the output commands are enabled.
void LatinSquareWindow::showSquare(const Square& square, SquareCommandState shownWith)
{
    const int K = square.size();
    squareGrid->show();
    squareGrid->setRows(K);
    squareGrid->setCols(K);
    const double gridTwips = squareGrid->width() * squareGrid->twipsPerPixelX();
    const int width = int(std::nearbyint(gridTwips * 0.98 / std::min(K, 8)));
    for (int c = 0; c < K; ++c) {
        squareGrid->setColAlignment(c, FlexAlign::CenterCenter);
        squareGrid->setColWidth(c, width);
    }
    state_ = NextSquareCommandState(shownWith);
    squareButton->setText(SquareCommandCaption(state_));
    for (int r = 1; r <= K; ++r)
        for (int c = 1; c <= K; ++c)
            squareGrid->setTextMatrix(r - 1, c - 1, QString::number(square.at(r, c)));
    squareHeader->setText(SquareHeaderText(shownWith));
    squareHeader->show();
    recordColumnShares();
    for (QAction* item : {copyItem, printItem, newWordItem, existingWordItem})
        item->setEnabled(true);
}

}  // namespace tuvrenne
