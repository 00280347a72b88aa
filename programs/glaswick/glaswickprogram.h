#pragma once
// Glaswick's run: the small programs' shell and its one working window,
// the permutation window. The seed of each display's draw comes from the
// system's random source; a test gives its own.

#include "common/shell/smallprogram.h"

#include <QPointer>

#include <cstdint>
#include <functional>

namespace glaswick {

class PermutationWindow;

struct GlaswickProgram : SmallProgram {
    GlaswickProgram();

    QWidget* showStartWindow() override;

    // The seed of the next draw: the system's random source, asked once
    // for each display.
    std::function<std::uint64_t()> nextSeed;

    QPointer<PermutationWindow> startWindow;
};

ProgramProfile GlaswickProfile();

// The program's start-up: the small programs' start-up steps, then the
// permutation window.
void Main(GlaswickProgram& program, const QString& programFolder);

}  // namespace glaswick
