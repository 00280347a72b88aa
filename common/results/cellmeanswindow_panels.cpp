// The cell means window's panels: the pair on show at each level of a third
// factor, one panel per press. The means of each panel come from the
// program's variant as new values; the design and the pair stay as they
// are.

#include "common/results/cellmeanswindow.h"

#include "common/problem/problem.h"
#include "common/results/analysiswindows.h"
#include "common/results/cellmeansvariant.h"
#include "common/shell/shell.h"

#include <QLabel>
#include <QPushButton>

namespace {

const QString kShowPanels = QStringLiteral("Show &Panels for third factor");
const QString kNextLevel = QStringLiteral("Next &Level");

}  // namespace

void CellMeansWindow::onPanelsClicked()
{
    if (PanelsButton->text() == kShowPanels) {
        if (!startPanels())
            return;
        panelLevel_ = 1;
        PanelsButton->setText(kNextLevel);
        Nextpair->setEnabled(false);
        showPanel();
        return;
    }
    ++panelLevel_;
    PanelsButton->setText(kNextLevel);
    if (PanelsButton->isVisible())
        PanelsButton->setFocus();
    if (panelLevel_ >= problem_.design.FactorLevels[size_t(panelFactor_)]) {
        PanelsButton->setText(kShowPanels);
        PanelsButton->setEnabled(false);
        if (windows_.CurrentPairIndex <= shell_.results.NumSelectedItems) {
            Nextpair->setEnabled(true);
            if (Nextpair->isVisible())
                Nextpair->setFocus();
        }
    }
    showPanel();
}

// The third factor as the user chooses it; false when none was chosen.
bool CellMeansWindow::startPanels()
{
    const std::optional<int> factor = variant_.choosePanelFactor(windows_.AbscissaFactor, windows_.CurveFactor);
    panelsShown_ = factor.has_value();
    if (!factor)
        return false;
    panelFactor_ = *factor;
    return true;
}

// The panel's table in the pair's orientation, headed by the panel; the
// copy and the printout take that heading.
void CellMeansWindow::showPanel()
{
    buildTable(Table::Panel);
    copyLabel_ = headingLabel->text();
}

// A new pair starts without panels.
void CellMeansWindow::endPanels()
{
    panelsShown_ = false;
    PanelsButton->setText(kShowPanels);
    PanelsButton->setEnabled(true);
}

// "For Dose 2", or after the problem label: "Pilot, for Dose 2". The level
// is always its number, with the blank of a non-negative number.
QString CellMeansWindow::panelHeading() const
{
    const Design& d = problem_.design;
    const QString name = variant_.labelName(d, panelFactor_, windows_.AbscissaFactor);
    const QString panel = name + QLatin1Char(' ') + QString::number(panelLevel_);
    const QString& label = d.ProblemLabel;
    return label.isEmpty() ? QStringLiteral("For ") + panel : label + QStringLiteral(", for ") + panel;
}
