// The yardstick of bench/startup: a plain main window with a menu bar,
// started and ended the way the programs are (QUIT_AFTER_START quits once
// the window has been painted for the first time).

#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>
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

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QMainWindow window;
    QMenu* file = window.menuBar()->addMenu(QStringLiteral("&File"));
    file->addAction(QStringLiteral("E&xit"), &app, &QCoreApplication::quit);
    window.menuBar()->addMenu(QStringLiteral("&Help"))->addAction(QStringLiteral("&About"));
    QuitWhenPainted quitWhenPainted;
    if (qEnvironmentVariableIsSet("QUIT_AFTER_START"))
        window.installEventFilter(&quitWhenPainted);
    window.show();
    return app.exec();
}
