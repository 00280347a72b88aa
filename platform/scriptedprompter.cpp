/*
 * Answers message, input, file, printer and font boxes from queues filled beforehand, so that code
 * which asks the user can run with nobody there. Each call records its box, then takes the front
 * answer of the queue for its kind, or throws UnexpectedPrompt when that queue is empty. The
 * object installs itself as the current prompter for its lifetime.
 */
#include "platform/scriptedprompter.h"

// Both texts go into one arg call, so a "%2" inside the title is not replaced by the prompt.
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
    // Another prompter installed since then stays in place.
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

QList<RecordedBox> ScriptedPrompter::messageBoxes() const
{
    QList<RecordedBox> out;
    for (const RecordedBox& box : boxes_)
        if (box.kind == RecordedBox::Message)
            out << box;
    return out;
}

// Drops unused answers along with the records; the object stays installed.
void ScriptedPrompter::clear()
{
    answers_.clear();
    inputs_.clear();
    files_.clear();
    printers_.clear();
    fonts_.clear();
    fontRequests_.clear();
    boxes_.clear();
}

int ScriptedPrompter::MsgBox(const QString& prompt, int buttonsAndIcon, const QString& title)
{
    RecordedBox box{RecordedBox::Message, title, prompt, buttonsAndIcon, {}, {}, 0};
    boxes_.push_back(box);
    // The box is already recorded here, so an unexpected one still appears in titles() after the
    // throw.
    if (answers_.empty())
        throw UnexpectedPrompt(box);
    const int code = answers_.front();
    answers_.pop_front();
    return code;
}

std::optional<QString> ScriptedPrompter::InputBox(const QString& prompt, const QString& title,
                                                  const QString& initial)
{
    RecordedBox box{RecordedBox::Input, title, prompt, 0, initial, {}, 0};
    boxes_.push_back(box);
    if (inputs_.empty())
        throw UnexpectedPrompt(box);
    auto text = inputs_.front();
    inputs_.pop_front();
    return text;
}

// Open and save dialogs draw on the same queue, so their paths must be queued in the order the
// dialogs come, whichever kind each is.
std::optional<QString> ScriptedPrompter::fileAnswer(RecordedBox box)
{
    boxes_.push_back(box);
    if (files_.empty())
        throw UnexpectedPrompt(box);
    auto path = files_.front();
    files_.pop_front();
    return path;
}

std::optional<QString> ScriptedPrompter::ShowOpen(const FileDialogRequest& request)
{
    return fileAnswer({RecordedBox::OpenFile, request.title, {}, 0, request.fileName,
                       request.filter, request.flags, request.directory, request.helpFile,
                       request.helpContext});
}

std::optional<QString> ScriptedPrompter::ShowSave(const FileDialogRequest& request)
{
    return fileAnswer({RecordedBox::SaveFile, request.title, {}, 0, request.fileName,
                       request.filter, request.flags, request.directory, request.helpFile,
                       request.helpContext});
}

bool ScriptedPrompter::ShowPrinter(const PrinterDialogRequest& request)
{
    RecordedBox box{RecordedBox::Printer, request.title, {}, 0, {}, {}, request.flags};
    boxes_.push_back(box);
    if (printers_.empty())
        throw UnexpectedPrompt(box);
    const bool confirmed = printers_.front();
    printers_.pop_front();
    return confirmed;
}

std::optional<ChosenFont> ScriptedPrompter::ShowFont(const FontDialogRequest& request)
{
    RecordedBox box{RecordedBox::Font, request.title, {}, 0, request.name, {}, request.flags};
    boxes_.push_back(box);
    // Kept whole, since the recorded box holds only the request's title, name and flags.
    fontRequests_.push_back(request);
    if (fonts_.empty())
        throw UnexpectedPrompt(box);
    auto font = fonts_.front();
    fonts_.pop_front();
    return font;
}
