// The table window's step of the polynomial transformation: one degree
// more, the table refilled in place, and the stopping rule's message.

#include "programs/tesselin/tesselintablewindow.h"

#include "common/shell/shell.h"
#include "platform/basic.h"
#include "platform/basicerror.h"
#include "platform/busypointer.h"
#include "platform/flexgrid.h"
#include "platform/prompter.h"
#include "programs/tesselin/engine/kelvornrun.h"
#include "programs/tesselin/engine/state.h"
#include "programs/tesselin/polynomialrun.h"
#include "programs/tesselin/tesselinwindows.h"

#include <QAction>
#include <QLabel>
#include <QPushButton>

namespace tesselin {

// Runs one step with the window hidden and disabled. A failed or refused step goes back to the
// design window and an aborted one to the grid, while any other end reaches the common tail that
// enables and shows the window again.
void TesselinTableWindow::onKelvornClicked()
{
    using namespace MsgBoxStyle;
    TransformationState& t = engine_.transform;
    // Tested before any work: with a maximum of 5, a click at degree 4 still runs a step, while
    // one at degree 5 only brings the message.
    if (t.PolynomialDegree >= t.MaxPolynomialDegree) {
        KelvornButton->setEnabled(false);
        prompter().MsgBox(QStringLiteral("The maximum allowable degree for the polynomial has been exceeded!"),
                          OKOnly | Information, QStringLiteral("No more iterations!"));
        return;
    }
    busyPointer().showBusy();
    DisableFormWindow(this);
    hide();
    KelvornOutcome outcome;
    try {
        outcome = NextKelvornStep(engine_);
    } catch (const BasicError& error) {
        busyPointer().showDefault();
        ReportEngineError(error, QStringLiteral("Analysis not completed!"));
        ReturnToDesignAfterKelvorn(windows_);
        return;
    }
    if (outcome.end == KelvornEnd::Refused) {
        busyPointer().showDefault();
        prompter().MsgBox(outcome.text, OKOnly | Critical, outcome.title);
        t.KelvornAborted = false;
        ReturnToDesignAfterKelvorn(windows_);
        return;
    }
    // leaveForGrid resets the pointer and unloads this window, so the handler must return before
    // the tail would show it again.
    if (outcome.end == KelvornEnd::Aborted) {
        leaveForGrid();
        return;
    }
    if (outcome.end == KelvornEnd::Continue) {
        KelvorngraphButton->setEnabled(true);
        Saveitem->setEnabled(true);
        if (shell_.results.AppendValuesEnabled) {
            Appenditem->setEnabled(true);
            Appenditem->setText(shell_.results.AppendValuesCaption);
        }
        // t refers to engine_.transform, so the degree named is the one in force after the step.
        // An empty label drops the "; " as well.
        const QString label = StepHeading(engine_);
        headingLabel->setText((label.isEmpty() ? QString() : label + QStringLiteral("; "))
                        + QStringLiteral("Transformed with polynomial of degree ") + Str(t.PolynomialDegree));
        headingLabel->show();
        // The step shows F ratios below 1 as "<1" whatever the preference.
        fillTable(false);
        placeLegendAndGrid();
    }
    busyPointer().showDefault();
    EnableFormWindow(this);
    show();
    // Comes after the Continue block because a step that refilled the table may also be the last
    // one.
    if (outcome.stepsOver)
        KelvornButton->setEnabled(false);
    if (!outcome.title.isEmpty())
        prompter().MsgBox(outcome.text, OKOnly | (outcome.critical ? Critical : Information), outcome.title);
}

}  // namespace tesselin
