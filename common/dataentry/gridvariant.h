#pragma once
// The variants of the shared data grid window. A program picks its variant
// by name; what the variant means for the grid and its transformation and
// screening windows is set out here, in one place.

#include "common/dataentry/datacheck.h"
#include "common/dataentry/gridorder.h"
#include "common/shell/layout.h"

#include <QString>

#include <span>

enum class GridVariant {
    // The grid as designed for the suite.
    Standard,
    // Brimmeck's grid: its own window design, imputed-score marks, the
    // stricter outlier screening and paste check, and its help topics.
    Brimmeck,
    // Quendle's grid: one row per score of subjects measured over time
    // periods (Subj and Time columns before the between factors), its own
    // window design and the Anova Table command.
    Quendle,
    // Darrowin's grid: the scores of a one-way design group by group, the
    // group's name on its first row and each score's number within its
    // group, its own window design, the Calculate command and no two-way
    // commands.
    Darrowin,
    // Lisketh's grids, on Darrowin's rows: independent groups ("Group",
    // "Score"), and repeated measures ("Treatment", "Subject"; a data file
    // may be read with the treatments cycling first), each with Lisketh's
    // column widths and "Set up &Comparisons".
    LiskethGroups,
    LiskethTreatments,
};

// The widths of the fixed columns of a grid in Groups rows, in widths of
// "W" in the window's font: the group's name or word, its number, the
// score's word and its number, and the score column.
struct GroupColumnWidths {
    // The unit's word (no names) and the names at most 1, 2 to 6 and more
    // characters long: `shortName`, `perCharacter` times the length, and
    // `perCharacterLong` times the length.
    double unitWord = 5.0;
    double shortName = 1.5;
    double perCharacter = 1.3;
    double perCharacterLong = 0.72;
    // The group's number: a fixed width, or `perDigit` times the digits of
    // the number of groups plus one when `perDigit` is not 0; narrow with
    // names.
    double groupNumber = 2.0;
    double groupNumberPerDigit = 0;
    double groupNumberWithNames = 0.1;
    double memberWord = 4.0;
    // The score's number: `perDigit` times the digits of the largest group
    // plus one.
    double memberNumberPerDigit = 0.8;
    double scores = 11.0;
};

// What a grid variant means for the window: its design, its texts and help
// topics, and the behaviours in which it differs from the standard grid.
struct DataEntryOptions {
    // The window as the program designs it: the controls' positions in
    // twips, the height it loads with, and the captions of the two-way
    // commands. Empty or 0: the common design.
    std::span<const ControlPlace> places;
    double loadHeight = 0;
    QString tablesCaption;
    QString graphsCaption;
    // The captions of the two-way commands when the rows have a single
    // between factor (SubjectsOverTime), and of the analysis button. Empty:
    // as for any design.
    QString singleFactorTablesCaption;
    QString singleFactorGraphsCaption;
    // The same two captions once a recent data file has filled the grid.
    // Empty: they stay as the load gave them.
    QString singleFactorFileTablesCaption;
    QString singleFactorFileGraphsCaption;
    QString anovaCaption;
    // The caption of the button that leaves the grid for a new problem.
    QString restartCaption = QStringLiteral("&Restart");
    // The Word items as the program designs them, which stay while no Word
    // version names them, and the start of the existing document's item
    // once Word 6 or later does (the version and ".0 Document" follow).
    // Empty: the common ones.
    QString newWordCaption;
    QString existingWordCaption;
    QString existingWordFromWord6;
    // The two-way tables and graphs commands are part of the window.
    bool twoWayCommands = true;
    // How the rows run through the design. SubjectsOverTime rows make the
    // window and its grid 1.2 times as wide for three between factors and
    // cut only the between factors' names in a narrow grid.
    GridRows rows = GridRows::FactorsCrossed;
    // Scores may be marked as imputed (filled in for lost ones): a
    // double-click on a score cell turns its text red or back, any key typed
    // on a cell takes its mark off, and "X" or "x" may be typed into an
    // empty cell. Data OK counts the marks and keeps a marked score's text
    // with a trailing "I", as the data file holds it; a file's "I" comes
    // back as the red mark.
    bool imputedMarks = false;
    // The message and title refusing a recent data file whose number of
    // scores differs from the design's. Empty: the common ones, which point
    // to the unequal cell size options of the factorial programs.
    QString recentCountMessage;
    QString recentCountTitle;
    // The message when a recent data file ends before its design's scores
    // are read. Empty: the common one, which names the number of levels.
    QString corruptedFileText;
    // Data OK: the outlier screening run only while its preference reads
    // exactly "True" (rather than unless it reads "False") and also on file
    // data edited since they were read, with its variance divisor; and the
    // two-way tables and graphs enabled with the other commands that need
    // accepted data (and left so by "&Anova Design...", since they depend on
    // the accepted data alone).
    bool strictOutlierCheck = false;
    OutlierDivisor outlierDivisor = OutlierDivisor::SquareLessOne;
    bool twoWayAfterDataOk = false;
    // The value in the outlier question written as Str writes a number: a
    // leading blank when it is not negative ("entered, 11.9,"); otherwise
    // with no blank ("entered,11.9,").
    bool outlierValueAsStr = false;
    // Clear All Data offers the paste again, so that a new list of scores
    // can be pasted into the emptied column.
    bool clearOffersPaste = false;
    // A paste is checked whole before any cell changes: a list that does
    // not fit the grid or holds a character that is not part of a score is
    // refused with the grid as it was, instead of stopping halfway with
    // the column emptied and partly filled.
    bool pasteWholeOrNothing = false;
    // Insert Single Score asks before it pushes a score out of the last
    // row; otherwise the last score makes room without a word.
    bool insertAsksBeforeDropping = false;
    // The transformation and screening windows. The texts they write back
    // into the grid start with a blank when the score is 1 or more (" 12.5",
    // "-3.25", "0.50"); the exponent a refused power names is written as
    // Str writes it (" .5", "-.5"); the transformation window has the usual
    // close box, which reverts; and their number boxes are read at every
    // change with a point as the decimal separator whatever the locale. A
    // box whose text is no number gives nothing to apply.
    bool signedScoreTexts = false;
    // The texts written back into the grid read back as the same scores
    // at every magnitude (as a data file holds them), with the leading
    // blank of a score of 1 or more, so that Data OK after a
    // transformation, a screening or Revert accepts the scores the grid
    // stands for rather than small ones cut to three decimals.
    bool exactScoreTexts = false;
    bool exponentAsStr = false;
    bool transformerCloseBox = false;
    bool boxesReadAtEveryChange = false;
    // The help topics a right click on the transformation window's Apply
    // and Revert buttons shows, as the program's help file numbers them.
    int applyHelpTopic = 210;
    int revertHelpTopic = 220;
    // Whether the transformation window's Finished marks the windows as
    // switching (the grid's resize then waits for the next window load), as
    // its Revert and the screening window's commands always do.
    bool transformerFinishedSwitches = true;
    // Groups rows: the words of the fixed columns ("Group" on each group's
    // first row without names, "Score" on every row) and their widths.
    QString groupWord = QStringLiteral("Group");
    QString memberWord = QStringLiteral("Score");
    GroupColumnWidths groupColumns;
    // Open asks whether the file holds its scores with the treatments
    // cycling first (subject by subject) and reorders them when it does.
    bool treatmentOrderQuestion = false;
    // The help topics a right click on the grid window's buttons shows, as
    // the program's help file numbers them.
    struct ButtonTopics {
        int dataOk = 40;
        int transform = 50;
        int graphs = 460;
        int screen = 900;
    } buttonTopics;
};

// The options of `variant`.
DataEntryOptions GridVariantOptions(GridVariant variant);
