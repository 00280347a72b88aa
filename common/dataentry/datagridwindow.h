#pragma once
// The data entry grid window: one row per cell of the design with the levels
// of every factor beside it and one score column, the only column that takes
// input (typed, pasted, or read from a data file). Data OK checks and
// accepts the scores; the buttons lead on to the analysis design window, the
// transformation and screening dialogs, and the plots and tables.

#include "common/dataentry/gridorder.h"
#include "common/shell/layout.h"
#include "common/shell/programwindow.h"

#include <vector>

class DataEntry;
struct DataFileItem;
class FlexGrid;
class QAction;
class QLabel;
class QMenu;
class QPushButton;
class QTimer;
struct Design;
class Analysis;
struct Problem;
class Shell;
enum class WordDialog;

class DataGridWindow : public ProgramWindow {
    Q_OBJECT
public:
    explicit DataGridWindow(DataEntry& dataEntry);

    // Controls, in the order of the designed positions.
    FlexGrid* scoresGrid;
    QLabel* headingLabel;
    QLabel* savingIcon;
    QPushButton* Transform;
    QPushButton* DataOK;
    QPushButton* screenDataButton;
    QPushButton* AnovaButton;
    QPushButton* CancelButton;
    QPushButton* Tables;
    QPushButton* Graphs;
    QTimer* savingTimer;

    // Menus.
    QMenu* Fileitem;
    QAction* Openitem;
    QAction* SaveItem;
    QAction* PrintItem;
    QAction* NewWinword;
    QAction* ExistingWinword;
    QAction* printsetup;
    QAction* ExitItem;
    QMenu* EditItem;
    QAction* WidenItem;
    QAction* Clearitem;
    QAction* InsertItem;
    QAction* RemovalItem;
    QAction* CopyItem;
    QAction* PasteItem;
    QMenu* HelpItem;
    QAction* ContentsItem;
    QAction* SearchItem;
    QAction* HowtoItem;

    // The window's own state.
    int CurrentRow = 0;   // the row typing goes to
    int SelectedRow = 0;  // the row last clicked
    int GridTopRow = 0;   // the top row last given to the grid
    int VisibleGridRows = 0;  // whole rows in view, less 2
    std::vector<bool> ConfirmedOutliers;  // per score, from 1: confirmed as correct

    const ProportionalLayout& layout() const { return layout_; }

    // Window events.
    void onLoad();
    void onActivated() override;
    void onResized();
    void onSavingTimerElapsed();
    void onWidenColumnTriggered();

    // Commands that lead on or back.
    void onAnovaClicked();
    void onCancelClicked();
    void onGraphsClicked();
    void onTablesClicked();
    void onTransformClicked();
    void onScreenDataClicked();
    void onPrintTriggered();
    void onNewWordTriggered();
    void onExistingWordTriggered();
    void onButtonRightClicked(QPushButton* button);

    // The data check.
    void onDataOkClicked();

    // Data files and the clipboard.
    void onSaveTriggered();
    void onOpenTriggered();
    void onCopyTriggered();
    void onPasteTriggered();

    // Grid editing.
    void onScoresGridClicked();
    void onScoresGridDoubleClicked();
    void onScoresGridFocused();
    void onScoresGridKeyDown(int& keyCode, int shift);
    void onScoresGridKeyPressed(int& keyAscii);
    void onScoresGridMouseReleased(int button);
    void onClearAllTriggered();
    void onInsertScoreTriggered();
    void onRemoveScoreTriggered();

    // The score column and its texts, rows 0 to N - 1.
    int scoreColumn() const;
    QStringList scoreTexts() const;
    void setScoreTexts(const QStringList& texts);
    // The scores the grid writes back (transformed, screened or reverted):
    // their texts, each kept with its number for Data OK.
    void setWorkingScores(const QStringList& texts, const std::vector<double>& values);
    // Whether the score of `row` is marked as imputed (its text is red).
    bool imputedMark(int row) const;
    void setImputedMark(int row, bool imputed);

    // The heading naming the problem over the grid.
    void showHeading();
    // The "Saving" notice over the grid while a data file is written.
    void showSavingIndicator(const QString& path);
    void takeDownSavingIndicator();

    // Whether the load read a recent data file and showed the window
    // (false when it gave up and went back to the start window).
    bool loadSucceeded() const { return loadSucceeded_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void createControls();
    void createMenus();
    void connectEvents();
    void connectMenus();

    // Load steps.
    bool singleBetweenFactor() const;
    std::span<const ControlPlace> designedPlaces() const;
    double gridDesignWidth() const;
    double gridScale() const;
    double cellWidthTwips(const QString& text) const;
    double levelColumnNeed(int factor) const;
    int fixedColumnWidth(double designed, double need, double narrow = 1.0) const;
    void buildGrid();
    void buildGroupGrid();
    void fillFactorColumns(int pair, int factor);
    GridRows rows() const;
    void shortenFactorNames();
    void recordColumnFractions();
    double textWidthTwips(const QString& text) const;
    void computeVisibleRows();

    // Recent data file read at load.
    bool fillFromRecentFile();
    void giveUpRecentFile();
    void fileReadState();

    // Editing steps.
    void editedState();
    void keyDownState();
    void assignTopRow();
    void placeCursorOn(int row);
    void moveByKey(int keyCode);
    void typeCharacter(QChar c);
    void enterKey();

    // Data check steps.
    bool screenOutliers(const std::vector<double>& values);
    void acceptScores(const QStringList& texts, std::vector<double> values);
    void refuseScore(int row, const QString& title, const QString& message);

    // The grid to Word, and where the output commands leave the grid's
    // current cell.
    bool writeGridToWord(WordDialog dialog);
    void leaveLastCellCurrent();

    // Opening a data file.
    bool chooseDataFile();
    bool resolveNamingConflict(const QString& chosen, bool& conflict);
    bool copyUnderNewName(const QString& chosen);
    void fillFromFile(const QList<DataFileItem>& items);
    void putFileScore(int row, const DataFileItem& item);
    void recordOpenedFile(bool conflict);

    DataEntry& dataEntry_;
    Shell& shell_;
    Problem& problem_;
    Analysis& analysis_;
    Design& design_;
    ProportionalLayout layout_;
    std::vector<double> columnFractions_;
    bool loadSucceeded_ = true;
};
