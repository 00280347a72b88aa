#pragma once
// Orvandel's table window: the probability of at least one Type I error for
// 2 to 32 tests at .05 and .01, with the further level's column and the
// specific number of tests' row when the input window asked for them. The
// table is made once, when the window loads; the print, copy and Word
// commands read it from the grid as it stands. Restart clears both options
// and goes back to a new input window.

#include "common/shell/layout.h"
#include "common/shell/programwindow.h"

class FlexGrid;
class QAction;
class QLabel;
class QMenu;
class QPushButton;
struct TextGrid;

namespace orvandel {

struct OrvandelProgram;

class ProbabilityTableWindow : public ProgramWindow {
    Q_OBJECT
public:
    explicit ProbabilityTableWindow(OrvandelProgram& program);

    // Controls, in the order of the designed positions.
    QLabel* titleLabel;
    FlexGrid* probabilityGrid;
    QPushButton* restartButton;

    QMenu* fileMenu;
    QAction* printItem;
    QAction* newWordItem;
    QAction* existingWordItem;
    QAction* printSetupItem;
    QAction* exitItem;
    QMenu* editMenu;
    QAction* copyItem;
    QMenu* helpMenu;
    QAction* contentsItem;
    QAction* searchItem;
    QAction* howToItem;

    const ProportionalLayout& layout() const { return layout_; }

    void onLoad();
    void onResized();
    void onRestartClicked();
    void onCopyTriggered();
    void onPrintTriggered();
    void onNewWordDocumentTriggered();
    void onExistingWordDocumentTriggered();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void createControls();
    void createMenus();
    void connectEvents();
    void fillTable();
    void fitColumnsToGridFont();
    double columnWidthSum() const;
    void writeToWord(bool existingDocument);

    OrvandelProgram& program_;
    Shell& shell_;
    ProportionalLayout layout_;
    // Each column's share of the grid's width, recorded at load.
    double columnShares_[5] = {};
};

// The heading of the table, above the grid and in every output.
inline const QString kProbabilityTitle = QStringLiteral("Probability of at least one Type I Error");

// The table on the clipboard: the header row's cells, each followed by a
// tab, and an empty line; then every further row with 31 blanks before
// its second cell, every cell followed by a tab and every row by a line
// feed alone.
QString ProbabilityClipboardText(const TextGrid& grid);

}  // namespace orvandel
