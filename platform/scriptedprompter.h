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
    enum Kind { Message, Input };
    Kind kind = Message;
    QString title;
    QString prompt;
    int buttonsAndIcon = 0;
    QString initial;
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

    const QList<RecordedBox>& boxes() const { return boxes_; }
    QStringList titles() const;
    bool allAnswersUsed() const { return answers_.empty() && inputs_.empty(); }
    void clear();

    int MsgBox(const QString& prompt, int buttonsAndIcon, const QString& title) override;
    std::optional<QString> InputBox(const QString& prompt, const QString& title,
                                    const QString& initial) override;

private:
    std::deque<int> answers_;
    std::deque<std::optional<QString>> inputs_;
    QList<RecordedBox> boxes_;
};
