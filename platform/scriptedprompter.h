#pragma once
// A prompter for tests: it records every box the program shows and answers
// from a queue. A box that finds the queue empty is a test failure: it
// throws, so the unexpected question cannot pass unnoticed.

#include "platform/prompter.h"

#include <QList>
#include <QString>

#include <deque>
#include <stdexcept>

struct RecordedBox {
    enum Kind { Message, Input, OpenFile, SaveFile, Printer, Font };
    Kind kind = Message;
    QString title;
    QString prompt;
    int buttonsAndIcon = 0;
    QString initial;  // an input box's initial text, a file dialog's proposed name
    QString filter;   // a file dialog's filter
    int flags = 0;    // a file, printer or font dialog's flags
    QString directory{};  // a file dialog's starting folder
    QString helpFile{};   // a file dialog's help file and the topic of its Help button
    int helpContext = 0;
};

class UnexpectedPrompt : public std::logic_error {
public:
    explicit UnexpectedPrompt(const RecordedBox& box);
};

class ScriptedPrompter : public Prompter {
public:
    ScriptedPrompter();            // installs itself
    ~ScriptedPrompter() override;  // and uninstalls itself

    void answer(int code) { answers_.push_back(code); }
    void answerInput(std::optional<QString> text) { inputs_.push_back(std::move(text)); }
    // A path for the next file dialog, or no value for a cancel.
    void answerFile(std::optional<QString> path) { files_.push_back(std::move(path)); }
    // Confirms (true) or cancels (false) the next printer dialog.
    void answerPrinter(bool confirmed) { printers_.push_back(confirmed); }
    // The font the next font dialog returns, or no value for a cancel.
    void answerFont(std::optional<ChosenFont> font) { fonts_.push_back(std::move(font)); }
    // The font each font dialog started from, in order.
    const QList<FontDialogRequest>& fontRequests() const { return fontRequests_; }

    const QList<RecordedBox>& boxes() const { return boxes_; }
    // The message boxes among them, without the file, input and printer
    // dialogs.
    QList<RecordedBox> messageBoxes() const;
    QStringList titles() const;
    bool allAnswersUsed() const
    {
        return answers_.empty() && inputs_.empty() && files_.empty() && printers_.empty() && fonts_.empty();
    }
    void clear();

    int MsgBox(const QString& prompt, int buttonsAndIcon, const QString& title) override;
    std::optional<QString> InputBox(const QString& prompt, const QString& title,
                                    const QString& initial) override;
    std::optional<QString> ShowOpen(const FileDialogRequest& request) override;
    std::optional<QString> ShowSave(const FileDialogRequest& request) override;
    bool ShowPrinter(const PrinterDialogRequest& request) override;
    std::optional<ChosenFont> ShowFont(const FontDialogRequest& request) override;

private:
    std::optional<QString> fileAnswer(RecordedBox box);

    std::deque<std::optional<QString>> files_;
    std::deque<bool> printers_;
    std::deque<std::optional<ChosenFont>> fonts_;
    QList<FontDialogRequest> fontRequests_;
    std::deque<int> answers_;
    std::deque<std::optional<QString>> inputs_;
    QList<RecordedBox> boxes_;
};
