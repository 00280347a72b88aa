#pragma once
// The program side of the shell for a test without a program: the end of the
// run is noted instead of quitting the event loop, and the save question and
// the program's reset are what the test gives (none by default).

#include "common/shell/shellprogram.h"

#include <functional>

class TestShellProgram final : public ShellProgram {
public:
    // The end of the run sets `*ended` when one is given.
    explicit TestShellProgram(bool* ended = nullptr) : ended_(ended) {}

    std::function<void()> saveQuestion;
    std::function<void()> reset;

    void PromptSaveChanges() override
    {
        if (saveQuestion)
            saveQuestion();
    }
    void resetProgramState() override
    {
        if (reset)
            reset();
    }
    void endProgram() override
    {
        if (ended_)
            *ended_ = true;
    }

private:
    bool* ended_;
};
