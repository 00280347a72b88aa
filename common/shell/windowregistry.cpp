/*
 * Tracks windows in two lists of guarded pointers, those in use and those let go but perhaps not
 * yet deleted. unload moves a window from the first to the second, and deleteAll empties both.
 */
#include "common/shell/windowregistry.h"

#include <QKeyEvent>

#include <utility>

void WindowRegistry::loaded(QWidget* window)
{
    if (!isLoaded(window))
        windows_.push_back(window);
}

void WindowRegistry::unload(QWidget* window)
{
    if (!window)
        return;
    windows_.removeAll(QPointer<QWidget>(window));
    // Pointers to windows already deleted have become null and are dropped here, so the list does
    // not keep growing.
    unloaded_.removeAll(QPointer<QWidget>());
    unloaded_.removeAll(QPointer<QWidget>(window));
    unloaded_.push_back(window);
    window->hide();
    window->deleteLater();
}

bool WindowRegistry::isLoaded(const QWidget* window) const
{
    for (const QPointer<QWidget>& w : windows_)
        if (w == window)
            return true;
    return false;
}

QList<QWidget*> WindowRegistry::windows() const
{
    QList<QWidget*> out;
    // A window deleted elsewhere leaves a null entry, which is skipped.
    for (const QPointer<QWidget>& w : windows_)
        if (w)
            out.push_back(w);
    return out;
}

void WindowRegistry::deleteAll()
{
    // Deleting a window takes its pending deletion with it; a window already
    // gone with another is skipped.
    QList<QPointer<QWidget>> all = std::exchange(windows_, {});
    all += std::exchange(unloaded_, {});
    for (const QPointer<QWidget>& window : all)
        delete window.data();
}

bool IsAltF4(const QKeyEvent* event)
{
    // The keypad flag says where a key sits and is not a held modifier.
    const auto modifiers = event->modifiers() & ~Qt::KeypadModifier;
    return event->key() == Qt::Key_F4 && modifiers == Qt::AltModifier;
}
