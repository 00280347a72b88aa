/*
 * Opens the shared two-way plot window and adds Brimmeck's panels for a third factor to it. A
 * PlotPanels object attached to the window handles the panels button: the first click chooses the
 * factor and draws its first level, and later clicks step through the rest. The button's text
 * tells which of the two a click means, while PanelFactor and PanelLevel hold the place reached.
 * Flipping the pair or going on to the next one makes the button ready again.
 */
#include "programs/brimmeck/brimmeckplots.h"

#include "common/plot/plotwindow.h"
#include "common/plot/twowaycommands.h"
#include "common/results/analysiswindows.h"
#include "common/shell/shell.h"
#include "platform/basicerror.h"
#include "platform/busypointer.h"
#include "platform/prompter.h"
#include "programs/brimmeck/brimmeckprogram.h"

#include <QAction>
#include <QLabel>
#include <QPushButton>

namespace brimmeck {

namespace {

using namespace MsgBoxStyle;

// These captions also serve as state, since onPanelsClicked compares the button's text with
// kShowPanels. A changed caption has to be set through the same constant.
const QString kShowPanels = QStringLiteral("Show &Panels for third factor");
const QString kNextLevel = QStringLiteral("Next &Level");

}  // namespace

void ShowBrimmeckPlots(BrimmeckProgram& program, QWidget* opener, double smallestScore, double largestScore,
                       bool fromGrid)
{
    if (fromGrid)
        ShowTwoWayPlotsFromGrid(program.plots, opener, smallestScore, largestScore);
    else
        ShowTwoWayPlotsFromWindow(program.plots, opener, smallestScore, largestScore,
                                  program.choices.groupSizeMode() ? YAxisStart::LastChosen : YAxisStart::OwnRange);
    // The window may still be loaded from an earlier call. PlotPanels is its child, so it is found
    // here and not attached twice, which would make each click act twice, and it is deleted with
    // the window.
    PlotWindow* plot = program.shell.windows.find<PlotWindow>();
    if (plot && !plot->findChild<PlotPanels*>())
        new PlotPanels(program, *plot);
}

// The panels are offered as in the cell means window; the unequal group
// size design has a single pair, never flipped.
PlotPanels::PlotPanels(BrimmeckProgram& program, PlotWindow& plot) : QObject(&plot), program_(program), plot_(plot)
{
    plot_.PanelsButton->setText(kShowPanels);
    plot_.PanelsButton->setVisible(program_.cellMeans.offersPanels());
    if (program_.choices.groupSizeMode())
        plot_.Flip->hide();
    connect(plot_.PanelsButton, &QPushButton::clicked, this, &PlotPanels::onPanelsClicked);
    connect(plot_.Flip, &QPushButton::clicked, this, &PlotPanels::onFlipClicked);
    connect(plot_.Nextpair, &QPushButton::clicked, this, &PlotPanels::onNextPairClicked);
}

// The whole pair is drawn again: no panel, the button ready.
void PlotPanels::onFlipClicked()
{
    plot_.PanelsButton->setEnabled(true);
    PanelsShown = false;
    PanelLevel = 1;
}

void PlotPanels::onNextPairClicked()
{
    const AnalysisWindows& w = program_.analysisWindows;
    // Past the last selected pair there is no new pair to show, so the panels are left as they
    // are.
    if (w.CurrentPairIndex > program_.shell.results.NumSelectedItems)
        return;
    PanelsShown = false;
    plot_.PanelsButton->setEnabled(true);
}

// Runs one step of the panels per click. For a factor of three levels, the first click draws level
// 1 and turns the button to the next level, the second draws level 2, and the third draws level 3
// and puts the first caption back.
void PlotPanels::onPanelsClicked()
{
    plot_.Presetitem->setText(QStringLiteral("&Designate Min and Max"));
    plot_.Flip->setEnabled(false);
    const Design& d = program_.problem.design;
    if (plot_.PanelsButton->text() == kShowPanels) {
        if (!chooseFactor())
            return;
        // Set before drawing, because drawPanel and panelTitle both read the level from here.
        PanelLevel = 1;
        if (!drawPanel())
            return;
        plot_.PanelsButton->setText(kNextLevel);
        // The next pair is held back while panels remain to be stepped through.
        plot_.Nextpair->setEnabled(false);
        return;
    }
    ++PanelLevel;
    if (!drawPanel())
        return;
    plot_.PanelsButton->setFocus();
    // Levels count from 1, so the panels are finished when the level reaches the factor's count.
    // Until then the button keeps its caption.
    if (PanelLevel < d.FactorLevels[size_t(PanelFactor)])
        return;
    plot_.PanelsButton->setText(kShowPanels);
    // After the last level the button stays off until a flip or the next pair enables it again.
    plot_.PanelsButton->setEnabled(false);
    if (program_.analysisWindows.CurrentPairIndex <= program_.shell.results.NumSelectedItems) {
        plot_.Nextpair->setEnabled(true);
        plot_.Nextpair->setFocus();
    }
}

// The same choice as the cell means window's panels.
bool PlotPanels::chooseFactor()
{
    const AnalysisWindows& w = program_.analysisWindows;
    const std::optional<int> chosen = program_.cellMeans.choosePanelFactor(w.AbscissaFactor, w.CurveFactor);
    PanelsShown = chosen.has_value();
    // When no factor is chosen, PanelFactor keeps its former value and the false result makes the
    // caller stop before drawing.
    if (chosen)
        PanelFactor = *chosen;
    return PanelsShown;
}

// The means of the pair at the panel's level, in the orientation drawn;
// while the pair is flipped, in single precision as the flipped drawing
// carries them.
bool PlotPanels::drawPanel()
{
    const AnalysisWindows& w = program_.analysisWindows;
    CellArray means;
    try {
        means = program_.analysis.panelMeans(w.AbscissaFactor, w.CurveFactor, PanelFactor, PanelLevel);
    } catch (const BasicError& error) {
        // The ordinary pointer is brought back before the message waits for an answer. The false
        // result then keeps the caller from changing the buttons as if a panel had been drawn.
        busyPointer().showDefault();
        prompter().MsgBox(QStringLiteral("There was an unexpected error (") + error.description()
                              + QStringLiteral(") in setting up the panels. Click on OK to resume trying to graph; "
                                               "however, the problem may be insurmountable, in which case you "
                                               "will have to start over."),
                          OKOnly | Critical, QStringLiteral("Program Error!"));
        return false;
    }
    // The Flip button's caption tells whether the pair is flipped. The round trip through float
    // drops the extra digits, so 0.1 becomes about 0.1000000015.
    if (plot_.Flip->text() == QStringLiteral("Re&vert"))
        for (double& m : means.values())
            m = double(float(m));
    plot_.DrawPanel(means, panelTitle());
    return true;
}

// "A x B, for G 2", or "A x B, for G - Hi" with level labels.
QString PlotPanels::panelTitle() const
{
    const Design& d = program_.problem.design;
    const AnalysisWindows& w = program_.analysisWindows;
    const auto name = [&](int f) { return d.FactorNames[size_t(f)]; };
    // PanelFactor picks the factor's labels and PanelLevel the label among them. Without labels
    // the level's number is used.
    const QString level = d.UseLevelLabels
        ? QStringLiteral(" - ") + d.LevelLabels[size_t(PanelFactor)].value(PanelLevel)
        : QStringLiteral(" ") + QString::number(PanelLevel);
    return name(w.AbscissaFactor) + QStringLiteral(" x ") + name(w.CurveFactor) + QStringLiteral(", for ")
        + name(PanelFactor) + level;
}

}  // namespace brimmeck
