#pragma once
// The cell means window: the two-way table of cell means of one pair of
// factors at a time, with the marginal means of its rows and columns. It
// steps through the chosen pairs and, when individual subjects are
// analysed, through the subjects one by one and on to the group. Where the
// analysis has a single factor to compare it shows that factor's group
// means instead. The table goes to the clipboard, to the printer and to
// Word.

#include "common/problem/analysis.h"
#include "common/results/cellmeansvariant.h"
#include "common/shell/layout.h"
#include "common/shell/programwindow.h"

class FlexGrid;
class QAction;
class QLabel;
class QMenu;
class QPushButton;
class Analysis;
class Shell;
struct AnalysisWindows;
struct Problem;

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
    void NewWinword_Click();
    void ExistingWinword_Click();

    // The current pair's table for the step on show (the whole design, a
    // subject or the group), and the table of a newly chosen pair.
    void FillMeansForSubject();
    void FillMeansForPair();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    enum class Table { Load, Subject, Pair };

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
    QStringList groupLabels() const;
    QString marginalText() const;
    void showFactorNames();
    void printPage();
    void printTwoWayTable();
    void writeMeansToWord(bool existingDocument);

    AnalysisWindows& windows_;
    const CellMeansOptions options_;
    Shell& shell_;
    Problem& problem_;
    Analysis& analysis_;
    ProportionalLayout layout_;
    // The step the table shows, and the subject stepped to last.
    AnalysisStep step_;
    int currentSubject_ = 1;
    // The problem label the copy and the printout are headed with.
    QString copyLabel_;
    double dataColumnFraction_ = 0.14;
    // The group means on show; empty while a two-way table is shown.
    std::vector<GroupMeansLine> groups_;
};

// Shows the cell means window for the pair list, loading it anew.
CellMeans* ShowCellMeansWindow(AnalysisWindows& windows);
