#pragma once
// The cell means window: the two-way table of cell means of one pair of
// factors at a time, with the marginal means of its rows and columns. It
// steps through the chosen pairs and, when individual subjects are
// analysed, through the subjects one by one and on to the group; where the
// program's variant offers them, through the panels of the pair at each
// level of a third factor. Where the analysis has a single factor to
// compare it shows that factor's group means instead. The table goes to the
// clipboard, to the printer and to Word.

#include "common/problem/analysis.h"
#include "common/results/cellmeansvariant.h"
#include "common/shell/layout.h"
#include "common/shell/programwindow.h"

#include <QRect>

class FlexGrid;
class QAction;
class QLabel;
class QMenu;
class QPushButton;
class Analysis;
class CellMeansVariant;
class Shell;
struct AnalysisWindows;
struct Problem;

class CellMeansWindow : public ProgramWindow {
    Q_OBJECT
public:
    explicit CellMeansWindow(AnalysisWindows& windows);

    // Controls, in the order of the designed positions.
    FlexGrid* Means;
    QLabel* columnFactorLabel;  // the column factor's name
    QLabel* rowFactorLabel;  // the row factor's name
    QLabel* headingLabel;  // the problem label with the subject or group
    QPushButton* NextSubjectButton;
    QPushButton* Nextpair;
    QPushButton* SimpleButton;
    QPushButton* PanelsButton;
    QPushButton* CancelButton;

    QMenu* FileItem;
    QAction* Printitem;
    QAction* NewWinword;
    QAction* ExistingWinword;
    QAction* printsetup;
    QAction* Exititem;
    QMenu* EditItem;
    QAction* Copyitem;
    QMenu* HelpItem;
    QAction* ContentsItem;
    QAction* SearchItem;
    QAction* HowtoItem;

    const ProportionalLayout& layout() const { return layout_; }

    void onLoad();
    void onResized();
    void onNextSubjectClicked();
    void onNextPairClicked();
    void onSimpleTableClicked();
    void onPanelsClicked();
    void onCancelClicked();
    void onCopyTriggered();
    void onPrintTriggered();
    void onNewWordDocumentTriggered();
    void onExistingWordDocumentTriggered();

    // The current pair's table for the step on show (the whole design, a
    // subject or the group), and the table of a newly chosen pair.
    void FillMeansForSubject();
    void FillMeansForPair();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    enum class Table { Load, Subject, Pair, Panel };

    void createControls();
    void createMenus();
    void connectEvents();
    void loadTwoWayTable();
    void loadGroupMeans();
    bool subjectMode() const;
    bool showsGroupMeans() const { return !groups_.empty(); }
    void buildTable(Table kind);
    void setColumnWidths(double dataFraction, const QString& marginal);
    void setGroupColumnWidths();
    void fitGridAtLoad();
    void refitGrid();
    void fitGridWidth(double room);
    void setGridHeight(double rowShare);
    std::vector<QWidget*> controlsUnderTable() const;
    int roomUnderTable() const;
    int heightShowingEveryRow() const;
    void showEveryRow();
    QStringList groupLabels() const;
    // The text the heading and marginal columns are as wide as: the long
    // one in a maximized window, else the one the table on show was given
    // (as loaded; after Next set or in a panel, whatever the window's
    // state), so that a window restored shows its table as it was.
    QString marginalText() const;
    void widenColumnsToTheirTexts();
    void showFactorNames();
    void unwrapFactorNames();
    void recordNamePlaces();
    void raiseTable();
    void fitAroundTable();
    void fitRowFactorName();
    void fitColumnFactorName();
    int controlsUnder(int left, int right) const;
    bool rowNameOver(int left, int right) const;
    void lowerControlsUnder(int left, int right, int pixels);
    QStringList levelLabels(int factor) const;
    // The panels of a third factor: the first press chooses the factor,
    // each press shows the next level's panel.
    bool startPanels();
    void showPanel();
    void endPanels();
    QString panelHeading() const;
    void printPage();
    void printTwoWayTable();
    void writeMeansToWord(bool existingDocument);

    AnalysisWindows& windows_;
    Shell& shell_;
    Problem& problem_;
    Analysis& analysis_;
    CellMeansVariant& variant_;
    ProportionalLayout layout_;
    // The step the table shows, and the subject stepped to last.
    AnalysisStep step_;
    int currentSubject_ = 1;
    // The problem label the copy and the printout are headed with.
    QString copyLabel_;
    double dataColumnFraction_ = 0.14;
    QString tableMarginal_;
    // The factor names' places as the layout last placed them, which
    // fitRowFactorName and fitColumnFactorName fit the names from.
    QRect rowNamePlace_;
    QRect columnNamePlace_;
    // The pixels the table stands lowered under a column factor's name of
    // more lines than the room over the table holds.
    int tableLowered_ = 0;
    // The pixels the grid stands grown at its foot to show every row, and
    // the controls under it lowered by controlsLowered_ to keep clear of it.
    int tableGrown_ = 0;
    int controlsLowered_ = 0;
    std::vector<QWidget*> loweredControls_;
    // A fitted grid's columns as shares of its width, as the table shown at
    // load left them; empty for a grid that is not fitted.
    std::vector<double> columnShares_;
    // The group means on show; empty while a two-way table is shown.
    std::vector<GroupMeansLine> groups_;
    // The panels of the pair on show: the third factor, the level shown,
    // and whether a factor was chosen for this pair.
    int panelFactor_ = 0;
    int panelLevel_ = 0;
    bool panelsShown_ = false;
};

// Shows the cell means window for the pair list, loading it anew.
CellMeansWindow* ShowCellMeansWindow(AnalysisWindows& windows);
