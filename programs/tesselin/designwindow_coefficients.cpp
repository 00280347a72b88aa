// The design window's coefficient basis of the multiplicative model, and the
// geometric means of the marginal-means basis with the shift that makes the
// scores positive for them.

#include "programs/tesselin/designwindow.h"

#include "programs/tesselin/tesselinwindows.h"
#include "common/shell/shell.h"
#include "programs/tesselin/engine/polynomials.h"
#include "programs/tesselin/engine/state.h"
#include "programs/tesselin/engine/workingcells.h"
#include "platform/basic.h"
#include "platform/basicerror.h"
#include "platform/prompter.h"
#include "programs/tesselin/engine/scalevalues.h"
#include "programs/tesselin/tesselinprogram.h"

#include <QCheckBox>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>

#include <algorithm>

namespace tesselin {

namespace {

using namespace MsgBoxStyle;

const char kAdjustment1[] =
    "     Geometric means cannot be computed for the raw data, because exclusively positive scores "
    "are required, but 'Euclidization' (adding a constant to all of the scores such that the "
    "minimum transformed score is 1) will solve that problem.";
const char kAdjustment2[] =
    "     Do you want the Euclidizing linear transformation (which in itself does not affect "
    "F-ratios) to be applied?  If not, then arithmetic means will be used.";

}  // namespace

void DesignWindow::onCoefficientsBasisClicked(int index)
{
    // The options stand in the order of the bases' codes, from 1.
    const CoefficientBasis basis = CoefficientBasis(index + 1);
    AnalysisSpec& a = engine_.analysis;
    const bool geometric = basis == CoefficientBasis::MarginalMeans && Geomeans->isChecked();
    if (!Geomeans->isChecked() && a.UseGeometricMeans)
        RestoreWorkingScores(engine_);  // the scores as they were before the shift
    if (!geometric)
        a.UseGeometricMeans = false;
    else
        geometricMeansCheck();

    if (basis == CoefficientBasis::LeastSquares) {
        prompter().MsgBox(QStringLiteral("Sorry, this option is not yet available"), OKOnly,
                          QStringLiteral("Please be patient!"));
        Deselect(Coefftype[1]);
        Coeffbutton->hide();
        Calculate->setEnabled(false);
        return;
    }
    try {
        switch (basis) {
        case CoefficientBasis::MarginalMeans:
            Geomeans->setEnabled(a.GroupAnalysis);
            FillCoefficientTables(engine_, CoefficientBasis::MarginalMeans,
                                  ComputeScaleValues(engine_, a.UseGeometricMeans));
            Coeffbutton->show();
            break;
        case CoefficientBasis::ManualEntry:
            Geomeans->setEnabled(false);
            FillCoefficientTables(engine_, CoefficientBasis::ManualEntry);
            // The entry window sets CoefficientEntryCancelled.
            {
                // The entry window runs modally; the exit routine may unload
                // every window, this one too, while it is open.
                const QPointer<DesignWindow> self(this);
                hide();
                windows_.navigator.enterCoefficients();
                if (!self || !shell_.windows.isLoaded(this))
                    return;
                show();
            }
            if (shell_.results.CoefficientEntryCancelled) {
                Deselect(Coefftype[2]);
                return;
            }
            break;
        default:
            Geomeans->setEnabled(false);
            FillCoefficientTables(engine_, CoefficientBasis::EqualSpacing);
            Coeffbutton->show();
            break;
        }
    } catch (const BasicError& error) {
        ReportEngineError(error, QStringLiteral("Coefficients not computed!"));
        Deselect(Coefftype[size_t(index)]);
        return;
    }
    readyToRun();
}

void DesignWindow::readyToRun()
{
    Calculate->setEnabled(true);
    if (Calculate->isVisible())
        Calculate->setFocus();
    shell_.results.EnablePlotsOnReturn = true;
    CancelButton->setText(QStringLiteral("&Return to Grid (Draw Graphs?)"));
}

// Geometric means need positive scores. When the smallest working score is
// 0 or below, the user may have every score shifted so that it becomes 1;
// AdjustedScores keep the scores from before the shift, to which a cleared
// box returns. Declining clears the box, which computes arithmetic means.
void DesignWindow::geometricMeansCheck()
{
    AnalysisSpec& a = engine_.analysis;
    CellArray& cells = WorkingCellArray(engine_);
    engine_.scores.AdjustedScores = cells.values();
    const auto smallest = std::min_element(cells.values().begin(), cells.values().end());
    EuclidizationMinimum = std::min(1.0, smallest == cells.values().end() ? 1.0 : *smallest);
    if (EuclidizationMinimum > 0) {
        a.UseGeometricMeans = true;
        return;
    }
    const int answer = prompter().MsgBox(QString::fromLatin1(kAdjustment1) + QLatin1Char('\r')
                                             + QString::fromLatin1(kAdjustment2),
                                         YesNo | Question, QStringLiteral("Data need adjustment!"));
    if (answer == MsgBoxAnswer::Yes) {
        const double shift = 1.0 - EuclidizationMinimum;
        for (double& cell : cells.values())
            cell += shift;
        engine_.scores.DataTransformed = true;
        shell_.flags.DataChanged = true;
        a.UseGeometricMeans = true;
        return;
    }
    a.UseGeometricMeans = false;
    Geomeans->setChecked(false);
}

void DesignWindow::onGeometricMeansClicked()
{
    onCoefficientsBasisClicked(0);
}

}  // namespace tesselin
