#pragma once
// The cell means window: the two-way table of cell means of one pair of
// factors at a time, with the marginal means of its rows and columns. It
// steps through the chosen pairs and, when individual subjects are
// analysed, through the subjects one by one and on to the group. The
// table goes to the clipboard and to the printer.

#include "common/shell/layout.h"
#include "common/shell/programwindow.h"

class FlexGrid;
class QAction;
class QLabel;
class QMenu;
class QPushButton;
class Shell;
struct AnalysisWindows;
struct EngineState;

class CellMeans : public ProgramWindow {
    Q_OBJECT
public:
    explicit CellMeans(AnalysisWindows& windows);

    // Controls, in the order of the designed positions.
    FlexGrid* Means;
    QLabel* Label1;  // the column factor's name
    QLabel* Label2;  // the row factor's name
    QLabel* Label3;  // the problem label with the subject or group
    QPushButton* NextSubjectButton;
    QPushButton* Nextpair;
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

    void Form_Load();
    void Form_Resize();
    void NextSubjectButton_Click();
    void Nextpair_Click();
    void CancelButton_Click();
    void Copyitem_Click();
    void Printitem_Click();

    // The current pair's table for the working design as it stands (one
    // subject's slice or the whole group), and the table of a newly chosen
    // pair.
    void FillMeansForSubject();
    void FillMeansForPair();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    enum class Table { Load, Subject, Pair };

    void createControls();
    void createMenus();
    void connectEvents();
    bool subjectMode() const;
    void takeOutSubject();
    void putBackSubject();
    void buildTable(Table kind);
    void setColumnWidths(double dataFraction, const QString& marginal);
    QString marginalText() const;
    void showFactorNames();
    void printPage();

    AnalysisWindows& windows_;
    Shell& shell_;
    EngineState& engine_;
    ProportionalLayout layout_;
    // What a subject's pass changes and gives back.
    QList<int> loweredFactors_;
    QString savedBaseLabel_;
    int savedAnalysisMode_ = 1;
    int savedErrorFactor_ = 0;
    double dataColumnFraction_ = 0.14;
};

// Shows the cell means window for the pair list, loading it anew.
CellMeans* ShowCellMeansWindow(AnalysisWindows& windows);
