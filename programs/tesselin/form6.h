#pragma once
// The ANOVA table window: the engine's table with its heading and the
// "Factors" legend, the steps through the subjects and on to the group, the
// return to the design window, the table as clipboard text, and the
// transformed values file of the transformations toward additivity.

#include "common/shell/layout.h"
#include "common/shell/programwindow.h"

#include <QHash>
#include <QStringList>

#include <vector>

class FlexGrid;
class QAction;
class QLabel;
class QMenu;
class QPushButton;
class QTimer;
class Shell;
struct AnovaTableView;

namespace tesselin {

struct TesselinWindows;
struct EngineState;

class Form6 : public ProgramWindow {
    Q_OBJECT
public:
    explicit Form6(TesselinWindows& windows);

    // Controls, in the order of the designed positions.
    FlexGrid* Grid2;
    QLabel* Label1;  // the heading
    QLabel* Label2;  // the "Factors" legend
    QLabel* Image1;  // the saving picture
    QPushButton* NextButton;
    QPushButton* CancelButton;
    QPushButton* PlotsButton;
    QPushButton* KelvorngraphButton;
    QPushButton* KelvornButton;
    QTimer* Timer1;

    QMenu* FileItem;
    QAction* Printitem;
    QAction* NewWinword;
    QAction* ExistingWinword;
    QAction* separa;
    QAction* Saveitem;
    QAction* Appenditem;
    QAction* sep;
    QAction* printsetup;
    QAction* sepa;
    QAction* ExitItem;
    QMenu* EditItem;
    QAction* Copyitem;
    QMenu* HelpItem;
    QAction* ContentsItem;
    QAction* SearchItem;
    QAction* Howtoitem;

    // Kept while the window is loaded.
    int LegendLineHeight = 0;  // pixels of one legend line
    int LegendHeight = 0;
    int SourceColumnWidth = 0;  // twips of the widest source
    int LayoutRowCount = 0;
    QString SavedHeadingCaption;
    bool LegendWasVisible = false;

    // The heading the table is shown under; empty while Label1 is hidden.
    QString heading() const;
    const ProportionalLayout& layout() const { return layout_; }
    int helpTopic(const QObject* control) const { return helpTopics_.value(control); }

    // Window events.
    void Form_Load();
    void Form_Resize();

    // The buttons and the timer.
    void NextButton_Click();
    void CancelButton_Click();
    void PlotsButton_Click();
    void KelvorngraphButton_Click();
    void KelvornButton_Click();
    void Timer1_Timer();

    // The menus.
    void Printitem_Click();
    void NewWinword_Click();
    void ExistingWinword_Click();
    void Copyitem_Click();
    void Saveitem_Click();
    void Appenditem_Click();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void createControls();
    void createMenus();
    void connectEvents();

    // The load's steps.
    void setHeadingSuffix();
    std::vector<ControlPlace> placesForMode() const;
    void setButtonsForMode();
    void setNextCaption();
    void setHeading();
    // The legend and the table, as the load and every step show them.
    void showLegend(bool withNesting);
    void fillTable();
    void fillTable(bool showSmallFs);
    void placeLegendAndGrid();

    // The next button's steps.
    void newProblem();
    // Each step sets the captions for the step after it and gives the state
    // of its own step, computed from the one shown.
    EngineState nextSubject();
    EngineState groupStep();
    EngineState firstSubject();
    void stepHeading();
    // Label1 shows the step's heading, with the note of the polynomial's
    // step-by-step mode where priorHeading_ asks for it.
    void showHeading();
    void resetAppendItem();
    bool runStep(EngineState next, bool analysed);
    // The user stopped the analysis: the whole design and the untransformed
    // scores back, this window unloaded and the data entry grid shown.
    void leaveForGrid();
    void redisplay();

    // The table as shown, from the engine's table and the window's texts.
    AnovaTableView tableView() const;
    void showSavingNotice();

    TesselinWindows& windows_;
    Shell& shell_;
    EngineState& engine_;
    ProportionalLayout layout_;
    QHash<const QObject*, int> helpTopics_;
    // The table shown is the one before the polynomial's next step.
    bool priorHeading_ = false;
    bool shownSmallFs_ = false;  // the F preference the table was last shown with
    // The legend Label2 shows, line by line; Word writes the same lines.
    QStringList legendLines_;
};

// Shows the table of the last analysis in a newly loaded table window (one
// loaded before is unloaded).
Form6* ShowTableWindow(TesselinWindows& windows);

}  // namespace tesselin
