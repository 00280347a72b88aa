#pragma once
// A small program's run for a window test: settings in a sandbox, the
// scripted prompter answering every box, and the program started as from
// its executable (its Main, with the help file beside the test). `Program`
// is the program's state, `StartForm` its start window and `ProgramMain`
// its Main.

#include "platform/scriptedprompter.h"
#include "platform/settingsstore.h"
#include "tests/support/sandbox.h"
#include "tests/support/testedprogram.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QEvent>

#include <memory>
#include <utility>

namespace smallprogramtest {

// Lets posted events (activation, unloads) be handled.
inline void Settle()
{
    QApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

}  // namespace smallprogramtest

template <typename Program, typename StartForm, void (*ProgramMain)(Program&, const QString&)>
class SmallProgramTest : public ::testing::Test {
protected:
    // `settingsName` names the program's settings file ("Orvandel_Setup").
    explicit SmallProgramTest(QString settingsName) : settingsName_(std::move(settingsName)) {}
    ~SmallProgramTest() override
    {
        program.reset();
        smallprogramtest::Settle();
    }

    StartForm* start()
    {
        store_.reset();
        program = std::make_unique<TestedProgram<Program>>(ended);
        ProgramMain(*program, QCoreApplication::applicationDirPath());
        form = program->startWindow;
        smallprogramtest::Settle();
        return form;
    }
    // Ends the run, so that the next start() begins a fresh one.
    void restart()
    {
        program.reset();
        form = nullptr;
        prompts.clear();
        smallprogramtest::Settle();
    }
    SettingsStore& store()
    {
        if (!store_)
            store_ = std::make_unique<SettingsStore>(settingsName_);
        return *store_;
    }
    QList<RecordedBox> messageBoxes() const { return prompts.messageBoxes(); }

    SettingsSandbox sandbox;
    ScriptedPrompter prompts;
    std::unique_ptr<TestedProgram<Program>> program;
    StartForm* form = nullptr;
    bool ended = false;

private:
    QString settingsName_;
    std::unique_ptr<SettingsStore> store_;
};
