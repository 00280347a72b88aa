#pragma once
// A small program's window laid out for another screen than the tests'
// offscreen one, as its start-up would have laid it out there.

#include "tests/support/largescreen.h"
#include "tests/support/programruntest.h"

#include <QSize>

// The screens the window tests lay windows out for, from the smallest a
// researcher may still use to a large one.
inline constexpr QSize kTestedScreens[] = {{640, 480},   {800, 600},   {1024, 768},
                                           {1280, 1024}, {1600, 1200}, {1920, 1080}};

// The program's start window unloaded and loaded anew for a screen of
// `screen` pixels; the window loaded.
template <class Program>
auto ReloadStartWindowFor(Program& program, QSize screen)
{
    UseScreen(program.shell.layout, screen.width(), screen.height());
    program.shell.windows.unload(program.startWindow);
    programruntest::Settle();
    program.showStartWindow();
    programruntest::Settle();
    return program.startWindow.data();
}
