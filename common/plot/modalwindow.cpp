/*
 * Blocks the caller in a local event loop while a window is on the screen, and leaves the loop
 * when the window is hidden or destroyed.
 */
#include "common/plot/modalwindow.h"

#include <QEvent>
#include <QEventLoop>
#include <QPointer>
#include <QWidget>

namespace {

// Ends the loop when the window it watches is hidden.
class HideWatcher : public QObject {
public:
    explicit HideWatcher(QEventLoop& loop) : loop_(loop) {}

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Hide)
            loop_.quit();
        // False lets the window handle the event itself.
        return false;
    }

private:
    QEventLoop& loop_;
};

}  // namespace

void ShowModally(QWidget* window)
{
    QPointer<QWidget> watched(window);
    window->setWindowModality(Qt::ApplicationModal);
    window->show();
    // A window that was closed or deleted while being shown would send no further Hide event, and
    // the loop would not end.
    if (!watched || !watched->isVisible())
        return;
    QEventLoop loop;
    HideWatcher watcher(loop);
    window->installEventFilter(&watcher);
    QObject::connect(window, &QObject::destroyed, &loop, &QEventLoop::quit);
    loop.exec();
    if (watched)
        watched->removeEventFilter(&watcher);
}
