#pragma once
// Glaswick's window: K, how many numbers to permute, and n, how many
// independent orderings to draw; "&Display Permutations" fills the grid
// with n rows, each a random ordering of 1 to K. The grid holds the table
// for the print, copy and Word commands, also while a change of n keeps it
// hidden. A table is at most a million cells; a draw of many cells shows
// its progress and can be given up, the table shown before staying as it
// was, and so can the printout and the Word output of such a table, which
// then print and save nothing.

#include "common/shell/layout.h"
#include "common/shell/smallprogramwindow.h"
#include "programs/glaswick/engine/permutations.h"

#include <functional>
#include <memory>

class FlexGrid;
class QAction;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QMenu;
class QProgressBar;
class QPushButton;
class UpDown;
struct TextGrid;

namespace glaswick {

struct GlaswickProgram;

// Draws of more cells than this show their progress and a Cancel button.
constexpr std::int64_t kQuietDrawCells = 100000;
// So do printouts and Word output, which take some twenty times as long a
// cell, beyond this many (some two tenths of a second).
constexpr std::int64_t kQuietOutputCells = 20000;

class PermutationWindow : public SmallProgramWindow {
    Q_OBJECT
public:
    explicit PermutationWindow(GlaswickProgram& program);

    // Controls, in the order of the designed positions.
    QLabel* countLabel;
    QLineEdit* countBox;
    UpDown* countUpDown;
    QLabel* permutationsLabel;
    QLineEdit* permutationsBox;
    UpDown* permutationsUpDown;
    FlexGrid* permutationGrid;
    QPushButton* displayButton;
    QProgressBar* progressBar;
    QPushButton* cancelButton;

    QMenu* fileMenu;
    QAction* printItem;
    QAction* newWordItem;
    QAction* existingWordItem;
    QAction* printSetupItem;
    QAction* exitItem;
    QMenu* editMenu;
    QAction* copyItem;
    QMenu* preferenceMenu;
    QAction* maxItem;
    QMenu* helpMenu;
    QAction* contentsItem;
    QAction* searchItem;
    QAction* onlineItem;
    QAction* purposeItem;
    QAction* aboutItem;

    // The counts as the boxes last gave them.
    int count() const { return K_; }
    int permutations() const { return n_; }

    const ProportionalLayout& layout() const { return layout_; }

    // How often, in milliseconds, long output lets the window repaint and
    // take a click on Cancel: a twentieth of a second, so that the looks
    // cost the output little. 0: at every report of its progress.
    qint64 outputEventInterval = 50;

    void onLoad();
    void onResized() override;
    void onDisplayClicked();
    void onCancelClicked();
    void onCountChanged(const QString& text);
    void onPermutationsChanged(const QString& text);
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
    bool countsAccepted();
    std::unique_ptr<PermutationTable> draw();
    // The progress bar and Cancel in place of the Display button, the bar
    // at the start of `steps`, Cancel not yet pressed.
    void beginProgress(int steps);
    void showProgress(bool shown);
    void showTable(std::shared_ptr<const PermutationTable> table);
    void recordColumnShares();
    bool onCountKeyPressed(QKeyEvent* key);
    bool onPermutationsKeyPressed(QKeyEvent* key);
    void writeToWord(bool existingDocument);
    // Runs an output command of `stages` stages of work (the table built,
    // then saved); for a table of many cells with its progress shown as one
    // run of the bar and Cancel taken.
    void runOutput(const std::function<void()>& command, int stages = 1);

    GlaswickProgram& program_;
    Shell& shell_;
    ProportionalLayout layout_;
    int K_ = 2;
    int n_ = 1;
    bool cancelled_ = false;
    // The table the grid shows; its cells are computed from it.
    std::shared_ptr<const PermutationTable> table_;
    // Each column's share of the grid's width.
    std::vector<double> columnShares_;
};

// The fixed title of the table in Word.
inline const QString kPermutationTitle = QStringLiteral("n Independent Random Permutations");

}  // namespace glaswick
