#pragma once
// The program's loaded windows, in the order they were loaded. A window is
// loaded when it is made and unloaded when the program lets it go: it is
// hidden at once and deleted once the handler that unloaded it has returned.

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
};

// Alt+F4 with no other modifier: the key that ends the program from any
// window that handles it.
bool IsAltF4(const QKeyEvent* event);
