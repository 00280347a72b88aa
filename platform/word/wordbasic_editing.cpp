// The WordBasic commands that move the selection, type, format and build
// tables.

#include "platform/word/wordbasic.h"
#include "platform/word/wordselection.h"

namespace word {

namespace {

using Fields = WordBasicFields;

// Runs a move `count` times, extending the selection while `Select` is set.
void move(WordBasic& wb, const Fields& f, void (Selection::*step)())
{
    // Select turns extending on for this one command only, so the earlier state is remembered and
    // put back after the steps. A move without Select does not turn extending off: after
    // ExtendSelection, plain moves go on growing the selection until Cancel.
    Selection& s = wb.selection();
    const bool select = f.number(QStringLiteral("Select")) != 0;
    const bool wasExtending = s.extending();
    if (select)
        s.setExtend(true);
    // A missing Count means one step, and a Count of 0 or below also moves once, so Count -2
    // behaves as Count 1.
    const int count = std::max(1, int(f.number(QStringLiteral("Count"), 1)));
    for (int i = 0; i < count; ++i)
        (s.*step)();
    s.setExtend(wasExtending);
}

// Bold 1 sets, Bold 0 clears, a bare Bold switches.
bool switchValue(const Fields& f, bool current)
{
    return f.has(QStringLiteral("On")) ? f.number(QStringLiteral("On")) != 0 : !current;
}

// Applies just the fields the caller gave; a field left out keeps the selection's present format,
// which is why each one is tested with has() first. Italic 0 therefore clears italics, while no
// Italic at all leaves mixed text as it is.
void formatCharacters(WordBasic& wb, const Fields& f)
{
    Selection& s = wb.selection();
    if (f.has(QStringLiteral("Font")))
        s.setFontName(f.text(QStringLiteral("Font")));
    if (f.has(QStringLiteral("Points")))
        s.setFontSize(f.number(QStringLiteral("Points")));
    if (f.has(QStringLiteral("Bold")))
        s.setBold(f.number(QStringLiteral("Bold")) != 0);
    if (f.has(QStringLiteral("Italic")))
        s.setItalic(f.number(QStringLiteral("Italic")) != 0);
    // The number is held to 0 through 4 before the cast to Underline, so 7 becomes 4 and -1
    // becomes 0 and no number outside that range reaches the selection.
    if (f.has(QStringLiteral("Underline")))
        s.setUnderline(Underline(std::clamp(int(f.number(QStringLiteral("Underline"))), 0, 4)));
}

}  // namespace

// Fills the shared command table under lower-case names, the form in which commands are looked up;
// adding a name that is already there replaces the earlier entry. The field list given with each
// command is also its positional order, so inserting or moving a field name changes the meaning of
// calls that pass arguments by position.
void addEditingCommands(QHash<QString, WordBasic::Command>& c)
{
    // The stored function outlives this call, so it holds its own copy of `run` and gets the
    // WordBasic and the fields afresh each time. The commands added here have no result, hence the
    // invalid QVariant.
    auto add = [&](const char* name, const char* fieldNames, auto run) {
        c.insert(QString::fromLatin1(name).toLower(),
                 {WordBasicFieldNames(fieldNames), [run](WordBasic& wb, const Fields& f) {
                      run(wb, f);
                      return QVariant();
                  }});
    };
    // Binds a Selection method to move(), which adds the Count and Select handling. The method
    // pointer is captured by value, because the parameter `step` is gone by the time the command
    // runs.
    auto mover = [&](const char* name, const char* fieldNames, void (Selection::*step)()) {
        add(name, fieldNames, [step](WordBasic& wb, const Fields& f) { move(wb, f, step); });
    };
    mover("StartofDocument", "Select", &Selection::startOfDocument);
    mover("EndofDocument", "Select", &Selection::endOfDocument);
    mover("CharRight", "Count Select", &Selection::charRight);
    mover("CharLeft", "Count Select", &Selection::charLeft);
    mover("WordRight", "Count Select", &Selection::wordRight);
    mover("LineDown", "Count Select", &Selection::lineDown);
    add("EditSelectAll", "", [](WordBasic& wb, const Fields&) { wb.selection().selectAll(); });
    add("EditClear", "Count", [](WordBasic& wb, const Fields&) { wb.selection().deleteSelection(); });
    // A bare Seltype counts as type 1 and collapses the selection; another type, such as 2, leaves
    // it untouched.
    add("Seltype", "Type", [](WordBasic& wb, const Fields& f) {
        if (int(f.number(QStringLiteral("Type"), 1)) == 1)
            wb.selection().collapseToActive();
    });
    // Extending is a state of the selection and not of the command: it lasts over the following
    // commands until Cancel switches it off.
    add("ExtendSelection", "Character", [](WordBasic& wb, const Fields&) { wb.selection().setExtend(true); });
    add("Cancel", "", [](WordBasic& wb, const Fields&) { wb.selection().setExtend(false); });
    add("EditFind", "Find Replace Direction MatchCase WholeWord PatternMatch SoundsLike Format Wrap",
        [](WordBasic& wb, const Fields& f) {
            // A missing Direction reads as 0, which the two dialects take in opposite ways:
            // version 2 then searches up, versions 6 and 7 down.
            const int direction = int(f.number(QStringLiteral("Direction")));
            const bool forward = wb.version() == 2 ? direction != 0 : direction == 0;
            wb.selection().find(f.text(QStringLiteral("Find")), forward);
        });

    add("Insert", "Text", [](WordBasic& wb, const Fields& f) {
        wb.selection().typeText(f.text(QStringLiteral("Text")));
    });
    add("InsertPara", "", [](WordBasic& wb, const Fields&) { wb.selection().typeParagraph(); });
    // Paste Special with no format chosen pastes as Paste does.
    add("EditPaste", "", [](WordBasic& wb, const Fields&) { wb.selection().paste(); });
    add("EditPasteSpecial", "IconNumber Link DisplayIcon Class DataType IconFilename Caption Floating",
        [](WordBasic& wb, const Fields&) { wb.selection().paste(); });
    add("InsertPageBreak", "", [](WordBasic& wb, const Fields&) { wb.selection().insertPageBreak(); });

    add("Font", "Name Size", [](WordBasic& wb, const Fields& f) {
        wb.selection().setFontName(f.text(QStringLiteral("Name")));
        // A Font call with just a name must not touch the size, so the size is set only when it
        // was given.
        if (f.has(QStringLiteral("Size")))
            wb.selection().setFontSize(f.number(QStringLiteral("Size")));
    });
    add("FontSize", "Size", [](WordBasic& wb, const Fields& f) {
        wb.selection().setFontSize(f.number(QStringLiteral("Size")));
    });
    // A bare Bold switches against the typing format of the selection, which is read at the moment
    // the command runs.
    add("Bold", "On", [](WordBasic& wb, const Fields& f) {
        wb.selection().setBold(switchValue(f, wb.selection().typingFormat().bold));
    });
    add("Italic", "On", [](WordBasic& wb, const Fields& f) {
        wb.selection().setItalic(switchValue(f, wb.selection().typingFormat().italic));
    });
    add("Underline", "On", [](WordBasic& wb, const Fields& f) {
        // An underline of whatever style counts as on, so a bare Underline removes a double one
        // too. Switching on gives the single style.
        const bool on = switchValue(f, wb.selection().typingFormat().underline != Underline::None);
        wb.selection().setUnderline(on ? Underline::Single : Underline::None);
    });
    // One list serves both commands, so their positions stay alike: Points is first and Underline
    // second. The blank at the end of each piece matters, since the pieces are joined into one
    // text and "Hidden" and "SmallCaps" would otherwise run together as one name.
    const char* fontFields = "Points Underline Color Strikethrough Superscript Subscript Hidden "
                             "SmallCaps AllCaps Spacing Position Kerning KerningMin Default Tab "
                             "Font Bold Italic";
    add("FormatFont", fontFields, formatCharacters);
    add("FormatCharacter", fontFields, formatCharacters);
    add("LeftPara", "", [](WordBasic& wb, const Fields&) { wb.selection().setAlignment(Alignment::Left); });
    add("CenterPara", "", [](WordBasic& wb, const Fields&) { wb.selection().setAlignment(Alignment::Center); });
    add("RightPara", "", [](WordBasic& wb, const Fields&) { wb.selection().setAlignment(Alignment::Right); });
    add("JustifyPara", "", [](WordBasic& wb, const Fields&) { wb.selection().setAlignment(Alignment::Justify); });
    // Of the paragraph formats, the keeping on one page (with the next
    // paragraph, and of the paragraph's own lines) is what the programs set.
    add("FormatParagraph",
        "LeftIndent RightIndent Before After LineSpacingRule LineSpacing Alignment WidowControl KeepWithNext "
        "KeepTogether PageBreak NoLineNum DontHyphen Tab FirstIndent",
        [](WordBasic& wb, const Fields& f) {
            if (f.has(QStringLiteral("KeepWithNext")))
                wb.selection().setKeepWithNext(f.number(QStringLiteral("KeepWithNext")) != 0);
            if (f.has(QStringLiteral("KeepTogether")))
                wb.selection().setKeepLinesTogether(f.number(QStringLiteral("KeepTogether")) != 0);
        });
    add("FormatTabs", "Position DefTabs Align Leader Set Clear ClearAll", [](WordBasic& wb, const Fields& f) {
        // A tab stop needs a Position, and none is set when Clear is on. The text "1.8" is in
        // inches and gives 2592 twips, while the number 36 is in points and gives 720. Align is
        // held to 0 through 3.
        if (f.has(QStringLiteral("Position")) && f.number(QStringLiteral("Clear")) == 0)
            wb.selection().setTabStop({measurementTwips(f.value(QStringLiteral("Position"))),
                                       std::clamp(int(f.number(QStringLiteral("Align"))), 0, 3)});
    });

    add("TableInsertTable", "ConvertFrom NumColumns NumRows InitialColWidth Format Apply Wizard",
        [](WordBasic& wb, const Fields& f) {
            Selection& s = wb.selection();
            // A column count of 0 stands for "not given". Converting selected text passes that 0
            // on as it is, while inserting turns it, or a negative count, into 2 columns. Rows
            // default to 2 and are at least 1. ConvertFrom with nothing selected falls through to
            // inserting a table.
            const int columns = int(f.number(QStringLiteral("NumColumns"), 0));
            if (f.has(QStringLiteral("ConvertFrom")) && !s.isCollapsed())
                s.convertTextToTable(columns);
            else
                s.insertTable(std::max(1, int(f.number(QStringLiteral("NumRows"), 2))),
                              std::max(1, columns > 0 ? columns : 2), false);
        });
    add("StartofRow", "Select", [](WordBasic& wb, const Fields&) { wb.selection().startOfRow(); });
    add("EndofRow", "Select", [](WordBasic& wb, const Fields&) { wb.selection().endOfRow(); });
    add("StartofColumn", "Select", [](WordBasic& wb, const Fields&) { wb.selection().startOfColumn(); });
    add("EndofColumn", "Select", [](WordBasic& wb, const Fields& f) {
        wb.selection().endOfColumn(f.number(QStringLiteral("Select")) != 0);
    });
    add("NextCell", "", [](WordBasic& wb, const Fields&) { wb.selection().nextCell(); });
    add("PrevCell", "", [](WordBasic& wb, const Fields&) { wb.selection().previousCell(); });
    add("TableSelectRow", "", [](WordBasic& wb, const Fields&) { wb.selection().selectTableRow(); });
    add("TableSelectColumn", "", [](WordBasic& wb, const Fields&) { wb.selection().selectTableColumn(); });
    add("TableSelectTable", "", [](WordBasic& wb, const Fields&) { wb.selection().selectTable(); });
    add("TableInsertCells", "ShiftCells", [](WordBasic& wb, const Fields&) { wb.selection().insertRowsAbove(); });
    add("TableRowHeight", "RulerStyle LineSpacingRule LineSpacing LeftIndent Alignment AllowRowSplit PrevRow NextRow",
        [](WordBasic& wb, const Fields& f) {
            // Without a rule the row height stays as it is, even when LineSpacing was given.
            if (!f.has(QStringLiteral("LineSpacingRule")))
                return;
            // The last character decides whether a unit was named. "12" ends in a digit and is 12
            // points; measurementTwips would take it for 12 inches, or 864 points. ".5\"" ends in
            // a quote mark and goes through measurementTwips: 720 twips, divided by 20, is 36
            // points. The test for empty text must come before back(), which needs at least one
            // character.
            const QVariant spacing = f.value(QStringLiteral("LineSpacing"));
            // A bare number is in points here; a text may name its unit.
            const double points = spacing.typeId() == QMetaType::QString && !spacing.toString().trimmed().isEmpty()
                                          && !spacing.toString().trimmed().back().isDigit()
                                      ? measurementTwips(spacing) / 20.0
                                      : f.number(QStringLiteral("LineSpacing"));
            wb.selection().setRowHeight(int(f.number(QStringLiteral("LineSpacingRule"))), points);
        });
    // On 1 (or left out) marks the selected rows as the table's heading, 0
    // clears the mark.
    add("TableHeadings", "On", [](WordBasic& wb, const Fields& f) {
        wb.selection().setHeadingRows(f.number(QStringLiteral("On"), 1) != 0);
    });
    add("TableColumnWidth", "ColumnWidth SpaceBetweenCols PrevColumn NextColumn AutoFit RulerStyle",
        [](WordBasic& wb, const Fields& f) {
            // AutoFit wins over a ColumnWidth given with it. With neither, the columns keep their
            // widths; a numeric width of 72 is in points and becomes 1440 twips.
            if (f.number(QStringLiteral("AutoFit")) != 0)
                wb.selection().autoFitTable();
            else if (f.has(QStringLiteral("ColumnWidth")))
                wb.selection().setColumnWidth(measurementTwips(f.value(QStringLiteral("ColumnWidth"))));
        });
}

}  // namespace word
