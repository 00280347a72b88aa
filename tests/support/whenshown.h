#pragma once
// Acting on a modal window from a window test: the modal dialogs wait for
// the user inside the command that shows them, so the test hands over what
// the user does before it starts the command.

#include <QObject>
#include <QTimer>

#include <functional>

// Runs `act` on the window that `find` gives back once it is on the screen.
// The waiting timer belongs to `owner` when one is given, so that it goes
// with the test.
template <class T>
void WhenShown(std::function<T*()> find, std::function<void(T*)> act, QObject* owner = nullptr)
{
    auto* timer = new QTimer(owner);
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, [timer, find, act] {
        T* window = find();
        if (!window || !window->isVisible())
            return;
        timer->stop();
        timer->deleteLater();
        act(window);
    });
    timer->start();
}
