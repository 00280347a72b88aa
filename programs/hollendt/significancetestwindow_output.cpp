// The test and its result: the inputs checked once more, the test run and
// its text shown in place of the questions, and the result copied,
// printed and written to Word.

#include "programs/hollendt/significancetestwindow.h"

#include "common/output/printcommands.h"
#include "common/output/wordcommands.h"
#include "common/shell/hiddenhelperwindow.h"
#include "common/shell/labelfit.h"
#include "common/shell/shell.h"
#include "common/wordout/titledtableword.h"
#include "platform/prompter.h"
#include "programs/hollendt/hollendtprogram.h"

#include <QAction>
#include <QLabel>

namespace hollendt {

// Inputs the test cannot take (an R-squared of 1, F ratios of independent
// groups whose A' is undefined) are refused with their message, and the
// questions stay. The result text replaces the questions; a result shown
// before is cleared first.
void SignificanceTestWindow::onTestClicked()
{
    if (const std::optional<TestMessage> refusal = RefusalOfInputs(inputs_)) {
        prompter().MsgBox(refusal->text, refusal->style, refusal->title);
        testButton->setEnabled(false);
        return;
    }
    const TestResult result = SchumannBradleyTest(inputs_, program_.tables);
    for (QWidget* control : centralWidget()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        control->hide();
    restartButton->show();
    resultsText->clear();
    if (result.beyondTable) {
        const TestMessage message = BeyondTableMessage();
        prompter().MsgBox(message.text, message.style, message.title);
    }
    result_ = ShownResult{result, inputs_.pairType};
    showResultLines(WindowResultLines(*result_));
    // The test prints a line more than a resize does, which the result's
    // place, made for the resize's lines, may lack room for in a large font
    // (a maximized window on a wide screen): the label grows to its lines.
    FitLabelToText(resultsText);
    resultsText->show();
    resultShown_ = true;
    for (QAction* item : {printItem, copyItem, newWordItem, existingWordItem})
        item->setEnabled(true);
}

void SignificanceTestWindow::onCopyTriggered()
{
    if (result_)
        CopyTextToClipboard(this, [&] { return ClipboardResultText(*result_); });
}

void SignificanceTestWindow::onPrintTriggered()
{
    if (!result_)
        return;
    const QStringList lines = PrintedResultLines(*result_);
    PrintListing(shell_.helperWindow()->printerDialog, QStringLiteral("Print Hollendt Results"),
                 shell_.profile.programName, [&](ListingWriter& page) {
                     for (const QString& line : lines) {
                         page.write(line);
                         page.endLine();
                     }
                 });
}

void SignificanceTestWindow::onNewWordDocumentTriggered()
{
    writeToWord(false);
}

void SignificanceTestWindow::onExistingWordDocumentTriggered()
{
    writeToWord(true);
}

void SignificanceTestWindow::writeToWord(bool existingDocument)
{
    if (!result_)
        return;
    const QString text = WordResultText(*result_);
    RunWordCommand(shell_, existingDocument ? WordDialog::Open : WordDialog::Save,
                   [&](WordOutputState& state, const FileChooser& choose) {
                       TextToWordDocument(state, text, choose, existingDocument);
                   });
}

}  // namespace hollendt
