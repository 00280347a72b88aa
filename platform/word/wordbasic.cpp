/*
 * Runs word processor commands by name. A command's name, in lower case, finds its field names and
 * function in a shared table; the arguments, by position or by name, are paired with those fields
 * before the function runs. Values are read separately, through function() for single ones and
 * currentValues() for a dialog's settings. The process and its active document are looked up on
 * each call, so a process must have been started, which create() does, and commands that need a
 * document throw when none is open.
 */
#include "platform/word/wordbasic.h"

#include "platform/basic.h"
#include "platform/basicerror.h"
#include "platform/word/worderrors.h"
#include "platform/word/wordselection.h"

#include <QFileInfo>

namespace word {

namespace {

constexpr int kObjectLacksMember = 438;  // "Object doesn't support this property or method"
constexpr int kNoDocumentOpen = 4248;    // "This command is not available because no document is open"

const QHash<QString, WordBasic::Command>& commandTable()
{
    // Built once, on first use, and constant from then on, so the pointers that command() returns
    // into it stay valid.
    static const QHash<QString, WordBasic::Command> table = [] {
        QHash<QString, WordBasic::Command> commands;
        addDocumentCommands(commands);
        addEditingCommands(commands);
        return commands;
    }();
    return table;
}

QString inches(int twips)
{
    // There are 1440 twips to an inch, so 1800 gives 1.25 and an inch mark. measurementTwips reads
    // such text back as inches, its default unit.
    return PlainText(twips / 1440.0) + QLatin1Char('"');
}

}  // namespace

// --- Fields

WordBasicFields::WordBasicFields(const QStringList& names, QList<QVariant> values)
    : names_(names), values_(std::move(values))
{
}

QVariant WordBasicFields::value(const QString& name) const
{
    // The shorter list ends the search: arguments left off the end come back as invalid values,
    // and surplus ones are ignored.
    for (int i = 0; i < names_.size() && i < values_.size(); ++i)
        if (names_[i].compare(name, Qt::CaseInsensitive) == 0)
            return values_[i];
    return {};
}

bool WordBasicFields::has(const QString& name) const
{
    // A field that callNamed merely padded holds an invalid value and so counts as not given.
    return value(name).isValid();
}

double WordBasicFields::number(const QString& name, double fallback) const
{
    const QVariant v = value(name);
    if (!v.isValid())
        return fallback;
    // Text is read with Val, so "12pt" gives 12. The fallback is for a field that was not given,
    // not for text without a number, which gives 0.
    return v.typeId() == QMetaType::QString ? Val(v.toString()) : v.toDouble();
}

QString WordBasicFields::text(const QString& name) const
{
    return value(name).toString();
}

int measurementTwips(const QVariant& value)
{
    // A value that isn't text counts as points, at 20 twips each: 36 gives 720.
    if (value.typeId() != QMetaType::QString)
        return int(value.toDouble() * 20 + 0.5);
    const QString text = value.toString().trimmed().toLower();
    const double number = Val(text);
    // Text without a known unit counts as inches. "2.54cm" and "72pt" both come to 1440, the same
    // as "1".
    double perUnit = 1440;  // inches
    if (text.endsWith(QLatin1String("cm")))
        perUnit = 1440 / 2.54;
    else if (text.endsWith(QLatin1String("mm")))
        perUnit = 144 / 2.54;
    else if (text.endsWith(QLatin1String("pt")))
        perUnit = 20;
    else if (text.endsWith(QLatin1String("pi")))
        perUnit = 240;
    // The conversion to int cuts towards zero, so half a twip is added away from zero first: "1cm"
    // is 566.93 and gives 567, "-1cm" gives -567.
    return int(number * perUnit + (number < 0 ? -0.5 : 0.5));
}

// --- The object

WordBasic::WordBasic(int version) : version_(version) {}

std::unique_ptr<WordBasic> WordBasic::create(int version)
{
    WordProcess::start();
    return std::make_unique<WordBasic>(version);
}

WordProcess& WordBasic::process()
{
    // Asked for each time and not stored, because FileExit can end the process between two calls.
    WordProcess* running = WordProcess::running();
    if (!running)
        throw BasicError(WordError::CannotCreateObject,
                         QStringLiteral("The word processor is not running."));
    return *running;
}

Document& WordBasic::activeDocument()
{
    Document* document = process().activeDocument();
    if (!document)
        throw BasicError(kNoDocumentOpen,
                         QStringLiteral("This command is not available because no document is open."));
    return *document;
}

Selection& WordBasic::selection()
{
    return activeDocument().selection();
}

const WordBasic::Command* WordBasic::command(const QString& name) const
{
    const auto it = commandTable().constFind(name.toLower());
    return it == commandTable().cend() ? nullptr : &*it;
}

bool WordBasic::hasCommand(const QString& name) const
{
    return command(name) != nullptr;
}

QVariant WordBasic::call(const QString& name, const QList<QVariant>& arguments)
{
    const Command* c = command(name);
    if (!c)
        throw BasicError(kObjectLacksMember,
                         QStringLiteral("Object doesn't support this property or method (%1)").arg(name));
    // Arguments pair with fields in order, so a single argument to FileSaveAs is its Name.
    return c->run(*this, WordBasicFields(c->fields, arguments));
}

QVariant WordBasic::callNamed(const QString& name, const QList<QPair<QString, QVariant>>& named,
                              const QList<QVariant>& positional)
{
    const Command* c = command(name);
    if (!c)
        throw BasicError(kObjectLacksMember,
                         QStringLiteral("Unknown command (%1)").arg(name));
    // Named values are laid over the positional ones, so a field given both ways takes the named
    // value.
    QList<QVariant> values = positional;
    for (const auto& [field, value] : named) {
        qsizetype at = -1;
        for (qsizetype i = 0; i < c->fields.size(); ++i)
            if (c->fields[i].compare(field, Qt::CaseInsensitive) == 0)
                at = i;
        // An unknown field throws before the command runs, so nothing has been carried out by
        // then.
        if (at < 0)
            throw BasicError(kObjectLacksMember,
                             QStringLiteral("%1 has no field .%2").arg(name, field));
        // Gaps are filled with invalid values. Naming only AddToMru of FileSaveAs, at index 4,
        // grows an empty list to five, and the four before it count as not given.
        while (values.size() <= at)
            values.append(QVariant());
        values[at] = value;
    }
    return c->run(*this, WordBasicFields(c->fields, values));
}

int WordBasic::ViewPage(AsFunction)
{
    // Basic's True is -1. This only reads the view, whereas the command of the same name switches
    // it.
    return activeDocument().pageView ? -1 : 0;
}

QString WordBasic::Evaluate(const QString& name)
{
    QVariant result;
    if (!function(name, {}, result))
        throw BasicError(kObjectLacksMember, QStringLiteral("Unknown function (%1)").arg(name));
    return result.toString();
}

// Returns false for an unknown name and leaves result untouched, so the caller can tell that from
// an empty value.
bool WordBasic::function(const QString& name, const QList<QVariant>& arguments, QVariant& result)
{
    const QString n = name.toLower();
    if (n == QLatin1String("font$")) {
        result = selection().fontName();
    } else if (n == QLatin1String("fontsize")) {
        result = selection().fontSize();
    } else if (n == QLatin1String("filename$")) {
        // Asks the process directly because activeDocument() would throw; with no document open
        // the answer is empty text.
        const Document* d = process().activeDocument();
        result = !d ? QString() : d->path().isEmpty() ? d->name() : d->path();
    } else if (n == QLatin1String("window")) {
        WordProcess& p = process();
        // Windows count from 1, and 0 remains when no document matches the active one.
        int index = 0;
        for (int i = 0; i < p.documentCount(); ++i)
            if (p.document(i) == p.activeDocument())
                index = i + 1;
        result = index;
    } else if (n == QLatin1String("windowname$")) {
        WordProcess& p = process();
        const int index = arguments.isEmpty() ? 0 : int(arguments.first().toDouble());
        // A missing or out-of-range number gives empty text, not an error.
        result = index >= 1 && index <= p.documentCount() ? p.document(index - 1)->name() : QString();
    } else if (n == QLatin1String("viewpage")) {
        result = ViewPage(AsFunction{});
    } else {
        return false;
    }
    return true;
}

bool WordBasic::currentValues(const QString& dialog, QHash<QString, QVariant>& values)
{
    // Cleared even for an unknown dialog, so a false result never leaves old values behind. The
    // keys put in are lower case.
    values.clear();
    if (dialog.compare(QLatin1String("ToolsOptionsSave"), Qt::CaseInsensitive) == 0) {
        const SaveOptions& o = process().saveOptions;
        values.insert(QStringLiteral("autosave"), o.autoSave);
        values.insert(QStringLiteral("saveinterval"), o.saveInterval);
        values.insert(QStringLiteral("summaryprompt"), o.summaryPrompt);
        return true;
    }
    if (dialog.compare(QLatin1String("FormatPageSetup"), Qt::CaseInsensitive) == 0) {
        const PageSetup& page = activeDocument().pageSetup;
        values.insert(QStringLiteral("pagewidth"), inches(page.pageWidth));
        values.insert(QStringLiteral("leftmargin"), inches(page.leftMargin));
        values.insert(QStringLiteral("rightmargin"), inches(page.rightMargin));
        return true;
    }
    return false;
}

QStringList WordBasicFieldNames(const char* names)
{
    // Splitting an empty string would give one empty name, not an empty list. Names must be parted
    // by exactly one space, or an empty field appears between them.
    return names[0] ? QString::fromLatin1(names).split(QLatin1Char(' ')) : QStringList();
}

// --- Files and windows

namespace {

using Fields = WordBasicFields;

void saveActive(WordBasic& wb)
{
    Document& d = wb.activeDocument();
    // An untitled document has no file to write to. FileClose tests for this itself, so only
    // FileSave can run into the error.
    if (d.path().isEmpty())
        throw BasicError(BasicError::BadFileNameOrNumber,
                         QStringLiteral("%1 has not been saved under a file name.").arg(d.name()));
    d.saveAs(d.path());
}

}  // namespace

void addDocumentCommands(QHash<QString, WordBasic::Command>& c)
{
    auto add = [&](const char* name, const char* fieldNames, auto run) {
        // The key is put in lower case because command() looks names up that way.
        c.insert(QString::fromLatin1(name).toLower(), {WordBasicFieldNames(fieldNames), run});
    };
    add("FileNew", "Template NewTemplate", [](WordBasic& wb, const Fields&) {
        wb.process().newDocument();
        return QVariant();
    });
    // Only Name is used. The other fields are listed so that callNamed accepts them.
    add("FileOpen", "Name ConfirmConversions ReadOnly AddToMru PasswordDoc", [](WordBasic& wb, const Fields& f) {
        wb.process().openDocument(f.text(QStringLiteral("Name")));
        return QVariant();
    });
    // The stand-in asks nothing when a document closes: 1 saves a document
    // that has a file first; otherwise it closes as it was last saved.
    add("FileClose", "Save", [](WordBasic& wb, const Fields& f) {
        // Taken from the process so that closing with no document open does nothing instead of
        // throwing.
        Document* active = wb.process().activeDocument();
        if (!active)
            return QVariant();
        // Saving comes first: if it throws, the document is still open.
        if (int(f.number(QStringLiteral("Save"))) == 1 && !active->path().isEmpty())
            saveActive(wb);
        wb.process().closeActiveDocument();
        return QVariant();
    });
    // Copies the entry, so FileClose must already have been added; before that, value() would give
    // an empty command.
    c.insert(QStringLiteral("docclose"), c.value(QStringLiteral("fileclose")));
    add("FileSave", "", [](WordBasic& wb, const Fields&) {
        saveActive(wb);
        return QVariant();
    });
    add("FileSaveAs", "Name Format LockAnnot Password AddToMru", [](WordBasic& wb, const Fields& f) {
        wb.activeDocument().saveAs(f.text(QStringLiteral("Name")));
        return QVariant();
    });
    add("FileExit", "Save", [](WordBasic&, const Fields&) {
        WordProcess::exit();
        return QVariant();
    });
    add("ViewPage", "", [](WordBasic& wb, const Fields&) {
        Document& d = wb.activeDocument();
        // Switches back and forth, so a second ViewPage returns to the normal view, while
        // ViewNormal can be repeated without effect.
        d.pageView = !d.pageView;
        return QVariant();
    });
    add("ViewNormal", "", [](WordBasic& wb, const Fields&) {
        wb.activeDocument().pageView = false;
        return QVariant();
    });
    add("ToolsOptionsSave", "CreateBackup FastSaves SummaryPrompt GlobalDotPrompt NativePictureFormat "
                            "EmbedFonts FormsData AutoSave SaveInterval Password WritePassword "
                            "RecommendReadOnly",
        [](WordBasic& wb, const Fields& f) {
            SaveOptions& o = wb.process().saveOptions;
            // Only fields that were given change an option; the others keep their values. The
            // interval is kept as trimmed text, the other two as whole numbers.
            if (f.has(QStringLiteral("AutoSave")))
                o.autoSave = int(f.number(QStringLiteral("AutoSave")));
            if (f.has(QStringLiteral("SaveInterval")))
                o.saveInterval = f.text(QStringLiteral("SaveInterval")).trimmed();
            if (f.has(QStringLiteral("SummaryPrompt")))
                o.summaryPrompt = int(f.number(QStringLiteral("SummaryPrompt")));
            return QVariant();
        });
}

}  // namespace word
