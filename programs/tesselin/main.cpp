// Tesselin: functional measurement.

#include "platform/guibusypointer.h"
#include "platform/guiprompter.h"
#include "programs/tesselin/form1.h"
#include "programs/tesselin/tesselinprogram.h"

#include <QApplication>
#include <QTimer>

namespace {

// With QUIT_AFTER_START set, the program ends as soon as the start window
// has been painted for the first time: the start-up benchmark times that.
class QuitWhenPainted : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint) {
            watched->removeEventFilter(this);
            QTimer::singleShot(0, qApp, &QCoreApplication::quit);
        }
        return false;
    }
};

}  // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tesselin"));
    // The program ends through its exit routine, not when a window closes.
    QApplication::setQuitOnLastWindowClosed(false);
    GuiPrompter prompter;
    installPrompter(&prompter);
    GuiBusyPointer pointer;
    installBusyPointer(&pointer);

    TesselinProgram program;
    QuitWhenPainted quitWhenPainted;
    Main(program, QCoreApplication::applicationDirPath());
    if (qEnvironmentVariableIsSet("QUIT_AFTER_START") && program.form1)
        program.form1->installEventFilter(&quitWhenPainted);
    const int status = app.exec();
    installPrompter(nullptr);
    installBusyPointer(nullptr);
    return status;
}
