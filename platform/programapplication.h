#pragma once
// The application object of every program and window test. A run-time
// error that escapes an event handler (a refused grid row, a conversion
// that overflows, a fault nobody foresaw) is caught here, in the one place
// every event passes through, and shown as the run-time error box with its
// number and text; the program then goes on with its windows and data
// instead of ending and losing the user's unsaved scores. Qt's own frames
// between here and the fault are left without running their destructors,
// so a fault in a mouse or key handler leaves a few hundred bytes of Qt's
// event copies unreleased: a small price for keeping the data.

#include <QApplication>

class ProgramApplication : public QApplication {
public:
    ProgramApplication(int& argc, char** argv);

    bool notify(QObject* receiver, QEvent* event) override;
};

// Shows the run-time error box for `number` with `text`: "Run-time error
// '13':" and the text, under the program's name, with an OK button alone.
void ShowRunTimeError(int number, const QString& text);
