#pragma once
// The Unequal Cell Sizes window: the data of the unequal-N analyses (the
// test for random attrition, unweighted means, proportional cell sizes and
// unequal group sizes). The user first types how many scores each cell (or
// each group) holds and confirms them with Data OK; the analysis button then
// turns the grid into a score grid, one row per score, whose scores Data OK
// checks and accepts into the program's unequal-N data.
//
// What Data OK and the analysis button do is chosen by the analysis
// button's caption, which is the state of the window's procedure.

#include "common/problem/problem.h"
#include "common/output/wordcommands.h"
#include "common/shell/layout.h"
#include "common/shell/programwindow.h"

#include <QHash>

#include <array>
#include <functional>
#include <vector>

class FlexGrid;
class QAction;
class QLabel;
class QMenu;
class QPushButton;
class QTimer;
class Shell;

namespace brimmeck {

struct BrimmeckProgram;
struct BrimmeckRequest;
struct DataFileExpectation;
struct DataFileReading;
struct DesignChoices;
struct UnequalData;

// The errors a size or score check reports, each with its own message.
enum class EntryError {
    Missing = 1,         // an empty entry
    AbovePlanned = 2,    // more scores in a cell than planned
    NotProportional = 3, // sizes not proportional
    NotANumber,          // a text that is not a number
    SizeTooSmall,        // a size below 1 (below 0 in the attrition test)
    TooManyScores,       // sizes adding up to more scores than a data set holds
};

class CellSizeEntry : public ProgramWindow {
    Q_OBJECT
public:
    explicit CellSizeEntry(BrimmeckProgram& program);

    // Controls, in the order of the designed positions.
    FlexGrid* entryGrid;
    QLabel* instructionLabel;
    QPushButton* DataOK;
    QPushButton* ReturnButton;
    QPushButton* AnovaButton;
    QPushButton* RestartButton;
    QPushButton* TransformButton;
    QPushButton* GraphButton;
    QPushButton* MeansButton;
    QPushButton* DataScreenButton;
    QLabel* savingImage;
    QTimer* instructionTimer;

    // Menus.
    QMenu* Fileitem;
    QAction* Openitem;
    QAction* saveitem;
    QAction* PrintItem;
    QAction* NewWinword;
    QAction* ExistingWinword;
    QAction* Printsetupitem;
    QAction* Exititem;
    QMenu* Edititem;
    QAction* Widenitem;
    QAction* Clearitem;
    QAction* insertitem;
    QAction* Removalitem;
    QAction* copyitem;
    QAction* Pasteitem;
    QMenu* Designitem;
    QAction* Planneditem;
    QMenu* Helpitem;
    QAction* contentsitem;
    QAction* searchitem;
    QAction* howtoitem;

    // The window's own state.
    bool ScorePhase = false;      // the sizes are accepted
    int EntryRow = 0;             // the row typing goes to
    int SelectedRow = 0;          // the row last clicked
    int GridTopRow = 0;           // the top row last given to the grid
    int VisibleGridRows = 0;      // whole rows in view, less 2 (less 1 at load)
    std::vector<bool> OutlierAccepted;  // per score, from 0: kept after the outlier question

    // Whether the grid shows the scores (else the sizes), and its entry column.
    bool scoreGrid() const { return scoreGrid_; }
    int entryColumn() const;
    // Whether the score or size of `row` is marked as imputed (red).
    bool imputedMark(int row) const;
    // The width of "W" in the grid's font, in twips: the unit of the widths.
    double CharWidth() const;
    const ProportionalLayout& layout() const { return layout_; }
    // Each grid column's share of the grid's width, as the last layout of
    // the grid left them.
    const std::vector<double>& columnShares() const { return columnShares_; }

    // Window events.
    void loadWindow();
    void onActivated() override;
    void onResized();

    // The analysis button and Data OK.
    void onAnovaClicked();
    void onMeansClicked();
    void onDataOkClicked();
    void onGraphClicked();
    void onReturnClicked();
    void onRestartClicked();

    // Grid editing.
    void onEntryGridClicked();
    void onEntryGridDoubleClicked();
    void onEntryGridFocused();
    void onEntryGridKeyDown(int& keyCode, int shift);
    void onEntryGridKeyPressed(int& keyAscii);
    void onClearItemTriggered();
    void onCopyItemTriggered();
    void onPasteItemTriggered();

    // Data files of the unequal cell size layout.
    void onOpenItemTriggered();
    void onSaveItemTriggered();
    // Puts a data set read and checked by ReadBrimmeckDataFile into the
    // window: its designated factor and sizes, the score grid laid out for
    // them and its scores, imputed ones marked, waiting for Data OK.
    void takeDataFile(const DataFileReading& reading);

    // Commands on single entries, the planned scores, the grid and output.
    void onInsertItemTriggered();
    void onRemovalItemTriggered();
    void onPlannedItemTriggered();
    void onWidenItemTriggered();
    void onPrintItemTriggered();
    void onNewWinwordTriggered();
    void onExistingWinwordTriggered();

    // The transformation and screening dialogs on the window's scores, and
    // the way back from them.
    void onTransformClicked();
    void onDataScreenClicked();
    bool hasAcceptedScores() const;
    void scoresInForceChanged();
    void returnFromScoreDialog(QWidget* dialog, bool revert, bool switching);

    // Fills the program's sizes and size array from the size grid, in cell
    // order; the grid must be the accepted size grid.
    void ReadGridValues();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void createControls();
    void createMenus();
    void connectEvents();
    void setModeCaptions();
    void finishLoad();

    // Grid layouts and their widths.
    double textWidthTwips(const QString& text) const;
    int fitWidth(double designed, const QString& text) const;
    double digitWidth(int count) const;
    double levelColumnWidth(int factor) const;
    std::array<QString, kFactorSlots> shownNames() const;
    void LayoutSizeGrid();
    void cutNamesIfNarrow(double extra);
    void LayoutGroupSizeGrid();
    void LayoutUnequalGrid();
    void layoutCellScores(const std::vector<int>& rowCell, const std::vector<int>& rowReplicate);
    void LayoutGroupScoreGrid();
    void recordColumnShares();
    void computeVisibleRows(int less);
    void startScoreEntry();

    // The analyses of the analysis button.
    BrimmeckRequest analysisRequest() const;
    void runAttritionTest();
    void runAnalysis();
    void runGroupSizeTable();
    bool runEngine(const std::function<void()>& analysis);

    // The checks of Data OK.
    bool AcceptCellSizes();
    bool acceptGroupSizes();
    bool checkCellSizeValues(const std::vector<int>& sizes);
    bool readEntries(std::vector<double>& values);
    bool acceptScores(bool reacceptance);
    bool CheckOutlierEntry();
    void ReportEntryError(EntryError kind, int row);
    QString entryErrorText(EntryError kind, int row) const;
    void placeCursorOn(int row);
    void fillFullCellArray();
    void enableAcceptedCommands();
    bool readDataFileAt(const QString& path, DataFileReading& reading);
    void recordOpenedFile(const QString& path);
    bool resolveNamingConflict(QString& path, bool& conflict);
    void withdrawAcceptance();
    void moveEntry(int from, int to);
    void clearEntry(int row);
    void leaveLastCellCurrent();
    bool writeGridToWord(WordDialog dialog);

    // Editing steps.
    void typeCharacter(QChar c);
    void enterKey();
    void editedState();

    BrimmeckProgram& program_;
    Shell& shell_;
    Design& design_;
    DesignChoices& choices_;
    UnequalData& data_;
    ProportionalLayout layout_;
    bool scoreGrid_ = false;
    int anovaTopic_ = 0;
    std::vector<double> columnShares_;
};

// What a data file must hold to fit the unequal cell size mode of
// `choices` on factors of `levels` (factor 1 first).
DataFileExpectation UnequalFileExpectation(const DesignChoices& choices, const std::vector<int>& levels);

}  // namespace brimmeck
