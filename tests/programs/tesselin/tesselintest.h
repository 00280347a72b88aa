#pragma once
// A Tesselin run for a window test: settings in a sandbox, the scripted
// prompter answering every box, and the program started as from its
// executable, with the help file beside the test.

#include "platform/scriptedprompter.h"
#include "platform/settingsstore.h"
#include "programs/tesselin/tesselinstartwindow.h"
#include "programs/tesselin/tesselinprogram.h"
#include "tests/support/sandbox.h"
#include "tests/support/whenshown.h"

#include <gtest/gtest.h>

#include <QTimer>

#include <functional>
#include <memory>

class QLineEdit;

namespace tesselin {

// Tesselin as a window test runs it: the end of the run is noted in
// `ended` instead of quitting the event loop, and a test may give its own
// save question in place of the data grid's.
class TestedTesselin : public TesselinProgram {
public:
    explicit TestedTesselin(bool& ended) : ended_(ended) {}

    std::function<void()> saveQuestion;

    void PromptSaveChanges() override
    {
        if (saveQuestion)
            saveQuestion();
        else
            TesselinProgram::PromptSaveChanges();
    }
    void endProgram() override { ended_ = true; }

private:
    bool& ended_;
};

class TesselinTest : public ::testing::Test {
protected:
    ~TesselinTest() override;

    // Starts the program; the start window is shown.
    TesselinStartWindow* start();
    // The store the program reads at start-up.
    SettingsStore& store();
    // Lets posted events (activation, unloads) be handled.
    static void settle();

    // The user clicks a box (which may empty it) and types.
    static void typeInto(QLineEdit* box, const QString& text);
    // Answers the questions of one factor: its levels and name (an empty
    // name keeps the one shown), then OK.
    void answerFactor(int levels, const QString& name = {});
    // Answers all questions: the factor count, then each factor.
    void answerDesign(const QList<int>& levels, const QStringList& names = {});

    Design& design() { return program->engine.design; }

    // The user's answers to the plots from the grid: "All pairs" in the
    // pair selection, then bounds for every plot in the y-axis dialog,
    // `lower` and `upper` typed into their boxes.
    void choosePlotsOfAllPairsBetween(const QString& lower, const QString& upper);

    // Runs `act` on the window of class T once it is on the screen (the
    // modal dialogs wait for the user inside the command that shows them).
    template <class T>
    void whenShown(std::function<void(T*)> act)
    {
        WhenShown<T>([this] { return program->shell.windows.find<T>(); }, std::move(act));
    }

    SettingsSandbox sandbox;
    ScriptedPrompter prompts;
    std::unique_ptr<SettingsStore> store_;
    bool ended = false;
    std::unique_ptr<TestedTesselin> program;
    TesselinStartWindow* form = nullptr;
};

}  // namespace tesselin
