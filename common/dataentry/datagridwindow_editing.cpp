// The data grid's editing: typing into the score column, the cursor keys,
// Delete and Backspace, Insert, Remove and Clear All Data, and copying and
// pasting the score column through the clipboard.

#include "common/dataentry/clipboardscores.h"
#include "common/dataentry/dataentry.h"
#include "common/dataentry/datagridwindow.h"

#include "common/shell/entrygrid.h"
#include "common/dataentry/widencolumn.h"
#include "common/dataentry/workingscores.h"
#include "common/shell/shell.h"
#include "common/problem/analysis.h"
#include "common/problem/problem.h"
#include "platform/basicerror.h"
#include "platform/beep.h"
#include "platform/busypointer.h"
#include "platform/clipboardtext.h"
#include "platform/flexgrid.h"
#include "platform/helpwindow.h"
#include "platform/prompter.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QPushButton>

#include <algorithm>

namespace {

using namespace MsgBoxStyle;

// Character codes, as onScoresGridKeyPressed receives them; the key-down handler compares against
// the KeyCode values instead.
constexpr int kBackspace = 8;
constexpr int kDataGridEditingEnter = 13;

// The text colour of a score marked as imputed.
const QColor kImputedRed{255, 0, 0};

// Tells only whether a character may occur in a score. Where a sign or a point may stand is
// decided in typeCharacter, and commas get no further check until Data OK converts the text.
bool isScoreKey(QChar c)
{
    return c == QLatin1Char('+') || c == QLatin1Char(',') || c == QLatin1Char('-')
           || c == QLatin1Char('.') || (c >= QLatin1Char('0') && c <= QLatin1Char('9'));
}

}  // namespace

// The factor columns come in pairs with the score column right after them, so three factors fill
// columns 0 to 5 and the scores stand in column 6. A grid of groups has a fixed layout with the
// scores in column 4, whatever NumFactors says.
int DataGridWindow::scoreColumn() const
{
    if (dataEntry_.options.rows == GridRows::Groups)
        return 4;
    return 2 * design_.NumFactors;
}

// Index r of the list is grid row r, and an empty cell gives an empty string. Data OK depends on
// this: the index of a missing or bad score is used directly as the row to put the cursor on.
QStringList DataGridWindow::scoreTexts() const
{
    QStringList texts;
    texts.reserve(design_.NumScores);
    const int col = scoreColumn();
    for (int r = 0; r < design_.NumScores; ++r)
        texts << scoresGrid->TextMatrix(r, col);
    return texts;
}

// Only cells whose text differs are written, so an unchanged cell is not touched at all. A list
// shorter than the column leaves the remaining rows as they are.
void DataGridWindow::setScoreTexts(const QStringList& texts)
{
    const int col = scoreColumn();
    for (int r = 0; r < design_.NumScores && r < texts.size(); ++r)
        if (scoresGrid->TextMatrix(r, col) != texts[r])
            scoresGrid->setTextMatrix(r, col, texts[r]);
}

// Unlike setScoreTexts this writes each row even when the text is the same, because the number
// behind an equal text may differ. The shortest of the three lengths limits the rows written.
void DataGridWindow::setWorkingScores(const QStringList& texts, const std::vector<double>& values)
{
    const int col = scoreColumn();
    const int rows = std::min({design_.NumScores, int(texts.size()), int(values.size())});
    for (int r = 0; r < rows; ++r)
        scoresGrid->setTextMatrix(r, col, texts[r], values[size_t(r)]);
}

bool DataGridWindow::imputedMark(int row) const
{
    return scoresGrid->ForeColorAt(row, scoreColumn()) == kImputedRed;
}

void DataGridWindow::setImputedMark(int row, bool imputed)
{
    // An invalid QColor never equals the red, so imputedMark reads the cell as unmarked
    // afterwards.
    scoresGrid->setForeColorAt(row, scoreColumn(), imputed ? kImputedRed : QColor());
}

// The states after an edit: the scores must be accepted again before the
// commands that work on accepted data can be used.
void DataGridWindow::editedState()
{
    DataOK->setEnabled(true);
    for (QPushButton* b : {Transform, screenDataButton, AnovaButton, Tables, Graphs})
        b->setEnabled(false);
    for (QAction* a : {PrintItem, NewWinword, ExistingWinword, SaveItem})
        a->setEnabled(false);
}

// Lighter than editedState: Data OK, printing, Word output and saving keep their state, since a
// key going down need not change a score. It runs for cursor keys too, so merely moving turns the
// analysis and plot buttons off.
void DataGridWindow::keyDownState()
{
    for (QAction* a : {Clearitem, InsertItem, RemovalItem})
        a->setEnabled(true);
    for (QPushButton* b : {Transform, screenDataButton, AnovaButton, Tables, Graphs})
        b->setEnabled(false);
}

// Gives the grid GridTopRow as its top row; a row the grid refuses is
// lowered until it is taken.
void DataGridWindow::assignTopRow()
{
    AssignTopRow(*scoresGrid, GridTopRow);
}

void DataGridWindow::onScoresGridClicked()
{
    scoresGrid->setFocus();
    // A click makes SelectedRow and CurrentRow equal, which Insert and Remove require. Typing
    // Enter or using the cursor keys moves CurrentRow alone, and those commands then ask for a new
    // selection.
    SelectedRow = scoresGrid->RowSel();
    scoresGrid->setRow(SelectedRow);
    CurrentRow = scoresGrid->Row();
    for (QAction* a : {Clearitem, InsertItem, RemovalItem})
        a->setEnabled(true);
    Transform->setEnabled(false);
    screenDataButton->setEnabled(false);
}

// A double-click marks the clicked score as imputed, or takes the mark off.
// The scores must be accepted again before the analysis, since Data OK
// counts the marks.
void DataGridWindow::onScoresGridDoubleClicked()
{
    if (!dataEntry_.options.imputedMarks || design_.NumScores == 0)
        return;
    const int row = scoresGrid->Row();
    CurrentRow = row;  // typing goes to the double-clicked score
    setImputedMark(row, !imputedMark(row));
    AnovaButton->setEnabled(false);
    // With the strict outlier check, DataChanged makes Data OK screen scores that came from a file
    // as well.
    shell_.flags.DataChanged = true;
    dataEntry_.state.ScoresEditedSinceCheck = true;
}

void DataGridWindow::onScoresGridFocused()
{
    busyPointer().showDefault();
}

void DataGridWindow::onScoresGridMouseReleased(int button)
{
    if (button == 2)
        ShowWhatsThisTopic(scoresGrid, shell_.system.HelpFilePath, 80);
}

// Up and Down move the cursor one row, as the grid's own keys do, and the
// row that typing goes to follows it.
void DataGridWindow::moveByKey(int keyCode)
{
    const int step = keyCode == KeyCode::Up ? -1 : 1;
    // The step starts from the grid's own row, not from CurrentRow; placeCursorOn relies on this
    // when it sets row 6 and sends Down to arrive at 7. At either end the clamp keeps the cursor
    // in place. There must be at least one score, or the clamp's bounds would be reversed; the
    // caller checks that.
    const int row = std::clamp(scoresGrid->Row() + step, 0, design_.NumScores - 1);
    scoresGrid->setRow(row);
    scoresGrid->scrollTo(scoresGrid->currentIndex());
    CurrentRow = scoresGrid->Row();
}

void DataGridWindow::onScoresGridKeyDown(int& keyCode, int)
{
    const int n = design_.NumScores;
    if (n > 0) {
        switch (keyCode) {
        case KeyCode::End:
            CurrentRow = n - 1;
            scoresGrid->setRow(CurrentRow);
            break;
        case KeyCode::Home:
            CurrentRow = 0;
            scoresGrid->setRow(0);
            break;
        case KeyCode::Up:
        case KeyCode::Down:
            moveByKey(keyCode);
            // The move is already done, so the key goes back to the caller as 0. Home and End go
            // back unchanged.
            keyCode = 0;
            break;
        case KeyCode::Delete:
            shell_.flags.DataChanged = true;
            // Delete empties the grid's current cell as a whole, while Backspace takes off one
            // character.
            scoresGrid->setText(QString());
            dataEntry_.state.ScoresEditedSinceCheck = true;
            break;
        default:
            break;
        }
    }
    keyDownState();
}

// Characters are only ever added at the end of the text. A refused one beeps and returns before
// the text or the edit flags change: with "-3.5" in the cell, another point or any sign is
// refused, as a sign can only come first.
void DataGridWindow::typeCharacter(QChar c)
{
    const QString t = scoresGrid->Text();
    if (c == QLatin1Char('.') && t.contains(QLatin1Char('.')))
        return Beep();
    if ((c == QLatin1Char('+') || c == QLatin1Char('-')) && !t.isEmpty())
        return Beep();
    const QString text = t + c;
    scoresGrid->setText(text);
    FitEntryColumnToTypedText(*scoresGrid, scoreColumn(), text);
    shell_.flags.DataChanged = true;
    dataEntry_.state.ScoresEditedSinceCheck = true;
    editedState();
}

void DataGridWindow::enterKey()
{
    for (QAction* a : {Clearitem, InsertItem, RemovalItem, CopyItem})
        a->setEnabled(true);
    const int n = design_.NumScores;
    // From here r is the row being entered, which is one past the end when Enter was pressed on
    // the last score.
    const int r = ++CurrentRow;
    if (n > VisibleGridRows && r > VisibleGridRows - 1) {
        // Puts the new row third from the top, but never scrolls beyond the last full view. With
        // 20 scores and VisibleGridRows at 10, moving to row 10 gives top row 8, and moving to row
        // 12 or later gives 10.
        GridTopRow = std::min(r - 2, n - VisibleGridRows);
        assignTopRow();
    }
    // Enter on the last score stays there and turns Data OK on; returning here leaves the other
    // buttons and output commands as they were.
    if (r > scoresGrid->Rows() - 1) {
        CurrentRow = n - 1;
        scoresGrid->setRow(CurrentRow);
        DataOK->setEnabled(true);
        return;
    }
    scoresGrid->setRow(CurrentRow);
    editedState();
}

void DataGridWindow::onScoresGridKeyPressed(int& keyAscii)
{
    const int n = design_.NumScores;
    if (n == 0)
        return;
    // Other code may have left the grid on a different row, as Remove does on the last one. Typing
    // belongs to CurrentRow, so the grid is brought back there before its text is read or changed.
    if (CurrentRow <= n - 1)
        scoresGrid->setRow(CurrentRow);
    const QChar c{char16_t(keyAscii)};
    const bool marks = dataEntry_.options.imputedMarks;
    // This comes before the key is judged, so Enter and refused characters also clear the mark.
    if (marks)
        setImputedMark(scoresGrid->Row(), false);  // any key takes the mark off
    if (isScoreKey(c)) {
        typeCharacter(c);
    } else if (marks && (c == QLatin1Char('X') || c == QLatin1Char('x'))) {
        // A placeholder for a score still to come; Data OK refuses it
        // until a number takes its place.
        if (!scoresGrid->Text().isEmpty())
            return Beep();
        scoresGrid->setText(QString(c));
        dataEntry_.state.ScoresEditedSinceCheck = true;
        editedState();
    } else if (keyAscii == kBackspace) {
        const QString t = scoresGrid->Text();
        if (t.isEmpty())
            return Beep();
        shell_.flags.DataChanged = true;
        scoresGrid->setText(t.chopped(1));
        dataEntry_.state.ScoresEditedSinceCheck = true;
        editedState();
    } else if (keyAscii == kDataGridEditingEnter) {
        enterKey();
    } else {
        // Any other character leaves the text alone but still requires the scores to be accepted
        // again.
        editedState();
    }
}

void DataGridWindow::onInsertScoreTriggered()
{
    if (SelectedRow != CurrentRow) {
        prompter().MsgBox(QStringLiteral("You must select a score before which the new score will "
                                         "be inserted."),
                          OKOnly | Critical, QStringLiteral("Wait"));
        return;
    }
    const int col = scoreColumn();
    // The column has a fixed length, so inserting always drops whatever stands in the last row.
    // The question is asked only when that cell holds something.
    const QString last = scoresGrid->TextMatrix(design_.NumScores - 1, col);
    if (dataEntry_.options.insertAsksBeforeDropping && !last.isEmpty()
        && prompter().MsgBox(QStringLiteral("The last score, ") + last
                                 + QStringLiteral(", will be pushed out of the grid and lost.  "
                                                  "Do you want to insert a score all the same?"),
                             OKCancel | Exclamation, QStringLiteral("Score Will Be Lost!"))
               == MsgBoxAnswer::Cancel)
        return;
    // Works upwards from the bottom so that each score is copied before it is overwritten.
    // Inserting at row 2 of five copies row 3 to 4, then 2 to 3, and row 2 is emptied below. The
    // cell's number moves with its text so that Data OK can still use it.
    for (int row = design_.NumScores - 1; row >= SelectedRow + 1; --row)
        scoresGrid->setTextMatrix(row, col, scoresGrid->TextMatrix(row - 1, col),
                                  scoresGrid->CellNumber(row - 1, col));
    scoresGrid->setRow(SelectedRow);
    scoresGrid->setText(QString());
    dataEntry_.state.ScoresEditedSinceCheck = true;
    for (QPushButton* b : {Transform, screenDataButton, AnovaButton, Tables, Graphs})
        b->setEnabled(false);
}

void DataGridWindow::onRemoveScoreTriggered()
{
    if (SelectedRow != CurrentRow) {
        prompter().MsgBox(QStringLiteral("You must select a score to be removed."),
                          OKOnly | Critical, QStringLiteral("Wait"));
        return;
    }
    const int col = scoreColumn();
    const int n = design_.NumScores;
    // Works downwards, the reverse of inserting: removing row 1 of five copies 2 to 1, 3 to 2 and
    // 4 to 3, and the last row is then emptied.
    for (int row = SelectedRow; row <= n - 2; ++row)
        scoresGrid->setTextMatrix(row, col, scoresGrid->TextMatrix(row + 1, col),
                                  scoresGrid->CellNumber(row + 1, col));
    scoresGrid->setRow(n - 1);
    scoresGrid->setText(QString());
    dataEntry_.state.ScoresEditedSinceCheck = true;
    for (QPushButton* b : {Transform, screenDataButton, AnovaButton, Graphs, Tables})
        b->setEnabled(false);
}

void DataGridWindow::onClearAllTriggered()
{
    setScoreTexts(QStringList(design_.NumScores, QString()));
    analysis_.clearScores();
    dataEntry_.state.ScoresEditedSinceCheck = true;
    for (QPushButton* b : {Transform, screenDataButton, AnovaButton, Graphs, Tables})
        b->setEnabled(false);
    CurrentRow = 0;
    GridTopRow = 0;
    assignTopRow();
    if (design_.NumScores > 0)
        scoresGrid->setRow(0);
    scoresGrid->setFocus();
    // With the column empty there is nothing to accept; typing or a successful paste turns Data OK
    // on again.
    DataOK->setEnabled(false);
    if (dataEntry_.options.clearOffersPaste)
        PasteItem->setEnabled(true);
}

void DataGridWindow::onCopyTriggered()
{
    busyPointer().showBusy();
    DisableFormWindow(this);
    QClipboard* clipboard = QGuiApplication::clipboard();
    clipboard->clear();
    clipboard->setText(ScoresClipboardText(scoreTexts()));
    busyPointer().showDefault();
    EnableFormWindow(this);
}

void DataGridWindow::onPasteTriggered()
{
    busyPointer().showBusy();
    const QString text = ClipboardText();
    // Common ending for a refused paste: the pointer is restored before the message appears, and
    // the focus returns to the grid afterwards.
    auto stop = [this](const QString& message, const QString& title) {
        busyPointer().showDefault();
        prompter().MsgBox(message, OKOnly | Critical, title);
        scoresGrid->setFocus();
    };
    if (text.isEmpty())
        return stop(QStringLiteral("The clipboard is empty!"), QStringLiteral("Error"));
    QStringList column = scoreTexts();
    int start = 0;
    // Row 0 stands for the whole column: existing scores are blanked and the paste starts at the
    // top. Any other row must be empty, and the scores above it are kept.
    if (SelectedRow != 0) {
        start = SelectedRow;
        if (!column.value(start).isEmpty())
            return stop(QStringLiteral("You cannot paste onto a cell containing data.  Either "
                                       "click elsewhere or clear the cells into which you want "
                                       "to paste."),
                        QStringLiteral("Wait"));
    } else {
        column.fill(QString());
    }
    // Works on the copied list, so the grid is still unchanged at this point whatever the outcome.
    const PasteOutcome outcome = PasteScores(column, text, start);
    // With pasteWholeOrNothing a failed paste leaves the grid as it was. Without it, the list is
    // written back as PasteScores left it, and the error message still follows.
    if (outcome == PasteOutcome::Pasted || !dataEntry_.options.pasteWholeOrNothing) {
        setScoreTexts(column);
        dataEntry_.state.ScoresEditedSinceCheck = true;
    }
    if (outcome == PasteOutcome::DoesNotFit)
        return stop(QStringLiteral("The data on the clipboard will not fit into the specified "
                                   "factorial structure."),
                    QStringLiteral("Error"));
    if (outcome == PasteOutcome::NotNumerical)
        return stop(QStringLiteral("The clipboard contains non-numerical characters.  These "
                                   "cannot be pasted.  This problem may arise because the "
                                   "Clipboard data is not a vertical list of scores."),
                    QStringLiteral("Error"));
    DataOK->setEnabled(true);
    busyPointer().showDefault();
}
