// The shared transformation and screening dialogs on the unequal-N scores:
// they work on the flat list of scores in the order of the score grid, and
// Finished or Revert brings the window back with its score column showing
// the scores in force (the accepted ones as typed after a revert).

#include "common/dataentry/screeningdialog.h"
#include "common/dataentry/dataentry.h"
#include "common/dataentry/scorevector.h"
#include "common/dataentry/scoretext.h"
#include "common/dataentry/transformationdialog.h"
#include "common/shell/shell.h"
#include "platform/busypointer.h"
#include "platform/flexgrid.h"
#include "programs/brimmeck/brimmeckprogram.h"
#include "programs/brimmeck/cellsizes/cellsizeentry.h"
#include "programs/brimmeck/cellsizes/unequaldata.h"

#include <QPointer>
#include <QPushButton>

namespace brimmeck {

namespace {

class UnequalScoreVector final : public ScoreVector {
public:
    UnequalScoreVector(CellSizeEntry& window, UnequalData& data) : window_(&window), data_(data) {}

    std::vector<double> scoresInForce() const override { return UnequalScoresInForce(data_); }
    void useAdjustedScores(const std::vector<double>& values) override
    {
        data_.AdjustedScores = values;
        data_.DataTransformed = true;
        if (window_)
            window_->scoresInForceChanged();
    }
    void returnFrom(QWidget* dialog, bool revert, bool switching) override
    {
        if (window_)
            window_->returnFromScoreDialog(dialog, revert, switching);
    }

private:
    QPointer<CellSizeEntry> window_;
    UnequalData& data_;
};

// `dialog` on the window's scores; the scores' adaptor goes with the dialog.
template <class Dialog>
void showOnUnequalScores(BrimmeckProgram& program, CellSizeEntry& window, UnequalData& data)
{
    auto* scores = new UnequalScoreVector(window, data);
    auto* dialog = new Dialog(program.shell, *scores, program.dataEntry.options);
    QObject::connect(dialog, &QObject::destroyed, [scores] { delete scores; });
    dialog->show();
}

// An accepted score's text as typed, without its imputed mark.
QString typedText(QString text)
{
    if (text.endsWith(QLatin1Char('I')))
        text.chop(1);
    return text;
}

}  // namespace

// Whether the dialogs have accepted scores to work on: the window may still
// take its sizes.
bool CellSizeEntry::hasAcceptedScores() const
{
    return scoreGrid_ && !data_.ScoreValues.empty() && int(data_.ScoreValues.size()) == entryGrid->Rows();
}

void CellSizeEntry::scoresInForceChanged()
{
    fillFullCellArray();
}

void CellSizeEntry::returnFromScoreDialog(QWidget* dialog, bool revert, bool switching)
{
    busyPointer().showBusy();
    if (revert) {
        data_.DataTransformed = false;
        fillFullCellArray();
    }
    const int col = entryColumn();
    const std::vector<double>& values = UnequalScoresInForce(data_);
    const int rows = std::min(int(values.size()), entryGrid->Rows());
    const bool signedTexts = program_.dataEntry.options.signedScoreTexts;
    for (int r = 0; r < rows; ++r) {
        const double value = values[size_t(r)];
        if (data_.DataTransformed)
            entryGrid->setTextMatrix(r, col, signedTexts ? SignedScoreText(value) : WorkingScoreText(value), value);
        else
            entryGrid->setTextMatrix(r, col, typedText(data_.ScoreTexts.value(r)));
    }
    if (rows > 0) {
        entryGrid->setCol(col);
        entryGrid->setRow(rows - 1);
    }
    if (switching)
        shell_.layout.FormSwitching = true;
    shell_.windows.unload(dialog);
    busyPointer().showDefault();
    show();
}

void CellSizeEntry::onTransformClicked()
{
    if (!hasAcceptedScores())
        return;
    if (!AnovaButton->isEnabled())
        AnovaButton->setEnabled(true);
    hide();
    showOnUnequalScores<TransformationDialog>(program_, *this, data_);
}

void CellSizeEntry::onDataScreenClicked()
{
    if (!hasAcceptedScores())
        return;
    hide();
    showOnUnequalScores<ScreeningDialog>(program_, *this, data_);
}

}  // namespace brimmeck
