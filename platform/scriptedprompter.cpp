#include "platform/scriptedprompter.h"

UnexpectedPrompt::UnexpectedPrompt(const RecordedBox& box)
    : std::logic_error(QStringLiteral("unexpected box \"%1\": %2")
                           .arg(box.title, box.prompt)
                           .toStdString())
{
}

ScriptedPrompter::ScriptedPrompter()
{
    installPrompter(this);
}

ScriptedPrompter::~ScriptedPrompter()
{
    if (&prompter() == this)
        installPrompter(nullptr);
}

QStringList ScriptedPrompter::titles() const
{
    QStringList out;
    for (const RecordedBox& box : boxes_)
        out << box.title;
    return out;
}

void ScriptedPrompter::clear()
{
    answers_.clear();
    inputs_.clear();
    boxes_.clear();
}

int ScriptedPrompter::MsgBox(const QString& prompt, int buttonsAndIcon, const QString& title)
{
    RecordedBox box{RecordedBox::Message, title, prompt, buttonsAndIcon, {}};
    boxes_.push_back(box);
    if (answers_.empty())
        throw UnexpectedPrompt(box);
    const int code = answers_.front();
    answers_.pop_front();
    return code;
}

std::optional<QString> ScriptedPrompter::InputBox(const QString& prompt, const QString& title,
                                                  const QString& initial)
{
    RecordedBox box{RecordedBox::Input, title, prompt, 0, initial};
    boxes_.push_back(box);
    if (inputs_.empty())
        throw UnexpectedPrompt(box);
    auto text = inputs_.front();
    inputs_.pop_front();
    return text;
}
