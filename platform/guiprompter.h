#pragma once
// The desktop prompter: message boxes, input boxes, file and printer dialogs
// as Qt dialogs, with the buttons, icon and default button the style code
// asks for.

#include "platform/prompter.h"

class QWidget;

class GuiPrompter : public Prompter {
public:
    int MsgBox(const QString& prompt, int buttonsAndIcon, const QString& title) override;
    std::optional<QString> InputBox(const QString& prompt, const QString& title,
                                    const QString& initial) override;
    std::optional<QString> ShowOpen(const FileDialogRequest& request) override;
    std::optional<QString> ShowSave(const FileDialogRequest& request) override;
    bool ShowPrinter(const PrinterDialogRequest& request) override;
    std::optional<ChosenFont> ShowFont(const FontDialogRequest& request) override;
};

class QFileDialog;

// Gives a file dialog the Help button its request asks for (the help-button
// flag and a help file): the button shows the request's topic in the help
// window. The dialog is switched to Qt's own widgets, which have a button row.
void AddFileDialogHelp(QFileDialog& dialog, const FileDialogRequest& request);

// A dialog filter "Desc (*.a)|*.a|All Files (*.*)|*.*" in Qt's form
// "Desc (*.a);;All Files (*)".
QString qtFileFilter(const QString& filter);
