#include "common/shell/programmain.h"

#include "platform/fontconfiguration.h"
#include "platform/guibusypointer.h"
#include "platform/guiprompter.h"
#include "platform/programapplication.h"

#include <QApplication>
#include <QWidget>
#include <QTimer>

namespace {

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

int RunProgram(int argc, char** argv, const QString& applicationName,
               const std::function<QWidget*(const QString& programFolder)>& start)
{
    // The font configuration is read beside the making of the application
    // object and of the start window's first parts; the window's first text
    // waits for it.
    FontConfigurationLoader fontConfiguration;
    ProgramApplication app(argc, argv);
    QApplication::setApplicationName(applicationName);
    // The program ends through its exit routine, not when a window closes.
    QApplication::setQuitOnLastWindowClosed(false);
    GuiPrompter prompter;
    installPrompter(&prompter);
    GuiBusyPointer pointer;
    installBusyPointer(&pointer);

    QuitWhenPainted quitWhenPainted;
    QWidget* startWindow = start(QCoreApplication::applicationDirPath());
    if (qEnvironmentVariableIsSet("QUIT_AFTER_START") && startWindow)
        startWindow->installEventFilter(&quitWhenPainted);
    const int status = app.exec();
    // The windows the exit routine unloaded are deleted while the
    // application they belong to is still there.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    installPrompter(nullptr);
    installBusyPointer(nullptr);
    return status;
}
