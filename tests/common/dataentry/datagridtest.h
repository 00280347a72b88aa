#pragma once
// A data grid window on a design of the test's choosing, in a shell of its
// own: settings in a sandbox, the scripted prompter answering every box,
// links to the other windows recorded instead of opened, the fake analysis
// in place of a program's.

#include "common/dataentry/dataentry.h"
#include "common/dataentry/datagridwindow.h"
#include "common/shell/recentfiles.h"
#include "common/shell/shell.h"
#include "platform/flexgrid.h"
#include "platform/scriptedprompter.h"
#include "common/problem/problem.h"
#include "tests/support/fakeanalysis.h"
#include "tests/support/recordingnavigator.h"
#include "tests/support/sandbox.h"
#include "tests/support/testshellprogram.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

class DataGridTest : public ::testing::Test {
protected:
    DataGridTest();
    ~DataGridTest() override;

    // Sets the design (levels of factors 1, 2 ... with names A, B ... unless
    // given) and opens the grid window on it.
    DataGridWindow* open(const QList<int>& levels, const QStringList& names = {});
    // Lets posted events (activation, unloads) be handled.
    static void settle();

    // The user types keys into the grid: each character of `keys` as
    // typed, "\r" for Enter and "\b" for Backspace.
    void type(const QString& keys);
    // Clicks a row of the score column.
    void clickRow(int row);
    // Types every score followed by Enter, from row 0.
    void typeScores(const QStringList& scores);
    // Types the scores and presses Data OK; the check must ask nothing.
    void acceptScores(const QStringList& scores);
    QStringList gridScores() const { return form->scoreTexts(); }
    QString cell(int row) const { return form->scoresGrid->TextMatrix(row, form->scoreColumn()); }

    // A file in the test's folder with the given bytes; its path.
    QString writeFile(const QString& name, const QByteArray& bytes);
    QByteArray readFile(const QString& path) const;

    Design& design() { return problem.design; }
    ProblemFlags& flags() { return shell.flags; }

    SettingsSandbox sandbox;
    QTemporaryDir files;
    ScriptedPrompter prompts;
    TestShellProgram program;
    Shell shell;
    Problem problem;
    FakeAnalysis analysis{problem};
    RecordingNavigator navigator;
    DataEntry dataEntry;
    DataGridWindow* form = nullptr;
    int startWindowShown() const { return navigator.times(QStringLiteral("showStartWindow")); }
};
