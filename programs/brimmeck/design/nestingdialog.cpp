/*
 * Offers pairs of factors as list rows and turns the selected rows into the nesting relations of
 * the design. loadWindow() reads the design and the choices from program_ and stores both factor
 * numbers on each row; onOkClicked() reads those numbers back, closes them under implication and
 * writes the outcome to program_.choices. A refused selection shows a message and returns without
 * leaving the dialog. The choices must be set before construction, because the constructor fills
 * the list.
 */
#include "programs/brimmeck/design/nestingdialog.h"

#include "common/problem/problem.h"
#include "common/shell/shell.h"
#include "platform/prompter.h"
#include "programs/brimmeck/brimmeckprogram.h"
#include "programs/brimmeck/engine/nestingclosure.h"

#include <QListWidget>

namespace brimmeck {

namespace {

constexpr ControlPlace kNestselPlaces[] = {
    // name            left   top  width  height
    {"choiceList",           240,  120,  5175,  3150},
    {"OKButton",       5640, 1320,  1092,   492},
    {"CancelButton",   5640, 2040,  1092,   492},
};

constexpr double kNestselDesignWidth = 6900;
constexpr double kNestselLoadHeight = 4752;

// Qt reserves the roles from UserRole upward for applications, so these numbers do not collide
// with the row's text or other standard data.
constexpr int kNestedRole = Qt::UserRole;
constexpr int kNestingRole = Qt::UserRole + 1;

// Only shows the message; the caller must return by itself to keep the dialog open.
void stop(const QString& prompt, const QString& title)
{
    prompter().MsgBox(prompt, MsgBoxStyle::OKOnly | MsgBoxStyle::Critical, title);
}

}  // namespace

NestingDialog::NestingDialog(BrimmeckProgram& program)
    : SelectionDialog(program.shell, {"NestingDialog", QStringLiteral("Select the Nesting Relationship(s)"),
                                      kNestselPlaces, kNestselDesignWidth, kNestselLoadHeight}),
      program_(program)
{
    // Set before the window is shown, because Qt does not apply a new modality to a window that is
    // already visible.
    setWindowModality(Qt::ApplicationModal);
    loadWindow();
}

// One statement for every factor i nested under a factor k, except: the
// designated factor is never one others are nested under; the Replicates
// factor is never nested; with unequal group sizes only the Subjects
// factor is nested. The statements name the factors as the data grid
// showed them (NestingStatementNames).
void NestingDialog::loadWindow()
{
    loadLayout();
    DesignChoices& choices = program_.choices;
    // Accepted is the starting state; only onCancelClicked() withdraws it here.
    choices.SelectionAccepted = true;
    const Design& design = program_.problem.design;
    const std::array<QString, kFactorSlots> names = NestingStatementNames(program_);
    const int designated = choices.DesignatedFactor;
    // With three factors and factor 3 designated, repeated measures give four rows: 1 under 2, 2
    // under 1, 3 under 1 and 3 under 2. Independent groups drop the last two, while unequal group
    // sizes with repeated measures keep only those. A designated factor of 0 matches no factor, so
    // all six pairs appear.
    for (int i = 1; i <= design.NumFactors; ++i) {
        if (choices.groupSizeMode() && i != designated)
            continue;
        if (choices.AnovaType == AnovaKind::IndependentGroups && i == designated)
            continue;
        for (int k = 1; k <= design.NumFactors; ++k) {
            if (k == designated || k == i)
                continue;
            // Passing choiceList as parent inserts the row and gives the list ownership of it.
            auto* item = new QListWidgetItem(names[size_t(i)] + QStringLiteral(" nested under ")
                                                 + names[size_t(k)],
                                             choiceList);
            item->setData(kNestedRole, i);
            item->setData(kNestingRole, k);
        }
    }
    SetUpSelectionList(choiceList);
}

void NestingDialog::onOkClicked()
{
    DesignChoices& choices = program_.choices;
    choices.SelectedPairs.clear();
    // Cleared before the checks, so that each early return leaves the structure marked as not
    // chosen.
    choices.NestedStructureChosen = false;
    std::vector<NestingStatement> selected;
    for (int row = 0; row < choiceList->count(); ++row) {
        const QListWidgetItem* item = choiceList->item(row);
        if (!item->isSelected())
            continue;
        choices.SelectedPairs << item->text();
        selected.push_back({item->data(kNestedRole).toInt(), item->data(kNestingRole).toInt()});
    }
    if (selected.empty()) {
        stop(QStringLiteral("Please indicate selection(s) by clicking"),
             QStringLiteral("Select factors involved in nesting!"));
        return;
    }
    // Copied with slot 0 included, so that an index into names is still a factor number.
    QStringList names;
    for (const QString& name : NestingStatementNames(program_))
        names << name;
    const NestingClosure closure = CloseNestings(selected, names);
    if (closure.outcome != NestingClosure::Outcome::Closed) {
        stop(closure.message, closure.title);
        return;
    }
    choices.Nestings = closure.relations;
    choiceList->clearSelection();
    choices.IsNestedFactor = {};
    choices.NumNestedFactors = 0;
    for (const NestingStatement& relation : choices.Nestings) {
        // A factor may occur in several relations but counts once: C in B, B in A and the implied
        // C in A are three relations with two nested factors.
        bool& flag = choices.IsNestedFactor[size_t(relation.nested)];
        if (!flag) {
            flag = true;
            ++choices.NumNestedFactors;
        }
    }
    // The count is taken after closing, so implied relations count as well. The list's selection
    // has been cleared by now, so the user starts again from an empty one.
    if (choices.ProportionalOrGroupMode && choices.Nestings.size() != 1) {
        stop(QStringLiteral("There must be one nested factor in the Unequal Group Sizes design."),
             QStringLiteral("Error!"));
        return;
    }
    choices.NestedStructureChosen = true;
    shell_.layout.FormSwitching = true;
    leave(true);
}

// Also drops NestingSpecified, which turns groupSizeMode() off.
void NestingDialog::onCancelClicked()
{
    program_.choices.SelectionAccepted = false;
    program_.choices.NestingSpecified = false;
    leave(false);
}

}  // namespace brimmeck
