/*
 * Drives a program's data grid through real key and mouse events on its `scoresGrid`, and gives
 * tests direct access to the running program's preferences and design.
 */
#pragma once
// An analysis program's run for a window test (programruntest.h) with the
// grid steps every such program's tests take.

#include "common/dataentry/datagridwindow.h"
#include "platform/flexgrid.h"
#include "platform/scriptedprompter.h"
#include "platform/settingsstore.h"
#include "tests/support/gridkeys.h"
#include "tests/support/programruntest.h"
#include "tests/support/sandbox.h"
#include "tests/support/startwindowdriver.h"
#include "tests/support/testedprogram.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTest>

#include <memory>
#include <utility>

template <typename Program, typename StartForm, void (*ProgramMain)(Program&, const QString&)>
class ProgramTest : public ProgramRunTest<Program, StartForm, ProgramMain> {
protected:
    using ProgramRunTest<Program, StartForm, ProgramMain>::ProgramRunTest;

    static void typeKeys(DataGridWindow* grid, const QString& keys) { TypeGridKeys(grid->scoresGrid, keys); }
    // The user clicks the score cell of `row`.
    static void clickScore(DataGridWindow* grid, int row)
    {
        FlexGrid* g = grid->scoresGrid;
        const QModelIndex index = g->model()->index(row, grid->scoreColumn());
        // An index scrolled out of view has a rectangle outside the viewport, so the click would
        // miss its cell without this.
        g->scrollTo(index);
        // `visualRect` is in viewport coordinates, hence the click goes to the viewport, not to
        // `g`.
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualRect(index).center());
    }
    // `this->` is required: `program` comes from a base that depends on the template parameters.
    void skipOutlierCheck() { this->program->shell.preferences.OutlierCheckSetting = QStringLiteral("False"); }
    Design& design() { return this->program->problem.design; }
};
