// The results window's output: the table and the group information on the
// printer and the clipboard, and the group information appended to a Word
// document (the table goes to Word through the shared table window).

#include "programs/darrowin/results/darrowinresultswindow.h"

#include "common/output/printcommands.h"
#include "common/output/textgridoutput.h"
#include "common/shell/hiddenhelperwindow.h"
#include "platform/basic.h"
#include "platform/flexgrid.h"
#include "platform/formatnumber.h"
#include "programs/darrowin/darrowinprogram.h"
#include "programs/darrowin/results/groupinfoword.h"

#include <QAction>


namespace darrowin {

namespace {

// The group information as printed: the headings at characters 7, 23, 35
// and 47 with the interval's heading at 59 on a line of its own; each group
// by name from character 3 or by number (with its leading blank) from 10,
// its size from 22 as a number (a blank before and after the digits), its
// mean from 35 and standard deviation from 48, and its interval on the
// next line from 60; the harmonic mean of the sizes at three decimals last.
void writeGroupInfo(ListingWriter& page, const QString& label, const GroupStatistics& s, const GroupDesign& g)
{
    if (!label.isEmpty()) {
        page.spaces(5);
        page.write(label);
        page.endLine();
        page.endLine();
    }
    const std::pair<int, const char*> headings[] = {{7, "Group"}, {23, "n"}, {35, "Mean"}, {47, "St. Dev."}};
    for (const auto& [column, text] : headings) {
        page.column(column);
        page.write(QString::fromLatin1(text));
    }
    page.endLine();
    page.column(59);
    page.write(QStringLiteral("95% Conf. Int."));
    page.endLine();
    for (size_t j = 0; j < s.means.size(); ++j) {
        if (g.useLabels && qsizetype(j) < g.names.size()) {
            page.column(3);
            page.write(g.names[qsizetype(j)]);
        } else {
            page.column(10);
            page.write(Str(int(j) + 1));
        }
        page.column(22);
        page.write(Str(s.sizes[j]) + QLatin1Char(' '));
        page.column(35);
        page.write(FormatShortNumber(s.means[j], 2, false));
        page.column(48);
        page.write(FormatShortNumber(s.sds[j], 2, false));
        page.endLine();
        page.column(60);
        page.write(FormatShortNumber(s.limits95[j].lower, 2, false) + QStringLiteral(" to ")
                   + FormatShortNumber(s.limits95[j].upper, 2, false));
        page.endLine();
    }
    page.column(2);
    page.write(QStringLiteral("Harmonic mean n"));
    page.column(19);
    page.write(FormatShortNumber(s.harmonicMeanN, 3, false));
    page.endLine();
}

}  // namespace

// The Word items for Word 2 and 6 on name the version. Both table items of
// this window print the table, so the second reads "Print" where the shared
// caption reads "Append"; the group information's item puts its access key
// on "Information" for Word 2 and on "Document" from Word 6 on.
void DarrowinResultsWindow::setOutputCaptions()
{
    setWordCaptions(QStringLiteral("Table"));
    const int version = shell_.system.WordVersion;
    if (version != 2 && version <= 5)
        return;
    const QString v = QString::number(version);
    ExistingWinword->setText(QStringLiteral("Print Table to &Existing Winword ") + v + QStringLiteral(".0 Document"));
    PrintgItem->setText(QStringLiteral("Print &Group Information"));
    AddGtoWinword->setText(version == 2 ? QStringLiteral("Print Group &Information to Existing Winword ") + v
                                              + QStringLiteral(".0 Document")
                                        : QStringLiteral("Print Group Information to Existing Winword ") + v
                                              + QStringLiteral(".0 &Document"));
}

// The table as the analysis stored it, in the window's number form; every
// F below 1 is listed as "<1".
void DarrowinResultsWindow::onPrintTableTriggered()
{
    const OneWayAnova& a = program_.results.anova;
    printTable(PlainAnovaListing(program_.problem.design.ProblemLabel, a.table, a.tableRows, a.tableDecimals));
}

void DarrowinResultsWindow::onPrintGroupInfoTriggered()
{
    const QString label = program_.problem.design.ProblemLabel;
    PrintListing(shell_.helperWindow()->printerDialog, QStringLiteral("Print Group Info"), shell_.profile.programName,
                 [&](ListingWriter& page) {
                     writeGroupInfo(page, label, program_.results.stats, program_.designedGroups());
                 });
}

void DarrowinResultsWindow::onCopyTableTriggered()
{
    CopyTextToClipboard(this, [&] { return TabbedRowsText(GridTextsOf(*tableGrid), 0, tableGrid->Rows() - 1); });
}

void DarrowinResultsWindow::onCopyGroupInfoTriggered()
{
    CopyTextToClipboard(this, [&] { return TabbedRowsText(GridTextsOf(*groupInfoGrid), 0, groupInfoGrid->Rows() - 1); });
}

void DarrowinResultsWindow::onAppendGroupInfoToWordTriggered()
{
    const TextGrid grid = GridTextsOf(*groupInfoGrid);
    RunWordCommand(shell_, WordDialog::Open, [&](WordOutputState& state, const FileChooser& choose) {
        GroupInfoToWordDocument(state, grid, choose);
    });
}

}  // namespace darrowin
