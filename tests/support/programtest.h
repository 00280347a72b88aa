#pragma once
// A program's run for a window test: settings in a sandbox, the scripted
// prompter answering every box, the program started as from its executable
// (its Main, with the help file beside the test), and the grid steps every
// program's tests take. `Program` is the program's state, `StartForm` its
// start window and `ProgramMain` its Main.

#include "common/dataentry/datagridwindow.h"
#include "platform/flexgrid.h"
#include "platform/scriptedprompter.h"
#include "platform/settingsstore.h"
#include "tests/support/gridkeys.h"
#include "tests/support/sandbox.h"
#include "tests/support/startwindowdriver.h"
#include "tests/support/testedprogram.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTest>

#include <memory>
#include <utility>

template <typename Program, typename StartForm, void (*ProgramMain)(Program&, const QString&)>
class ProgramTest : public ::testing::Test {
protected:
    // `settingsName` names the program's settings file ("Quendle_Setup").
    explicit ProgramTest(QString settingsName) : settingsName_(std::move(settingsName)) {}
    ~ProgramTest() override
    {
        program.reset();
        startwindowdriver::Settle();
    }

    StartForm* start()
    {
        store_.reset();
        program = std::make_unique<TestedProgram<Program>>(ended);
        ProgramMain(*program, QCoreApplication::applicationDirPath());
        form = program->startWindow;
        startwindowdriver::Settle();
        return form;
    }
    // Ends the run, so that the next start() begins a fresh one.
    void restart()
    {
        program.reset();
        form = nullptr;
        prompts.clear();
        startwindowdriver::Settle();
    }
    SettingsStore& store()
    {
        if (!store_)
            store_ = std::make_unique<SettingsStore>(settingsName_);
        return *store_;
    }

    static void typeKeys(DataGridWindow* grid, const QString& keys) { TypeGridKeys(grid->scoresGrid, keys); }
    // The user clicks the score cell of `row`.
    static void clickScore(DataGridWindow* grid, int row)
    {
        FlexGrid* g = grid->scoresGrid;
        const QModelIndex index = g->model()->index(row, grid->scoreColumn());
        g->scrollTo(index);
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualRect(index).center());
    }
    void skipOutlierCheck() { program->shell.preferences.OutlierCheckSetting = QStringLiteral("False"); }
    QList<RecordedBox> messageBoxes() const { return prompts.messageBoxes(); }
    Design& design() { return program->problem.design; }

    SettingsSandbox sandbox;
    ScriptedPrompter prompts;
    std::unique_ptr<TestedProgram<Program>> program;
    StartForm* form = nullptr;
    bool ended = false;

private:
    QString settingsName_;
    std::unique_ptr<SettingsStore> store_;
};
