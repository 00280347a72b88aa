#pragma once
// A Brimmeck run for a window test: settings in a sandbox, the scripted
// prompter answering every box, and the program started as from its
// executable, with the help file beside the test.

#include "platform/scriptedprompter.h"
#include "platform/settingsstore.h"
#include "platform/prompter.h"
#include "common/dataentry/datagridwindow.h"
#include "platform/flexgrid.h"
#include "programs/brimmeck/brimmeckprogram.h"
#include "programs/brimmeck/design/designwindow.h"
#include "programs/brimmeck/shell/brimmeckstartwindow.h"
#include "tests/support/gridkeys.h"
#include "tests/support/testedprogram.h"
#include "tests/support/sandbox.h"
#include "tests/support/startwindowdriver.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QCoreApplication>
#include <QFile>

#include <functional>
#include <memory>

// The question asked on leaving a problem whose scores are in no file.
inline const QString kNotSaved =
    QStringLiteral("The data have not been saved in a file.  Do you wish to save the data?");

// A file with the given bytes, as another program would leave it.
inline void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

using TestedBrimmeck = TestedProgram<brimmeck::BrimmeckProgram>;

class BrimmeckTest : public ::testing::Test {
protected:
    ~BrimmeckTest() override
    {
        program.reset();
        startwindowdriver::Settle();
    }

    // Starts the program; the start window is shown.
    brimmeck::BrimmeckStartWindow* start()
    {
        store_.reset();  // what the test wrote is on disk for the program to read
        program = std::make_unique<TestedBrimmeck>(ended);
        brimmeck::Main(*program, QCoreApplication::applicationDirPath());
        form = program->startWindow;
        startwindowdriver::Settle();
        return form;
    }
    // The store the program reads at start-up.
    SettingsStore& store()
    {
        if (!store_)
            store_ = std::make_unique<SettingsStore>(QStringLiteral("Brimmeck_Setup"));
        return *store_;
    }
    void answerDesign(const QList<int>& levels, const QStringList& names = {})
    {
        startwindowdriver::AnswerDesign(form, levels, names);
    }
    // Chooses an unequal cell size mode (answering its box with `answer`),
    // names the three preset factors and confirms: the design window opens.
    brimmeck::DesignWindow* confirmInMode(QAction* mode, const QStringList& names,
                                   int answer = MsgBoxAnswer::OK)
    {
        prompts.answer(answer);
        mode->trigger();
        for (const QString& name : names) {
            startwindowdriver::TypeInto(form->nameBox, name);
            QTest::mouseClick(form->okButton, Qt::LeftButton);
        }
        QTest::mouseClick(form->proceedButton, Qt::LeftButton);
        startwindowdriver::Settle();
        prompts.clear();
        return program->shell.windows.find<brimmeck::DesignWindow>();
    }
    // Answers the design questions and confirms them: the data grid opens.
    DataGridWindow* openGrid(const QList<int>& levels, const QStringList& names = {})
    {
        if (!form)
            start();
        answerDesign(levels, names);
        QTest::mouseClick(form->proceedButton, Qt::LeftButton);
        startwindowdriver::Settle();
        return program->dataEntry.dataGridWindow();
    }
    static void typeKeys(DataGridWindow* grid, const QString& keys) { TypeGridKeys(grid->scoresGrid, keys); }
    // The user clicks, or double-clicks, the score cell of `row`.
    static void clickScore(DataGridWindow* grid, int row, bool twice = false)
    {
        FlexGrid* g = grid->scoresGrid;
        const QModelIndex index = g->model()->index(row, grid->scoreColumn());
        g->scrollTo(index);
        const QPoint at = g->visualRect(index).center();
        if (twice)
            QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, at);
        else
            QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, at);
    }
    Design& design() { return program->problem.design; }
    QList<RecordedBox> messageBoxes() const { return prompts.messageBoxes(); }
    // The bytes of a file; empty when it cannot be read.
    static QByteArray readBytes(const QString& path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    // The rows of a design of eight factors of two levels whose element of
    // the accepted cell array is not `scoreOf(row)`. Factor f of row r
    // stands at level (bit f - 1 of r) + 1: factor 1 changes fastest.
    QList<int> rowsOffTheirCells(const std::function<double(int)>& scoreOf) const
    {
        const CellArray& cells = program->analysis.cells();
        QList<int> rows;
        for (int r = 0; r < 256; ++r) {
            int levels[8];
            for (int f = 0; f < 8; ++f)
                levels[f] = ((r >> f) & 1) + 1;
            if (cells.at(levels) != scoreOf(r))
                rows << r;
        }
        return rows;
    }
    // A handful of scores: the check for outliers would question the
    // smallest or largest of them.
    void skipOutlierCheck()
    {
        program->shell.preferences.OutlierCheckSetting = QStringLiteral("False");
    }
    brimmeck::DesignChoices& choices() { return program->choices; }

    SettingsSandbox sandbox;
    ScriptedPrompter prompts;
    std::unique_ptr<SettingsStore> store_;
    std::unique_ptr<TestedBrimmeck> program;
    brimmeck::BrimmeckStartWindow* form = nullptr;
    bool ended = false;
};
