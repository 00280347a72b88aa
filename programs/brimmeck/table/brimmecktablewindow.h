#pragma once
// Brimmeck's ANOVA table window, on the shared one: the table of the last
// analysis under its heading and "Factors" legend, the effect-size choice
// of an independent-groups table, the error df adjustment of a
// repeated-measures table, renaming sources within the window, and the
// table on the clipboard, the printer and in Word.

#include "common/results/anovatablewindow.h"
#include "programs/brimmeck/table/anovatablemodel.h"

#include <array>

class QAction;
class QGroupBox;
class QLabel;
class QMenu;
class QPushButton;
class QRadioButton;
struct AnovaListing;

namespace brimmeck {

struct BrimmeckProgram;
struct DesignChoices;

// The effect-size panel's state: the plain table, one of the two effect
// sizes shown, or the plain table again after one was shown.
enum class EffectSizeMode { Plain, Hays, Partial, Reverted };

class BrimmeckTableWindow : public AnovaTableWindow {
    Q_OBJECT
public:
    explicit BrimmeckTableWindow(BrimmeckProgram& program);

    // Controls beside headingLabel (the problem label), legendLabel (the "Factors"
    // legend and notes) and tableGrid, in the order of the designed positions.
    QPushButton* RestartButton;
    QGroupBox* effectSizePanel;  // the effect-size panel
    std::array<QRadioButton*, 3> OmegaChoice;  // Hays, Partial, Revert
    QLabel* omegaLabel;
    QLabel* omegaSquaredLabel;
    QPushButton* CancelButton;

    QMenu* Fileitem;
    QAction* PrintItem;
    QAction* Exititem;
    QMenu* Edititem;
    QAction* copyitem;
    QAction* copyrowsitem;
    QAction* RenameItem;
    QAction* finishedrenamingitem;
    QAction* Adjustitem;
    QMenu* Helpitem;
    QAction* contentsitem;
    QAction* searchitem;
    QAction* howtoitem;

    EffectSizeMode effectSizeMode() const { return mode_; }
    bool renaming() const { return RenameMode; }
    bool adjusting() const { return AdjustMode; }
    // The legend as copied to Word: its lines ended by CR.
    const QString& legendText() const { return legend_; }

    void loadWindow();
    // Activation, after the loading: the note on unweighted means when the
    // table stands over unequal scores not yet analysed.
    void onActivated() override;

    void onEffectSizeClicked(int index);
    void onTableGridClicked();
    void onTableGridDoubleClicked();
    void onTableGridKeyPressed(int& keyAscii);
    void onRestartClicked();
    void onCancelClicked();

    void onPrintItemTriggered();
    void onCopyItemTriggered();
    void onCopyRowsItemTriggered();
    void onRenameItemTriggered();
    void onFinishedRenamingItemTriggered();
    void onAdjustItemTriggered();

protected:
    const QWidget* buttonRow() const override;
    // The table as the grid shows it, with the heading and the legend.
    AnovaTableView tableView() const override;
    // Revert lies over the button of the effect size shown, is hidden before
    // any choice, and lies behind the last chosen button after Revert.
    void placeOwnControls() override;

private:
    void createControls();
    void createMenus();
    void connectEvents();

    // The load's steps.
    void loadTable();
    void showEffectSizePanel();
    void setLegend();
    void setCaptions();
    // The grid's columns 1 to 5 from the window's table; column 0 (the
    // sources, which renaming changes) only when `sources`.
    void fillGrid(bool sources);
    // The grid's source texts into the window's table, as every command
    // that rewrites the table first takes them.
    void takeGridSources();
    void setOutputItemsEnabled(bool enabled);

    // The df adjustment of the error term in the grid's current row.
    void adjustErrorDf(int gridRow);
    bool confirmDfAnswer(const DfAnswer& answer);
    void renameSourceCell();
    // The source being renamed takes its old name back when left empty.
    void restoreEmptiedSource();

    AnovaListing listing() const;

    BrimmeckProgram& program_;
    DesignChoices& choices_;

    WindowTable table_;
    WindowTable saved_;
    EffectSizeMode mode_ = EffectSizeMode::Plain;
    bool partialChosen_ = false;
    bool showSmallFs_ = false;
    bool RenameMode = false;
    bool AdjustMode = false;
    bool CellDoubleClicked = false;
    QString SourceEditText;
    int renamedRow_ = 0;  // the grid row whose source is being renamed; 0 for none
    QString renamedName_;  // its name before the renaming
    QString legend_;
};

// Shows the table of the last analysis in a newly loaded table window (one
// loaded before is unloaded).
BrimmeckTableWindow* ShowAnovaTableWindow(BrimmeckProgram& program);

}  // namespace brimmeck
