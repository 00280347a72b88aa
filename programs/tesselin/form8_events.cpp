// The coefficient entry window's typing, its steps through the degrees and
// factors, and its Return.

#include "programs/tesselin/form8.h"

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

// The reason lands inside parentheses in mid-sentence, so callers pass a lower-case clause without
// a full stop.
void inputError(const QString& reason)
{
    prompter().MsgBox(QStringLiteral("The set of coefficients entered is not a proper comparison (") + reason
                          + QStringLiteral(").  Please re-enter as needed."),
                      OKOnly, QStringLiteral("Input Error!"));
}

}  // namespace

void Form8::Grid1_KeyPress(int& keyAscii)
{
    // The key is kept and keyAscii cleared at once, so the cell changes only through the setText
    // calls below.
    const int key = keyAscii;
    keyAscii = 0;
    if (key == 13) {
        // Enter moves down one row. With 3 levels, Enter on row 3 makes EntryRow 4, which wraps to
        // 0, the heading, and offers Next Degree the focus. Another Enter in the grid leads to row
        // 1.
        ++EntryRow;
        if (EntryRow > levels()) {
            EntryRow = 0;
            // The grid's own row does not move to the heading; this flag alone marks the cursor as
            // being there.
            cursorOnHeading_ = true;
            if (Nextdegreebutton->isVisible() && Nextdegreebutton->isEnabled())
                Nextdegreebutton->setFocus();
        } else {
            cursorOnHeading_ = false;
            Grid1->setRow(EntryRow);
        }
        return;
    }
    // The heading row takes no typing.
    if (cursorOnHeading_)
        return;
    const QString text = Grid1->Text();
    // Characters are only appended here; whether the cell holds a number is tested in readSet. A
    // minus after other text is still added, with a beep: "2" becomes "2-".
    if ((key >= '0' && key <= '9') || key == ',' || key == '-' || key == '.') {
        Grid1->setText(text + QChar(key));
        if (key == '-' && text.size() + 1 > 1)
            Beep();
    } else if (key == 8) {
        if (text.isEmpty())
            Beep();
        else
            Grid1->setText(text.chopped(1));
    }
}

void Form8::Grid1_KeyDown(int& keyCode, int shift)
{
    Q_UNUSED(shift);
    switch (keyCode) {
    case KeyCode::Up:
    case KeyCode::Down:
        EntryRow = cursorOnHeading_ ? 0 : Grid1->Row();
        cursorOnHeading_ = false;
        break;
    // End and Home place the cursor themselves and hand back keyCode 0, while Up and Down leave it
    // set.
    case KeyCode::End:
        EntryRow = levels();
        cursorOnHeading_ = false;
        Grid1->setRow(EntryRow);
        keyCode = 0;
        break;
    case KeyCode::Home:
        EntryRow = 0;
        cursorOnHeading_ = true;
        keyCode = 0;
        break;
    case KeyCode::Delete:
        // Empties the whole cell, where Backspace takes one character. On the heading the grid's
        // current cell is still a coefficient cell, so it must be left alone.
        if (!cursorOnHeading_)
            Grid1->setText(QString());
        break;
    default:
        break;
    }
}

// A click empties the current cell for retyping and takes EntryRow from the grid, so that the next
// Enter goes on from the clicked row.
void Form8::Grid1_Click()
{
    cursorOnHeading_ = false;
    Grid1->setText(QString());
    EntryRow = Grid1->Row();
}

// Reads the grid's set into EnteredCoefficients for EntryDegree and checks
// it; false, with the reason shown, when it is refused.
bool Form8::readSet()
{
    std::vector<double> set(size_t(levels()) + 1, 0.0);
    for (int level = 1; level <= levels(); ++level) {
        double value = 0;
        // The first cell refused ends the reading before anything is stored, so the degree keeps
        // its earlier set. Infinite values are refused too.
        if (!TryCDbl(Grid1->TextMatrix(level, 1), value) || !std::isfinite(value)) {
            inputError(QStringLiteral("every coefficient must be a number"));
            return false;
        }
        set[size_t(level)] = value;
    }
    // Stored before the check, so a refused set is kept as well. EntryDegree does not advance
    // after a refusal, and the next reading overwrites the same place.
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
    return false;
}

void Form8::Nextdegreebutton_Click()
{
    Grid1->setCol(1);
    // An empty current cell means nothing is read and the degree stays: the cells are shown afresh
    // and the cursor returns to row 1. From the heading the set is always read.
    const bool empty = !cursorOnHeading_ && Grid1->Text().isEmpty();
    if (!empty) {
        if (!readSet()) {
            Grid1->setFocus();
            return;
        }
        ++EntryDegree;
        // A factor has one degree fewer than its levels. With 4 levels, accepting degree 3 makes
        // EntryDegree 4, which equals levels() and ends the factor.
        if (EntryDegree == levels()) {
            prompter().MsgBox(QStringLiteral("All of the coefficients for ") + engine_.design.FactorNames[size_t(EntryFactor)]
                                  + QStringLiteral(" have been entered."),
                              OKOnly, QStringLiteral("Finished!"));
            // The buttons swap, so the factor's sets must pass the orthogonality check before
            // entry goes on. Next Factor is enabled before it gets the focus, which a disabled
            // widget cannot take.
            Nextdegreebutton->setEnabled(false);
            NextFactorButton->setEnabled(true);
            if (NextFactorButton->isVisible())
                NextFactorButton->setFocus();
            return;
        }
    }
    showDegree(EntryDegree, RefillEntryGrid);
    showHeading();
    Grid1->setFocus();
    toFirstRow();
    sizeGrid();
}

void Form8::NextFactorButton_Click()
{
    RefillEntryGrid = false;
    // Two sets are orthogonal when their products, summed over the levels, come to zero: -1, 0, 1
    // with 1, -2, 1 gives -1 + 0 + 1 = 0.
    const std::optional<DegreePair> pair = FirstNonorthogonalPair(EnteredCoefficients[size_t(EntryFactor)], levels());
    if (pair) {
        const int answer = prompter().MsgBox(
            QStringLiteral("The coefficients for Factor ") + engine_.design.FactorNames[size_t(EntryFactor)]
                + QStringLiteral(", ") + componentName(pair->first) + QStringLiteral(" and ")
                + componentName(pair->second)
                + QStringLiteral(" are not orthogonal.  Please correct this (or cancel to return to the "
                                 "Design Specification window and then choose another method for supplying "
                                 "coefficients)."),
            OKCancel | Critical, QStringLiteral("Nonorthogonal comparisons!"));
        if (answer != MsgBoxAnswer::OK) {
            leave(true);
            return;
        }
        // Entry goes back to the lower place in the pair and through every later degree again. For
        // degrees 1 and 3 the user passes 1, 2 and 3, each showing its stored values because
        // RefillEntryGrid is set below.
        EntryDegree = pair->first;
        Nextdegreebutton->setEnabled(true);
        NextFactorButton->setEnabled(false);
        showHeading();
        showDegree(EntryDegree, true);
        toFirstRow();
        Grid1->setFocus();
        RefillEntryGrid = true;
        return;
    }
    const AnalysisSpec& a = engine_.analysis;
    ++EntryFactor;
    // This may run past the last factor, which the next test catches. With 3 factors and
    // SubjectsFactor 3, going on from 2 gives 4, and entry is finished.
    while (EntryFactor == a.SubjectsFactor || EntryFactor == a.ReplicatesFactor)
        ++EntryFactor;
    if (EntryFactor > engine_.design.NumFactors) {
        prompter().MsgBox(QStringLiteral("Coefficients for all of the factors have been entered."), OKOnly,
                          QStringLiteral("Finished!"));
        // Next Degree is already disabled here, so only Return and Cancel remain.
        NextFactorButton->setEnabled(false);
        ReturnButton->setEnabled(true);
        ReturnButton->setFocus();
        return;
    }
    EntryDegree = 1;
    showHeading();
    Nextdegreebutton->setEnabled(true);
    NextFactorButton->setEnabled(false);
    // Hidden while its rows are rebuilt, and shown again before it takes the focus. The level
    // column comes first, because it sets the number of rows that showDegree fills.
    Grid1->hide();
    fillLevelColumn();
    showDegree(1, false);
    sizeGrid();
    Grid1->show();
    Grid1->setFocus();
    toFirstRow();
}

void Form8::ReturnButton_Click()
{
    // If storing fails, the error is reported and the window stays open with its entries, so the
    // user can try again or cancel.
    try {
        StoreEnteredCoefficients(engine_, EnteredCoefficients);
    } catch (const BasicError& error) {
        ReportEngineError(error, QStringLiteral("Coefficients not stored!"));
        return;
    }
    leave(false);
}

}  // namespace tesselin
