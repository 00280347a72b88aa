/*
 * Runs a modeless-style exchange: the window fills its list from the engine state while it is
 * constructed, and reports back through the returned signal after it has been unloaded. Form_Load
 * writes the rows, OKButton_Click turns the selected ones into parallel nesting lists in the
 * engine, and CancelButton_Click clears IsNested instead. Both ways out end in leave. The double
 * click goes through the OK handler, and resizes of the central widget reach the layout through
 * the event filter.
 */
#include "programs/tesselin/nestsel.h"

#include "programs/tesselin/tesselinwindows.h"
#include "common/shell/formevents.h"
#include "common/shell/shell.h"
#include "engine/state.h"
#include "platform/prompter.h"
#include "programs/tesselin/form1.h"
#include "programs/tesselin/form3.h"
#include "programs/tesselin/tesselinprogram.h"

#include <QAction>
#include <QEvent>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>

namespace {

// The names match the object names given in createControls. The list ends at 360 + 5175 = 5535,
// which leaves 105 before the buttons at 5640.
constexpr ControlPlace kPlaces[] = {
    // name            left   top  width  height
    {"List1",           360,  120,  5175,  3150},
    {"OKButton",       5640, 1320,   975,   375},
    {"CancelButton",   5640, 2040,   975,   375},
};

constexpr double kDesignWidth = 6780;
constexpr double kLoadHeight = 4560;

const QString kNestedUnder = QStringLiteral(" nested under ");

}  // namespace

void SetUpSelectionList(QListWidget* list)
{
    list->setSelectionMode(QAbstractItemView::MultiSelection);
    // From 15 items on, rows run down one column and wrap into the next, and are laid out anew
    // when the list is resized. Nothing here turns wrapping off again, so a list that shrinks
    // later keeps it.
    if (list->count() > 14) {
        list->setFlow(QListView::TopToBottom);
        list->setWrapping(true);
        list->setResizeMode(QListView::Adjust);
    }
}

NestSel::NestSel(TesselinProgram& program)
    : ProgramWindow(program.shell, HelpResult::KeptAsLastResult),
      program_(program),
      shell_(program.shell),
      layout_(program.shell.layout, this, MakeInnerArea(this), menuBar())
{
    // The controls are created before the events are connected and before Form_Load, since both
    // use their pointers.
    setObjectName(QStringLiteral("NestSel"));
    setWindowTitle(QStringLiteral("Select the Nesting Relationship(s)"));
    SetSelectionDialogLook(this);
    createControls();
    // Closing by the close box takes the Cancel path, so IsNested is cleared and returned(false)
    // is still emitted.
    watchFormEvents(CloseBox::RunsCancel, [this] { CancelButton_Click(); });
    centralWidget()->installEventFilter(this);
    connectEvents();
    shell_.windows.loaded(this);
    Form_Load();
}

void NestSel::createControls()
{
    QWidget* area = centralWidget();
    List1 = Named(new QListWidget(area), "List1");
    OKButton = Named(new QPushButton(QStringLiteral("&OK"), area), "OKButton");
    CancelButton = Named(new QPushButton(QStringLiteral("&Cancel"), area), "CancelButton");
    createHelpMenu({&Helpitem, &Contentsitem, &searchitem, &Howtoitem});
}

void NestSel::connectEvents()
{
    connect(OKButton, &QPushButton::clicked, this, &NestSel::OKButton_Click);
    connect(CancelButton, &QPushButton::clicked, this, &NestSel::CancelButton_Click);
    connect(List1, &QListWidget::itemDoubleClicked, this, &NestSel::List1_DblClick);
}

void NestSel::Form_Load()
{
    const ProportionalLayout::Design layoutDesign = shell_.windowDesign(kDesignWidth, kLoadHeight, false);
    layout_.load(layoutDesign, kPlaces);

    // One statement per factor the Subjects factor may be nested under,
    // carrying that factor's number.
    const Design& d = program_.engine.design;
    const AnalysisSpec& a = program_.engine.analysis;
    const int subjects = a.SubjectsFactor;
    if (subjects >= 1 && subjects <= d.NumFactors) {
        for (int j = 1; j <= d.NumFactors; ++j) {
            // Skipped factors make row and factor numbers differ: with three factors, Subjects 1
            // and Replicates 3, the single row 0 stands for factor 2. The number is therefore
            // stored with the item.
            if (j == subjects || j == a.ReplicatesFactor)
                continue;
            auto* item = new QListWidgetItem(ListedFactorName(d, subjects) + kNestedUnder + ListedFactorName(d, j), List1);
            item->setData(Qt::UserRole, j);
        }
    }
    SetUpSelectionList(List1);
}

void NestSel::Form_Resize()
{
    if (layout_.resizeSuppressed())
        return;
    layout_.resize(QStringLiteral("Arial"));
}

bool NestSel::eventFilter(QObject* watched, QEvent* event)
{
    // The event is passed on after the layout has used it, so the widget still handles its own
    // resize.
    if (event->type() == QEvent::Resize && watched == centralWidget())
        Form_Resize();
    return QMainWindow::eventFilter(watched, event);
}

void NestSel::OKButton_Click()
{
    TesselinWindows& windows = program_.analysisWindows;
    NestingState& n = program_.engine.nesting;
    const int k = program_.engine.design.NumFactors;
    const int subjects = program_.engine.analysis.SubjectsFactor;
    windows.SelectedItems = QStringList{QString()};
    QList<QListWidgetItem*> chosen;
    // Rows are gathered from top to bottom, so the declarations follow the list's order, not the
    // order of the clicks.
    for (int row = 0; row < List1->count(); ++row)
        if (List1->item(row)->isSelected())
            chosen << List1->item(row);
    if (chosen.isEmpty()) {
        prompter().MsgBox(QStringLiteral("Please indicate selection(s) by clicking"),
                          MsgBoxStyle::OKOnly | MsgBoxStyle::Critical,
                          QStringLiteral("Select factors involved in nesting!"));
        return;
    }
    // The lists are rebuilt from scratch, so nothing of an earlier choice remains. The same index
    // in each of the four describes one declaration, with index 0 as filler.
    n.NestedFactorNames = QStringList{QString()};
    n.NestingFactorNames = QStringList{QString()};
    n.NestedFactors = {0};
    n.NestingFactors = {0};
    n.IsNestingFactor = {};
    for (QListWidgetItem* item : chosen) {
        const QString statement = item->text();
        const qsizetype split = statement.indexOf(kNestedUnder);
        windows.SelectedItems << statement;
        n.NestedFactorNames << statement.left(split);
        n.NestingFactorNames << statement.mid(split + kNestedUnder.size());
        const int outer = item->data(Qt::UserRole).toInt();
        n.NestedFactors.push_back(subjects);
        n.NestingFactors.push_back(outer);
        // The flags are indexed by factor number, so only numbers from 1 to the factor count may
        // set one.
        if (outer >= 1 && outer <= k)
            n.IsNestingFactor[size_t(outer)] = true;
    }
    shell_.results.NumSelectedItems = int(chosen.size());
    n.NestingCount = int(chosen.size());
    List1->clearSelection();
    leave(true);
}

// Stores every row selected at that moment, not just the one double-clicked; with none selected
// the OK message appears.
void NestSel::List1_DblClick()
{
    OKButton_Click();
}

void NestSel::CancelButton_Click()
{
    program_.engine.analysis.IsNested = false;
    leave(false);
}

// The signal is emitted after the unload, so this object must outlive that call, and receivers
// find the dialog already unloaded.
void NestSel::leave(bool accepted)
{
    shell_.windows.unload(this);
    emit returned(accepted);
}
