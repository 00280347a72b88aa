#pragma once
// Darrowin's results window, on the shared table window: the one-way table
// of the last analysis under the problem label, the group information
// (size, mean, standard deviation and 95% confidence interval of each
// group, and the harmonic mean of the sizes), the omega squared and
// post-hoc power panels, the Tukey window, the table and the group
// information on the printer, the clipboard and in Word, and the ways back
// to the grid and to a new problem.

#include "common/results/anovatablewindow.h"

#include <array>

class QAction;
class QFrame;
class QLabel;
class QMenu;
class QPushButton;

namespace darrowin {

struct DarrowinProgram;

class DarrowinResultsWindow : public AnovaTableWindow {
    Q_OBJECT
public:
    explicit DarrowinResultsWindow(DarrowinProgram& program);

    QPushButton* GraphButton;
    QPushButton* InfoButton;
    QFrame* omegaSquaredPanel;       // omega squared
    QLabel* OmegaSymbol;
    QLabel* omegaExponentLabel;         // the exponent
    QLabel* omegaSquaredValueLabel;         // omega squared's value
    QPushButton* TukeyButton;
    FlexGrid* groupInfoGrid;        // the group information
    QPushButton* RestartButton;
    QFrame* powerPanel;       // post-hoc power
    QLabel* powerCaptionLabel;
    QLabel* powerValueLabel;         // the power's value
    QPushButton* ReturnButton;

    QMenu* FileItem;
    QAction* Printitem;
    QAction* PrintgItem;
    QAction* AddGtoWinword;
    QAction* Exititem;
    QMenu* EditItem;
    QAction* Copyitem;
    QAction* CopyGItem;
    QMenu* HelpItem;
    QAction* ContentsItem;
    QAction* SearchItem;
    QAction* HowtoItem;

    bool groupInfoShown() const { return groupInfoShown_; }

    void onLoad();
    void onGroupInfoClicked();
    void onOmegaSquaredPanelClicked();
    void onPowerPanelClicked();
    void onReturnClicked();
    void onRestartClicked();
    void onTukeyClicked();
    void onPrintTableTriggered();
    void onPrintGroupInfoTriggered();
    void onCopyTableTriggered();
    void onCopyGroupInfoTriggered();
    void onAppendGroupInfoToWordTriggered();

protected:
    const QWidget* buttonRow() const override;
    AnovaTableView tableView() const override;
    void placeOwnControls() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void createControls();
    void createPanels();
    void createMenus();
    void setHelpTopics();
    void connectEvents();
    void fillTable();
    void fillGroupInfo();
    void placeGroupInfo();
    void setOutputCaptions();

    DarrowinProgram& program_;
    bool groupInfoShown_ = false;
    // The group information's column widths in twips before any shrinking.
    std::array<long, 5> groupInfoWidths_{};
};

// Runs the one-way analysis of the scores in force and shows its results
// in a newly loaded results window; when the analysis stops (a zero error
// term) the grid shows again.
void RunAnalysisFromGrid(DarrowinProgram& program);

}  // namespace darrowin
