// Pasting a vertical list of entries into the entry column of the Unequal
// Cell Sizes window. The whole clipboard text is checked before any entry
// changes, so a list that is refused leaves every entry as it was; a list
// that is taken must pass Data OK before anything reads it.

#include "platform/clipboardtext.h"
#include "platform/flexgrid.h"
#include "platform/prompter.h"
#include "programs/brimmeck/cellsizes/cellsizeentry.h"
#include "programs/brimmeck/cellsizes/unequaldata.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QPushButton>

namespace brimmeck {

namespace {

using namespace MsgBoxStyle;

// The lines of the text, carriage returns dropped, the empty lines at its
// end left out.
QStringList listLines(QString text)
{
    text.remove(QLatin1Char('\r'));
    QStringList lines = text.split(QLatin1Char('\n'));
    while (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

// A line holds digits, a minus sign and a point only; blanks, commas and
// tabs would leave the entry unreadable as one number.
bool isListLine(const QString& line)
{
    for (QChar c : line)
        if (!(c.isDigit() || c == QLatin1Char('-') || c == QLatin1Char('.')))
            return false;
    return true;
}

}  // namespace

// With no row chosen (row 0) the list replaces every entry from the top;
// after a click on an empty row it fills the rows from there on, which must
// all be empty.
void CellSizeEntry::onPasteItemTriggered()
{
    const QString text = ClipboardText();
    const QStringList lines = listLines(text);
    if (lines.isEmpty()) {
        prompter().MsgBox(QStringLiteral("The clipboard is empty!"), OKOnly | Critical, QStringLiteral("Error"));
        entryGrid->setFocus();
        return;
    }
    const int col = entryColumn();
    const int start = SelectedRow;
    for (const QString& line : lines)
        if (!isListLine(line)) {
            prompter().MsgBox(QStringLiteral("The clipboard contains non-numerical characters.  These cannot be "
                                             "pasted.  This problem may arise because the Clipboard data is not a "
                                             "vertical list of scores."),
                              OKOnly | Critical, QStringLiteral("Error"));
            entryGrid->setFocus();
            return;
        }
    if (start > 0) {
        for (int r = start; r < std::min(entryGrid->Rows(), start + int(lines.size())); ++r)
            if (!entryGrid->TextMatrix(r, col).isEmpty()) {
                prompter().MsgBox(QStringLiteral("You cannot paste onto a cell containing data.  Either click "
                                                 "elsewhere or clear the cells into which you want to paste."),
                                  OKOnly | Critical, QStringLiteral("Wait"));
                entryGrid->setFocus();
                return;
            }
    }
    if (start + lines.size() > entryGrid->Rows()) {
        prompter().MsgBox(QStringLiteral("The data on the clipboard will not fit into the specified factorial "
                                         "structure."),
                          OKOnly | Critical, QStringLiteral("Error"));
        entryGrid->setFocus();
        return;
    }
    if (start == 0)
        for (int r = 0; r < entryGrid->Rows(); ++r)
            entryGrid->setTextMatrix(r, col, QString());
    for (int i = 0; i < lines.size(); ++i)
        entryGrid->setTextMatrix(start + i, col, lines[i]);
    // The pasted entries are checked by Data OK, as typed ones are, before
    // anything reads them.
    withdrawAcceptance();
    for (QPushButton* b : {TransformButton, DataScreenButton, MeansButton, GraphButton})
        b->setEnabled(false);
    data_.ScoresEditedSinceCheck = true;
    DataOK->setEnabled(true);
}

}  // namespace brimmeck
