#pragma once
// The body of every program's main(): the application with the program's
// name, the graphical prompter and busy pointer installed, the program
// started by `start` (which returns its start window), and the event loop.
// With QUIT_AFTER_START set the program ends as soon as its start window
// has been painted for the first time: the start-up benchmark times that.

#include <QString>

#include <functional>

class QWidget;

int RunProgram(int argc, char** argv, const QString& applicationName,
               const std::function<QWidget*(const QString& programFolder)>& start);
