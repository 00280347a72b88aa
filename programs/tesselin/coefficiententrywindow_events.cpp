// The coefficient entry window's typing, its steps through the degrees and
// factors, and its Return.

#include "programs/tesselin/coefficiententrywindow.h"

#include "common/results/analysiswindows.h"
#include "common/shell/shell.h"
#include "platform/basic.h"
#include "platform/basicerror.h"
#include "platform/beep.h"
#include "platform/flexgrid.h"
#include "platform/prompter.h"
#include "programs/tesselin/engine/state.h"

#include <QLabel>
#include <QPushButton>

#include <cmath>

namespace tesselin {

namespace {

using namespace MsgBoxStyle;

// The reason is set in parentheses inside the sentence, so pass a phrase without a capital or a
// full stop.
void inputError(const QString& reason)
{
    prompter().MsgBox(QStringLiteral("The set of coefficients entered is not a proper comparison (") + reason
                          + QStringLiteral(").  Please re-enter as needed."),
                      OKOnly, QStringLiteral("Input Error!"));
}

}  // namespace

// Edits the cell text itself, one character at a time, and sets the key to 0 in every case, so
// keys not handled below are dropped.
void CoefficientEntryWindow::onCoefficientGridKeyPressed(int& keyAscii)
{
    const int key = keyAscii;
    keyAscii = 0;
    if (key == 13) {
        // Enter moves down one level. With 3 levels, Enter in row 3 makes EntryRow 4, which wraps
        // to 0, the heading, and offers Next Degree; a further Enter in the grid would go to row
        // 1.
        ++EntryRow;
        if (EntryRow > levels()) {
            EntryRow = 0;
            cursorOnHeading_ = true;
            if (Nextdegreebutton->isVisible() && Nextdegreebutton->isEnabled())
                Nextdegreebutton->setFocus();
        } else {
            cursorOnHeading_ = false;
            coefficientGrid->setRow(EntryRow);
        }
        return;
    }
    // The heading row takes no typing.
    if (cursorOnHeading_)
        return;
    const QString text = coefficientGrid->Text();
    // Characters are only appended, not checked as a number; readSet does that. A minus after
    // other text, as in "1-", is still added but beeps.
    if ((key >= '0' && key <= '9') || key == ',' || key == '-' || key == '.') {
        coefficientGrid->setText(text + QChar(key));
        if (key == '-' && text.size() + 1 > 1)
            Beep();
    } else if (key == 8) {
        if (text.isEmpty())
            Beep();
        else
            coefficientGrid->setText(text.chopped(1));
    }
}

// Home and End are carried out here and their key code is cleared; Up and Down keep theirs.
void CoefficientEntryWindow::onCoefficientGridKeyDown(int& keyCode, int shift)
{
    Q_UNUSED(shift);
    switch (keyCode) {
    case KeyCode::Up:
    case KeyCode::Down:
        EntryRow = cursorOnHeading_ ? 0 : coefficientGrid->Row();
        cursorOnHeading_ = false;
        break;
    case KeyCode::End:
        EntryRow = levels();
        cursorOnHeading_ = false;
        coefficientGrid->setRow(EntryRow);
        keyCode = 0;
        break;
    // The heading is recorded only in the flag and EntryRow. The grid's own row stays where it
    // was, so code that uses the current cell must look at the flag first.
    case KeyCode::Home:
        EntryRow = 0;
        cursorOnHeading_ = true;
        keyCode = 0;
        break;
    case KeyCode::Delete:
        if (!cursorOnHeading_)
            coefficientGrid->setText(QString());
        break;
    default:
        break;
    }
}

// A click empties the cell, so that the keys typed next start a new number instead of adding to
// the old one.
void CoefficientEntryWindow::onCoefficientGridClicked()
{
    cursorOnHeading_ = false;
    coefficientGrid->setText(QString());
    EntryRow = coefficientGrid->Row();
}

// Reads the grid's set into EnteredCoefficients for EntryDegree and checks
// it; false, with the reason shown, when it is refused.
bool CoefficientEntryWindow::readSet()
{
    // Slot 0 is unused and stays 0, so it adds nothing to the sum. For three levels, -1, 0 and 1
    // land in slots 1 to 3.
    std::vector<double> set(size_t(levels()) + 1, 0.0);
    for (int level = 1; level <= levels(); ++level) {
        double value = 0;
        // An empty cell or text that is not a finite number stops the reading before anything is
        // stored, so the earlier set of this degree is kept.
        if (!TryCDbl(coefficientGrid->TextMatrix(level, 1), value) || !std::isfinite(value)) {
            inputError(QStringLiteral("every coefficient must be a number"));
            return false;
        }
        set[size_t(level)] = value;
    }
    // Stored before the check, so a refused set stays here until the degree is read again;
    // EntryDegree does not move on meanwhile.
    EnteredCoefficients[size_t(EntryFactor)][size_t(EntryDegree)] = set;
    switch (CheckCoefficientSet(set)) {
    case CoefficientSetCheck::SumNotZero:
        inputError(QStringLiteral("the sum of the coefficients must be zero"));
        return false;
    case CoefficientSetCheck::AllZero:
        inputError(QStringLiteral("the coefficients cannot all be zero"));
        return false;
    case CoefficientSetCheck::Accepted:
        return true;
    }
    // Any other result counts as refused, without a message.
    return false;
}

// Reads the current degree and steps to the next. A refused set leaves the grid and EntryDegree as
// they are for correction.
void CoefficientEntryWindow::onNextDegreeClicked()
{
    coefficientGrid->setCol(1);
    // An empty current cell means the set is not read: the same degree is shown afresh and typing
    // restarts at the first level. On the heading the current cell says nothing, so the set is
    // read.
    const bool empty = !cursorOnHeading_ && coefficientGrid->Text().isEmpty();
    if (!empty) {
        if (!readSet()) {
            coefficientGrid->setFocus();
            return;
        }
        ++EntryDegree;
        // A factor has one degree fewer than levels. With 3 levels, reading degree 2 makes
        // EntryDegree 3 and the factor is complete.
        if (EntryDegree == levels()) {
            prompter().MsgBox(QStringLiteral("All of the coefficients for ") + engine_.design.FactorNames[size_t(EntryFactor)]
                                  + QStringLiteral(" have been entered."),
                              OKOnly, QStringLiteral("Finished!"));
            Nextdegreebutton->setEnabled(false);
            NextFactorButton->setEnabled(true);
            if (NextFactorButton->isVisible())
                NextFactorButton->setFocus();
            return;
        }
    }
    showDegree(EntryDegree, RefillEntryGrid);
    showHeading();
    coefficientGrid->setFocus();
    toFirstRow();
    sizeGrid();
}

// Tests the finished factor's degrees against each other before leaving it. Next Degree and Next
// Factor are enabled in turn, so each degree has been read by the time this runs.
void CoefficientEntryWindow::onNextFactorClicked()
{
    // Off by default, so the degrees of a new factor start blank; the branch for a nonorthogonal
    // pair turns it on again.
    RefillEntryGrid = false;
    const std::optional<DegreePair> pair = FirstNonorthogonalPair(EnteredCoefficients[size_t(EntryFactor)], levels());
    if (pair) {
        const int answer = prompter().MsgBox(
            QStringLiteral("The coefficients for Factor ") + engine_.design.FactorNames[size_t(EntryFactor)]
                + QStringLiteral(", ") + componentName(pair->first) + QStringLiteral(" and ")
                + componentName(pair->second)
                + QStringLiteral(" are not orthogonal.  Please correct this (or cancel to return to the "
                                 "specification window and then choose another method for supplying "
                                 "coefficients)."),
            OKCancel | Critical, QStringLiteral("Nonorthogonal comparisons!"));
        if (answer != MsgBoxAnswer::OK) {
            leave(true);
            return;
        }
        // Entry goes back to the first degree of the pair with the stored values shown.
        // RefillEntryGrid makes the later degrees appear filled as well, so the user steps through
        // them, changes what is needed and reaches this test again.
        EntryDegree = pair->first;
        Nextdegreebutton->setEnabled(true);
        NextFactorButton->setEnabled(false);
        showHeading();
        showDegree(EntryDegree, true);
        toFirstRow();
        coefficientGrid->setFocus();
        RefillEntryGrid = true;
        return;
    }
    const AnalysisSpec& a = engine_.analysis;
    ++EntryFactor;
    // Needs no upper bound: it can skip two numbers at most, and the test below catches a factor
    // past the last.
    while (EntryFactor == a.SubjectsFactor || EntryFactor == a.ReplicatesFactor)
        ++EntryFactor;
    if (EntryFactor > engine_.design.NumFactors) {
        prompter().MsgBox(QStringLiteral("Coefficients for all of the factors have been entered."), OKOnly,
                          QStringLiteral("Finished!"));
        NextFactorButton->setEnabled(false);
        ReturnButton->setEnabled(true);
        ReturnButton->setFocus();
        return;
    }
    EntryDegree = 1;
    showHeading();
    Nextdegreebutton->setEnabled(true);
    NextFactorButton->setEnabled(false);
    coefficientGrid->hide();
    fillLevelColumn();
    // Empties the cells, which may still hold the previous factor's last set.
    showDegree(1, false);
    sizeGrid();
    coefficientGrid->show();
    coefficientGrid->setFocus();
    toFirstRow();
}

// Stores the sets in the engine. If that raises an error, it is reported and the window stays open
// with the entries kept, so the user can try again or cancel.
void CoefficientEntryWindow::onReturnClicked()
{
    try {
        StoreEnteredCoefficients(engine_, EnteredCoefficients);
    } catch (const BasicError& error) {
        ReportEngineError(error, QStringLiteral("Coefficients not stored!"));
        return;
    }
    leave(false);
}

}  // namespace tesselin
