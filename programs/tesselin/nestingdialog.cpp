/*
 * Turns the user's choice of factors into the engine's nesting lists. The constructor fills the
 * list at once through loadWindow, so the design and the Subjects and Replicates factors must be
 * set before the dialog is created. Each row holds its statement as text and the outer factor's
 * number as item data; onOkClicked reads both back, names from the text and number from the data,
 * and leaves with true. Cancelling only clears IsNested and leaves with false.
 */
#include "programs/tesselin/nestingdialog.h"

#include "programs/tesselin/tesselinwindows.h"
#include "common/problem/factornames.h"
#include "common/shell/shell.h"
#include "programs/tesselin/engine/state.h"
#include "platform/prompter.h"
#include "programs/tesselin/designwindow.h"
#include "programs/tesselin/tesselinprogram.h"

#include <QListWidget>
#include <QPushButton>

namespace tesselin {

namespace {

constexpr ControlPlace kNestselPlaces[] = {
    // name            left   top  width  height
    {"choiceList",           360,  120,  5175,  3150},
    {"OKButton",       5640, 1320,   975,   375},
    {"CancelButton",   5640, 2040,   975,   375},
};

constexpr double kNestselDesignWidth = 6780;
constexpr double kNestselLoadHeight = 4560;

// Both builds the row texts and splits them again in onOkClicked, so the two uses must share this
// one string.
const QString kNestedUnder = QStringLiteral(" nested under ");

}  // namespace

NestingDialog::NestingDialog(TesselinProgram& program)
    : SelectionDialog(program.shell, {"NestingDialog", QStringLiteral("Select the Nesting Relationship(s)"),
                                      kNestselPlaces, kNestselDesignWidth, kNestselLoadHeight}),
      program_(program)
{
    loadWindow();
}

void NestingDialog::loadWindow()
{
    loadLayout();

    // One statement per factor the Subjects factor may be nested under,
    // carrying that factor's number.
    const Design& d = program_.engine.design;
    const AnalysisSpec& a = program_.engine.analysis;
    const int subjects = a.SubjectsFactor;
    // Without a valid Subjects factor the list stays empty, and OK can then only show its message.
    if (subjects >= 1 && subjects <= d.NumFactors) {
        for (int j = 1; j <= d.NumFactors; ++j) {
            if (j == subjects || j == a.ReplicatesFactor)
                continue;
            auto* item = new QListWidgetItem(ListedFactorName(d, subjects) + kNestedUnder + ListedFactorName(d, j), choiceList);
            item->setData(Qt::UserRole, j);
        }
    }
    SetUpSelectionList(choiceList);
}

void NestingDialog::onOkClicked()
{
    TesselinWindows& windows = program_.analysisWindows;
    NestingState& n = program_.engine.nesting;
    const int k = program_.engine.design.NumFactors;
    const int subjects = program_.engine.analysis.SubjectsFactor;
    windows.SelectedItems = QStringList{QString()};
    QList<QListWidgetItem*> chosen;
    for (int row = 0; row < choiceList->count(); ++row)
        if (choiceList->item(row)->isSelected())
            chosen << choiceList->item(row);
    // Returning here keeps the dialog open and the earlier nesting lists unchanged; only
    // SelectedItems has been reset by now.
    if (chosen.isEmpty()) {
        prompter().MsgBox(QStringLiteral("Please indicate selection(s) by clicking"),
                          MsgBoxStyle::OKOnly | MsgBoxStyle::Critical,
                          QStringLiteral("Select factors involved in nesting!"));
        return;
    }
    // Entry 0 of each list is a filler, so declarations count from 1: two chosen rows give
    // NestedFactors {0, subjects, subjects} and a NestingCount of 2.
    n.NestedFactorNames = QStringList{QString()};
    n.NestingFactorNames = QStringList{QString()};
    n.NestedFactors = {0};
    n.NestingFactors = {0};
    n.IsNestingFactor = {};
    for (QListWidgetItem* item : chosen) {
        const QString statement = item->text();
        // For "S nested under A" the split is at 1; the separator has 14 characters, so the outer
        // name starts at 15.
        const qsizetype split = statement.indexOf(kNestedUnder);
        windows.SelectedItems << statement;
        n.NestedFactorNames << statement.left(split);
        n.NestingFactorNames << statement.mid(split + kNestedUnder.size());
        const int outer = item->data(Qt::UserRole).toInt();
        n.NestedFactors.push_back(subjects);
        n.NestingFactors.push_back(outer);
        if (outer >= 1 && outer <= k)
            n.IsNestingFactor[size_t(outer)] = true;
    }
    shell_.results.NumSelectedItems = int(chosen.size());
    n.NestingCount = int(chosen.size());
    choiceList->clearSelection();
    leave(true);
}

void NestingDialog::onCancelClicked()
{
    program_.engine.analysis.IsNested = false;
    leave(false);
}

}  // namespace tesselin
