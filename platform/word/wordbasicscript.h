#pragma once
// WordBasic command text as Word 2 takes it through a DDE execute: statements
// in square brackets, carried out in order on the running word processor.
//
//   [Dim TOS as ToolsOptionsSave][GetCurValues TOS][asv = TOS.Autosave]
//   [If asv <> 0 then ToolsOptionsSave .Autosave = 0]
//   [CurrentFont$ = Font$()][Font "Courier New"][Insert "text"][InsertPara]
//   [FileSaveAs .Name = "c:\docs\report.docx" ][Font CurrentFont$]
//
// Statements are commands with positional or named (".Field = value")
// arguments, assignments to variables, `Dim ... as` dialog records filled by
// `GetCurValues`, and one-line `If ... then` statements. Expressions have
// numbers, strings, variables, record fields, + - * /, comparisons, and the
// functions Val, Str$, Len, Left$, Right$, Mid$, Chr$, Asc, Int and the word
// processor's own (Font$, Filename$, Window, WindowName$ ...). Text between
// double quotes is taken as it stands, brackets included.

#include <QString>

namespace word {

class WordBasic;

class WordBasicScript {
public:
    explicit WordBasicScript(WordBasic& wordBasic);

    // Carries out the statements in order; the statements before a failing
    // one keep their effect. Throws BasicError 285 (the application would not
    // carry out the command) naming the statement and the cause; a file that
    // is not a .docx package keeps its own number (WordError::NotDocx).
    void execute(const QString& commandText);

private:
    WordBasic& wordBasic_;
};

}  // namespace word
