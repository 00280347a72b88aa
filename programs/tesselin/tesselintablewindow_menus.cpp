// The table window's menus: the table as clipboard text, on the printer and
// in Word, and the transformed values file.

#include "programs/tesselin/tesselintablewindow.h"
#include "programs/tesselin/anovalisting.h"

#include "common/shell/windowcommands.h"
#include "programs/tesselin/tesselinwindows.h"
#include "programs/tesselin/anovatext.h"
#include "programs/tesselin/savetransformedvalues.h"
#include "programs/tesselin/transformedvalues.h"
#include "common/shell/shell.h"
#include "common/wordout/anovatoword.h"
#include "programs/tesselin/engine/state.h"
#include "platform/basicerror.h"
#include "platform/busypointer.h"
#include "platform/helpwindow.h"
#include "platform/prompter.h"

#include <QAction>
#include <QLabel>
#include <QTimer>

namespace tesselin {

void TesselinTableWindow::onCopyItemTriggered()
{
    CopyTextToClipboard(this, [&] {
        QStringList statements;
        if (engine_.analysis.IsNested)
            for (int i = 1; i <= shell_.results.NumSelectedItems; ++i)
                statements << windows_.SelectedItems.value(i);
        return AnovaClipboardText(heading(), engine_, statements,
                                  TableOptionsFor(engine_, shell_.preferences.ShowSmallFs));
    });
}

// Saves the transformed scores of the analysis on show, rounded to
// thousandths, under a name the user chooses.
void TesselinTableWindow::onSaveItemTriggered()
{
    const TransformationState& t = engine_.transform;
    ResultWindowsState& r = shell_.results;
    const QString extension = TransformedValuesExtension(t.KelvornActive, t.MonanovaActive, t.PolynomialDegree);
    const bool saved = SaveTransformedValuesAs(shell_, extension, t.TransformedScores, engine_.design.NumScores);
    if (windows_.SaveFromTransformationGraph) {
        windows_.SaveFromTransformationGraph = false;
        return;
    }
    if (!saved)
        return;
    showSavingNotice();
    if (engine_.analysis.AnalysisChoice == ::AnalysisChoice::IndividualAndGroup)
        r.AppendValuesCaption = Appenditem->text() + QStringLiteral(": (") + r.TransformedValuesPath
            + QStringLiteral(")");
}

// Adds this subject's transformed scores, unrounded, to the file saved last.
void TesselinTableWindow::onAppendItemTriggered()
{
    const QString& path = shell_.results.TransformedValuesPath;
    try {
        AppendTransformedValues(path, engine_.transform.TransformedScores, engine_.design.NumScores);
    } catch (const BasicError& error) {
        ReportTransformedValuesFailure(QStringLiteral("Transformed Values Not Appended!"), path,
                                       error.description());
        return;
    }
    showSavingNotice();
}

// "Saving" and the file's name in place of the heading for four seconds.
void TesselinTableWindow::showSavingNotice()
{
    SavedHeadingCaption = headingLabel->text();
    LegendWasVisible = !legendLabel->isHidden();
    legendLabel->hide();
    onResized();
    headingLabel->setText(QStringLiteral("   Saving ") + shell_.results.TransformedValuesPath);
    QPalette palette = headingLabel->palette();
    palette.setColor(QPalette::WindowText, QColor(128, 64, 64));
    headingLabel->setPalette(palette);
    const double twips = shell_.layout.screen.twipsPerPixelX;
    headingLabel->move(int(800 * shell_.layout.LayoutScale / twips), headingLabel->y());
    headingLabel->show();
    savingImage->show();
    savingNoticeTimer->start();
}

void TesselinTableWindow::onPrintItemTriggered()
{
    printTable(AnovaListingFrom(engine_));
}

// The table as the window shows it: the engine's table in the texts the
// grid was filled with, the heading (the designed caption "Label1" when
// there is none) and the legend's lines as the window made them.
AnovaTableView TesselinTableWindow::tableView() const
{
    AnovaTableView view;
    const AnovaResults& r = engine_.results;
    view.tableTexts.cells = ShownAnovaTexts(r.AnovaTable, r.AnovaRowCount, TableOptionsFor(engine_, shownSmallFs_));
    if (const QString shown = heading(); !shown.isEmpty())
        view.headingCaption = shown;
    view.legendCaption = legendLines_.join(QLatin1Char('\n'));
    view.NumScores = engine_.design.NumScores;
    return view;
}

}  // namespace tesselin
