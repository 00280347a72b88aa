#pragma once
// Tesselin's ANOVA table window, on the shared one: the engine's table with
// its step heading and the "Factors" legend, the steps through the subjects
// and on to the group, the polynomial and monotone transformations' buttons,
// the return to the design window, the table as clipboard text, and the
// transformed values file of the transformations toward additivity.

#include "common/results/anovatablewindow.h"

#include <QStringList>

#include <vector>

class QAction;
class QLabel;
class QMenu;
class QPushButton;
class QTimer;

namespace tesselin {

struct TesselinWindows;
struct EngineState;

class TesselinTableWindow : public AnovaTableWindow {
    Q_OBJECT
public:
    explicit TesselinTableWindow(TesselinWindows& windows);

    // Controls beside tableGrid, headingLabel (the heading) and legendLabel (the legend),
    // in the order of the designed positions.
    QLabel* savingImage;  // the saving picture
    QPushButton* NextButton;
    QPushButton* CancelButton;
    QPushButton* PlotsButton;
    QPushButton* KelvorngraphButton;
    QPushButton* KelvornButton;
    QTimer* savingNoticeTimer;

    QMenu* FileItem;
    QAction* Printitem;
    QAction* separa;
    QAction* Saveitem;
    QAction* Appenditem;
    QAction* sep;
    QAction* sepa;
    QAction* ExitItem;
    QMenu* EditItem;
    QAction* Copyitem;
    QMenu* HelpItem;
    QAction* ContentsItem;
    QAction* SearchItem;
    QAction* Howtoitem;

    // Kept while the window is loaded.
    int LayoutRowCount = 0;
    QString SavedHeadingCaption;
    bool LegendWasVisible = false;

    // The heading the table is shown under; empty while headingLabel is hidden.
    QString heading() const;

    void loadWindow();

    // The buttons and the timer.
    void onNextClicked();
    void onCancelClicked();
    void onPlotsClicked();
    void onKelvornGraphClicked();
    void onKelvornClicked();
    void onSavingNoticeTimeout();

    // The menus.
    void onPrintItemTriggered();
    void onCopyItemTriggered();
    void onSaveItemTriggered();
    void onAppendItemTriggered();

protected:
    const QWidget* buttonRow() const override;
    // The table as shown, from the engine's table and the window's texts.
    AnovaTableView tableView() const override;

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

    // The next button's steps.
    void newProblem();
    // Each step sets the captions for the step after it and gives the state
    // of its own step, computed from the one shown.
    EngineState nextSubject();
    EngineState groupStep();
    EngineState firstSubject();
    void stepHeading();
    // headingLabel shows the step's heading, with the note of the polynomial's
    // step-by-step mode where priorHeading_ asks for it.
    void showHeading();
    void resetAppendItem();
    bool runStep(EngineState next, bool analysed);
    // The user stopped the analysis: the step left, this window unloaded
    // and the data entry grid shown on the problem as it was.
    void leaveForGrid();
    void redisplay();

    void showSavingNotice();

    TesselinWindows& windows_;
    EngineState& engine_;
    // The table shown is the one before the polynomial's next step.
    bool priorHeading_ = false;
    bool shownSmallFs_ = false;  // the F preference the table was last shown with
    // The legend legendLabel shows, line by line; Word writes the same lines.
    QStringList legendLines_;
};

// Shows the table of the last analysis in a newly loaded table window (one
// loaded before is unloaded).
TesselinTableWindow* ShowTableWindow(TesselinWindows& windows);

}  // namespace tesselin
