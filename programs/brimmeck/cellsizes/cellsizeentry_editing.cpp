// Editing the entries of the Unequal Cell Sizes window: typing into the
// entry column, the cursor keys, the red mark of an imputed score, Clear All
// Entries, copying and pasting the entries, and the report of a refused
// entry with the cursor put on its row.

#include "common/dataentry/widencolumn.h"
#include "common/shell/entrygrid.h"
#include "common/shell/shell.h"
#include "platform/basic.h"
#include "platform/basicerror.h"
#include "platform/beep.h"
#include "platform/busypointer.h"
#include "platform/flexgrid.h"
#include "platform/prompter.h"
#include "programs/brimmeck/brimmeckprogram.h"
#include "programs/brimmeck/cellsizes/cellsizeentry.h"
#include "programs/brimmeck/cellsizes/unequaldata.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>

namespace brimmeck {

namespace {

using namespace MsgBoxStyle;

constexpr int kBackspace = 8;
constexpr int kEnter = 13;
const QColor kImputedRed{255, 0, 0};
const QChar kCellsizeentryEditingLf(10);

// The keys that type into an entry. A comma is not among them: it would
// end the entry in the data file, which separates its items by commas.
bool isEntryKey(QChar c)
{
    return c == QLatin1Char('+') || c == QLatin1Char('-') || c == QLatin1Char('.')
           || (c >= QLatin1Char('0') && c <= QLatin1Char('9'));
}

}  // namespace

bool CellSizeEntry::imputedMark(int row) const
{
    return entryGrid->ForeColorAt(row, entryColumn()) == kImputedRed;
}

// The commands that need accepted entries, and a save, wait until Data OK
// again.
void CellSizeEntry::editedState()
{
    data_.ScoresEditedSinceCheck = true;
    DataOK->setEnabled(true);
    for (QAction* a : {PrintItem, NewWinword, ExistingWinword, saveitem})
        a->setEnabled(false);
}

// The cursor on `row` (the last row when there is none below): the row
// scrolled into view and made current, so that typing goes there.
void CellSizeEntry::placeCursorOn(int row)
{
    const int target = std::clamp(row, 0, std::max(0, entryGrid->Rows() - 1));
    GridTopRow = target > VisibleGridRows - 1 ? target - VisibleGridRows + 1 : 0;
    AssignTopRow(*entryGrid, GridTopRow);
    entryGrid->setRow(target);
    EntryRow = target;
}

QString CellSizeEntry::entryErrorText(EntryError kind, int row) const
{
    const QString crLf = QStringLiteral("\n\r");
    switch (kind) {
    case EntryError::Missing:
        return QStringLiteral("   At least one score is missing from the data set.");
    case EntryError::AbovePlanned:
        return QStringLiteral("   The number of scores for the indicated cell is larger than the maximum,")
               + Str(data_.PlannedScoresPerCell)
               + QStringLiteral(", which by default is set as the number of levels of the replicates factor, ")
               + design_.FactorNames[size_t(choices_.DesignatedFactor)] + QStringLiteral(".") + crLf
               + QStringLiteral("   To adjust the maximum, use the Planned Scores Per Cell option accessed via "
                                "the Design Menu.");
    case EntryError::NotProportional:
        return QStringLiteral("   The cell sizes do not satisfy the definition of proportionality.") + crLf
               + QStringLiteral("   Each cell size must be the product of a proportionality constant for each "
                                "level of each factor.");
    case EntryError::NotANumber:
        return QStringLiteral("   The entry in row") + Str(row + 1) + QStringLiteral(" is not a number.");
    case EntryError::SizeTooSmall:
        return choices_.AttritionTestMode
                   ? QStringLiteral("   The number of scores for the indicated cell cannot be negative.")
                   : QStringLiteral("   The number of scores for the indicated cell must be at least 1.");
    case EntryError::TooManyScores:
        return QStringLiteral("   The sizes add up to more than") + Str(kMostUnequalScores)
               + QStringLiteral(" scores, the most a data set can hold.");
    }
    return {};
}

// Puts the cursor on the offending row, says what is wrong and ends the
// acceptance: the sizes count as not accepted after any error but a missing
// entry, and the commands that need accepted data wait.
void CellSizeEntry::ReportEntryError(EntryError kind, int row)
{
    entryGrid->setFocus();
    placeCursorOn(row);
    QString title = QStringLiteral("Data Entry Error!");
    if (kind == EntryError::AbovePlanned || kind == EntryError::TooManyScores)
        title = QStringLiteral("Too many scores specified!");
    else if (kind == EntryError::NotProportional)
        title = QStringLiteral("Proportionality Violation!");
    if (kind != EntryError::Missing && kind != EntryError::NotANumber)
        ScorePhase = false;
    prompter().MsgBox(entryErrorText(kind, row), OKOnly | Critical, title);
    for (QPushButton* b : {AnovaButton, TransformButton, DataScreenButton, MeansButton, GraphButton})
        b->setEnabled(false);
}

void CellSizeEntry::onEntryGridClicked()
{
    entryGrid->setFocus();
    SelectedRow = entryGrid->RowSel();
    entryGrid->setRow(SelectedRow);
    EntryRow = entryGrid->Row();
    for (QAction* a : {Clearitem, insertitem, Removalitem})
        a->setEnabled(true);
    DataOK->setEnabled(true);
}

// A double click marks the entry as imputed, or takes the mark off.
void CellSizeEntry::onEntryGridDoubleClicked()
{
    const int row = entryGrid->Row();
    entryGrid->setForeColorAt(row, entryColumn(), imputedMark(row) ? QColor() : kImputedRed);
    shell_.flags.DataChanged = true;
    data_.ScoresEditedSinceCheck = true;
    DataOK->setEnabled(true);
    AnovaButton->setEnabled(false);
}

void CellSizeEntry::onEntryGridFocused()
{
    busyPointer().showDefault();
}

// Up and Down move the cursor, and typing follows it to the row the user
// sees.
void CellSizeEntry::onEntryGridKeyDown(int& keyCode, int)
{
    const int rows = entryGrid->Rows();
    if (rows > 0) {
        switch (keyCode) {
        case KeyCode::End: EntryRow = rows - 1; entryGrid->setRow(EntryRow); break;
        case KeyCode::Home: EntryRow = 0; entryGrid->setRow(0); break;
        case KeyCode::Up:
        case KeyCode::Down:
            EntryRow = std::clamp(entryGrid->Row() + (keyCode == KeyCode::Up ? -1 : 1), 0, rows - 1);
            entryGrid->setRow(EntryRow);
            entryGrid->scrollTo(entryGrid->currentIndex());
            keyCode = 0;
            break;
        case KeyCode::Delete:
            shell_.flags.DataChanged = true;
            data_.ScoresEditedSinceCheck = true;
            entryGrid->setText(QString());
            break;
        default: break;
        }
    }
    DataOK->setEnabled(true);
    for (QAction* a : {Clearitem, insertitem, Removalitem})
        a->setEnabled(true);
    for (QPushButton* b : {AnovaButton, GraphButton, MeansButton, TransformButton, DataScreenButton})
        b->setEnabled(false);
}

void CellSizeEntry::typeCharacter(QChar c)
{
    const QString t = entryGrid->Text();
    if (c == QLatin1Char('.') && t.contains(QLatin1Char('.')))
        return Beep();
    if ((c == QLatin1Char('+') || c == QLatin1Char('-')) && !t.isEmpty())
        return Beep();
    const QString text = t + c;
    entryGrid->setText(text);
    FitEntryColumnToTypedText(*entryGrid, entryColumn(), text);
    instructionLabel->hide();
    shell_.flags.DataChanged = true;
    editedState();
}

void CellSizeEntry::enterKey()
{
    for (QAction* a : {Clearitem, insertitem, Removalitem, copyitem})
        a->setEnabled(true);
    const int rows = entryGrid->Rows();
    ++EntryRow;
    if (rows > VisibleGridRows && EntryRow > VisibleGridRows - 1) {
        GridTopRow = std::min(EntryRow - 2, rows - VisibleGridRows);
        AssignTopRow(*entryGrid, GridTopRow);
    }
    if (EntryRow > rows - 1) {
        EntryRow = rows - 1;
        entryGrid->setRow(EntryRow);
        return;
    }
    entryGrid->setRow(EntryRow);
    editedState();
}

void CellSizeEntry::onEntryGridKeyPressed(int& keyAscii)
{
    const int rows = entryGrid->Rows();
    if (rows == 0)
        return;
    if (EntryRow >= 0 && EntryRow < rows)
        entryGrid->setRow(EntryRow);
    const QString t = entryGrid->Text();
    entryGrid->setForeColorAt(entryGrid->Row(), entryColumn(), QColor());
    const QChar c{char16_t(keyAscii)};
    if (isEntryKey(c)) {
        typeCharacter(c);
    } else if (c == QLatin1Char(',')) {
        Beep();
    } else if (c == QLatin1Char('X') || c == QLatin1Char('x')) {
        if (!t.isEmpty())
            return Beep();
        entryGrid->setText(QString(c));
        editedState();
    } else if (keyAscii == kBackspace) {
        if (t.isEmpty())
            return Beep();
        shell_.flags.DataChanged = true;
        entryGrid->setText(t.chopped(1));
        editedState();
    } else if (keyAscii == kEnter) {
        enterKey();
    } else {
        editedState();
    }
}

// Empties the entries of the grid shown: the sizes, which must then be
// accepted again, or the scores.
void CellSizeEntry::onClearItemTriggered()
{
    const int col = entryColumn();
    for (int r = 0; r < entryGrid->Rows(); ++r)
        entryGrid->setTextMatrix(r, col, QString());
    if (!scoreGrid_) {
        ScorePhase = false;
        if (data_.DesignNumScores > 0)
            design_.NumScores = data_.DesignNumScores;
    } else if (choices_.UnweightedMeansMode) {
        AnovaButton->setText(QStringLiteral("Enter &Data for Unweighted Means Anova"));
    }
    std::fill(data_.FullCellArray.values().begin(), data_.FullCellArray.values().end(), 0.0);
    data_.ScoresEditedSinceCheck = true;
    TransformButton->setEnabled(false);
    DataScreenButton->setEnabled(false);
    EntryRow = GridTopRow = 0;
    if (entryGrid->Rows() > 0) {
        AssignTopRow(*entryGrid, GridTopRow);
        entryGrid->setRow(0);
    }
    entryGrid->setFocus();
    DataOK->setEnabled(false);
    AnovaButton->setEnabled(false);
    Pasteitem->setEnabled(true);
}

// Every entry, each followed by a line feed.
void CellSizeEntry::onCopyItemTriggered()
{
    QString text;
    const int col = entryColumn();
    for (int r = 0; r < entryGrid->Rows(); ++r)
        text += entryGrid->TextMatrix(r, col) + kCellsizeentryEditingLf;
    QGuiApplication::clipboard()->setText(text);
}

}  // namespace brimmeck
