#pragma once
// The desktop prompter: message boxes and input boxes as Qt dialogs, with
// the buttons, icon and default button the style code asks for.

#include "platform/prompter.h"

class QWidget;

class GuiPrompter : public Prompter {
public:
    int MsgBox(const QString& prompt, int buttonsAndIcon, const QString& title) override;
    std::optional<QString> InputBox(const QString& prompt, const QString& title,
                                    const QString& initial) override;
};
