#pragma once
// The program's loaded windows, in the order they were loaded. A window is
// loaded when it is made and unloaded when the program lets it go: it is
// hidden at once and deleted once the handler that unloaded it has returned,
// or with the registry's owner if that goes first (deleteAll).

#include <QList>
#include <QPointer>
#include <QWidget>

class QKeyEvent;

class WindowRegistry {
public:
    void loaded(QWidget* window);
    void unload(QWidget* window);
    bool isLoaded(const QWidget* window) const;

    // The loaded windows, first loaded first.
    QList<QWidget*> windows() const;

    // Deletes the loaded windows and the unloaded ones not deleted yet,
    // while what they point into is still there.
    void deleteAll();

    // The loaded window of class T, or none.
    template <class T>
    T* find() const
    {
        for (QWidget* window : windows())
            if (auto* found = qobject_cast<T*>(window))
                return found;
        return nullptr;
    }

private:
    QList<QPointer<QWidget>> windows_;
    QList<QPointer<QWidget>> unloaded_;
};

// Alt+F4 with no other modifier: the key that ends the program from any
// window that handles it.
bool IsAltF4(const QKeyEvent* event);
