#pragma once
// The WordBasic front door: the "Word.Basic" object of Word 6 and 7, whose
// WordBasic commands are called by name with positional arguments, and the
// command engine behind the WordBasic text of Word 2's DDE conversation
// (wordbasicscript.h), which names its arguments. Both drive the running
// word processor (wordprocess.h) and its active document.

#include "platform/word/wordprocess.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>

namespace word {

class Selection;

// A WordBasic command's arguments by field: each command lists its fields in
// WordBasic's order, and a positional call fills them in that order. A value
// not given is missing (an invalid QVariant).
class WordBasicFields {
public:
    WordBasicFields(const QStringList& names, QList<QVariant> values);
    bool has(const QString& name) const;
    QVariant value(const QString& name) const;
    double number(const QString& name, double fallback = 0) const;
    QString text(const QString& name) const;

private:
    QStringList names_;
    QList<QVariant> values_;
};

// The field names of a command, given as one text separated by blanks.
QStringList WordBasicFieldNames(const char* names);

class WordBasic {
public:
    // The two WordBasics differ in the direction numbers of EditFind:
    // version 2 searches up with 0 and down with 1, versions 6 and 7 down
    // with 0 and up with 1.
    explicit WordBasic(int version);
    WordBasic(const WordBasic&) = delete;
    WordBasic& operator=(const WordBasic&) = delete;

    // Creates the "Word.Basic" object, starting the word processor when it
    // does not run; releasing the object leaves it running.
    static std::unique_ptr<WordBasic> create(int version);

    // A command called by name with arguments by position. Throws
    // BasicError: 438 for a name WordBasic does not have, the word
    // processor's failures (5174, 5356 ...) and the file errors of saving.
    QVariant call(const QString& command, const QList<QVariant>& arguments = {});
    // The same with arguments named by field (".Name = ...").
    QVariant callNamed(const QString& command, const QList<QPair<QString, QVariant>>& named,
                       const QList<QVariant>& positional);
    bool hasCommand(const QString& command) const;
    // A WordBasic function ("Font$", "FontSize", "Window", "WindowName$"
    // ...) and its value; false when there is no such function.
    bool function(const QString& name, const QList<QVariant>& arguments, QVariant& result);
    // The evaluate entry of the object: the value of a string function
    // given by name ("Font$", "Filename$").
    QString Evaluate(const QString& function);
    // The fields of a dialog record (`Dim X as ToolsOptionsSave`) with the
    // current values (`GetCurValues X`); false for an unknown dialog.
    bool currentValues(const QString& dialog, QHash<QString, QVariant>& values);

    // The commands as the programs call them on the object.
    void FileNew() { call(QStringLiteral("FileNew")); }
    void FileOpen(const QString& name) { call(QStringLiteral("FileOpen"), {name}); }
    void FileClose(int save = 0) { call(QStringLiteral("FileClose"), {save}); }
    void FileSave() { call(QStringLiteral("FileSave")); }
    void FileSaveAs(const QString& name) { call(QStringLiteral("FileSaveAs"), {name}); }
    void FileExit() { call(QStringLiteral("FileExit")); }
    void StartofDocument() { call(QStringLiteral("StartofDocument")); }
    void EndofDocument() { call(QStringLiteral("EndofDocument")); }
    void EditSelectAll() { call(QStringLiteral("EditSelectAll")); }
    void EditClear() { call(QStringLiteral("EditClear")); }
    void Font(const QString& name) { call(QStringLiteral("Font"), {name}); }
    void Insert(const QString& text) { call(QStringLiteral("Insert"), {text}); }
    void InsertPara() { call(QStringLiteral("InsertPara")); }
    // ViewPage as a function: -1 while page layout view is on, else 0.
    struct AsFunction {};
    int ViewPage(AsFunction);
    // ViewPage as a command switches between page layout and normal view.
    void ViewPage() { call(QStringLiteral("ViewPage")); }
    void ViewNormal() { call(QStringLiteral("ViewNormal")); }

    // The running word processor and its active document; throws when no
    // document is open.
    WordProcess& process();
    Document& activeDocument();
    Selection& selection();
    int version() const { return version_; }

    struct Command {
        QStringList fields;
        std::function<QVariant(WordBasic&, const WordBasicFields&)> run;
    };

private:
    const Command* command(const QString& name) const;
    int version_;
};

// The commands of the word processor's text and tables (wordbasic_editing.cpp)
// and of its files and windows (wordbasic.cpp), by lower-case name.
void addEditingCommands(QHash<QString, WordBasic::Command>& commands);
void addDocumentCommands(QHash<QString, WordBasic::Command>& commands);

// A measurement of WordBasic: a text in inches unless it names its unit
// ("1.8", ".5\"", "2 cm", "12 pt"), a number in points. Returns twips.
int measurementTwips(const QVariant& value);

}  // namespace word
