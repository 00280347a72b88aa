#pragma once
// Tuvrenne's window: the size K of the square and one command button whose
// caption is the program's state. The first click builds a random standard
// square of size K and shows it, the next shows it randomized (columns,
// rows and symbols permuted), and from then on the button alternates
// between showing the standard square again and a newly randomized one;
// Restart goes back to the start for a new standard square. The copy,
// print and Word commands take the square from the grid as shown.
//
// A standard square's build has no bound of its own (a row may be begun
// again any number of times), so it is built on a thread of its own: the
// window stays responsive, shows the rows done and can give the build up;
// unloading the window (Exit, Alt+F4, the close box) gives it up too before
// the window goes.

#include "common/shell/layout.h"
#include "common/shell/smallprogramwindow.h"
#include "programs/tuvrenne/engine/latinsquare.h"
#include "programs/tuvrenne/engine/squarecommand.h"

#include <atomic>
#include <memory>
#include <optional>
#include <thread>

class FlexGrid;
class QAction;
class QHideEvent;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QMenu;
class QProgressBar;
class QPushButton;
class UpDown;

namespace tuvrenne {

struct TuvrenneProgram;

class LatinSquareWindow : public SmallProgramWindow {
    Q_OBJECT
public:
    explicit LatinSquareWindow(TuvrenneProgram& program);
    ~LatinSquareWindow() override;

    // Controls, in the order of the designed positions.
    QLabel* sizeLabel;
    QLineEdit* sizeBox;
    UpDown* sizeUpDown;
    QLabel* squareHeader;
    FlexGrid* squareGrid;
    QPushButton* squareButton;
    QPushButton* restartButton;
    QProgressBar* buildProgressBar;
    QPushButton* cancelBuildButton;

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

    // K as the size box last gave it.
    int squareSize() const { return K_; }
    SquareCommandState state() const { return state_; }
    // Whether a standard square is being built.
    bool building() const { return buildThread_.joinable(); }

    void onLoad();
    void onResized() override;
    void onSquareClicked();
    void onCancelBuildClicked();
    void onRestartClicked();
    void onSizeChanged(const QString& text);
    void onCopyTriggered();
    void onPrintTriggered();
    void onNewWordDocumentTriggered();
    void onExistingWordDocumentTriggered();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void createControls();
    void createMenus();
    void connectEvents();
    bool onSizeKeyPressed(QKeyEvent* key);
    void setSizeEntryEnabled(bool enabled);
    void startBuild();
    void onBuildProgress(const BuildProgress& progress);
    void onBuildFinished(int number, const StandardSquareBuild& build);
    void stopBuild();
    void showProgress(bool shown);
    void randomize();
    void showSquare(const Square& square, SquareCommandState shownWith);
    void recordColumnShares();
    // The printed and Word title of the square on show, or, with none on
    // show, nothing after the message saying so.
    std::optional<QString> shownSquareTitle();
    void writeToWord(bool existingDocument);

    TuvrenneProgram& program_;
    Shell& shell_;
    ProportionalLayout layout_;
    int K_ = 3;
    SquareCommandState state_ = SquareCommandState::DisplayStandard;
    // The square the next randomization starts from, and the standard
    // square as built, shown again by "&Re-display Standard Square".
    Square standardSquare_;
    Square savedStandardSquare_;
    std::thread buildThread_;
    int buildNumber_ = 0;  // the build under way, so a late report of an earlier one is dropped
    std::atomic<bool> cancelBuild_{false};
    // Each column's share of the grid's width.
    std::vector<double> columnShares_;
};

}  // namespace tuvrenne
