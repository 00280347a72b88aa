#pragma once
// Tuvrenne's run: the small programs' shell and its one working window, the
// Latin square window. The random source of the squares is made by the
// program (seeded from the time of day at every build and randomization);
// a test gives a seeded one.

#include "common/shell/smallprogram.h"
#include "programs/tuvrenne/engine/uniformsource.h"

#include <QPointer>

#include <memory>

namespace tuvrenne {

class LatinSquareWindow;

struct TuvrenneProgram : SmallProgram {
    TuvrenneProgram();

    QWidget* showStartWindow() override;

    // The source the squares are drawn from. A build reads it on its own
    // thread; only one build or randomization runs at a time.
    std::unique_ptr<UniformSource> source;

    QPointer<LatinSquareWindow> startWindow;
};

ProgramProfile TuvrenneProfile();

// The program's start-up: the small programs' start-up steps, then the
// Latin square window.
void Main(TuvrenneProgram& program, const QString& programFolder);

}  // namespace tuvrenne
