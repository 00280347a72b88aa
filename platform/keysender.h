#pragma once
// The key sender: types a key string (see keystrings.h) into the widget that
// has the keyboard focus. The keys are posted to this program's own focused
// widget, never injected into the system's input queue, and arrive after the
// calling handler has returned to the event loop.

#include "platform/keystrings.h"

#include <QString>

// `wait` is accepted for the callers' sake; posted keys always arrive once
// the caller returns to the event loop.
void SendKeyString(const QString& text, bool wait);

// The Qt key that a key record stands for.
int QtKeyFor(const KeyInput& input, bool shift);
