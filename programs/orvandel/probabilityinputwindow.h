#pragma once
// Orvandel's start window: what the probability table holds by default
// (the levels .05 and .01 for 2 to 32 tests), the requests for one further
// level and one specific number of tests above 32, "&Display table", and
// the protection-level panel, which gives the per-test level that holds the
// probability of at least one Type I error among K tests at a chosen value.
// An option is on while its box is on the screen: a refused option, and the
// panel's Restart, take the box away with the option, so that no option is
// left on view that the table would leave out.

#include "common/shell/layout.h"
#include "common/shell/smallprogramwindow.h"

class QAction;
class QFrame;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;

namespace orvandel {

struct OrvandelProgram;

class ProbabilityInputWindow : public SmallProgramWindow {
    Q_OBJECT
public:
    explicit ProbabilityInputWindow(OrvandelProgram& program);

    // Controls, in the order of the designed positions.
    QLabel* defaultsHeadingLabel;
    QLabel* defaultLevelsLabel;
    QLabel* defaultTestsLabel;
    QLabel* explanationLabel;
    QPushButton* extraLevelButton;
    QLineEdit* extraLevelBox;
    QPushButton* extraLevelCancelButton;
    QPushButton* specificTestsButton;
    QLineEdit* specificTestsBox;
    QPushButton* specificTestsCancelButton;
    QPushButton* displayTableButton;
    QPushButton* protectionLevelButton;
    QLineEdit* overallProbabilityBox;
    QLabel* overallProbabilityLabel;
    QLineEdit* protectionTestsBox;
    QLabel* protectionTestsLabel;
    QPushButton* protectionButton;  // "Cancel", "Find &Alpha" or "&Restart"
    QLabel* perTestLevelLabel;
    QFrame* dividerLine;

    QMenu* fileMenu;
    QAction* exitItem;
    QMenu* preferenceMenu;
    QAction* maxItem;
    QMenu* helpMenu;
    QAction* contentsItem;
    QAction* searchItem;
    QAction* onlineItem;
    QAction* purposeItem;
    QAction* aboutItem;

    const ProportionalLayout& layout() const { return layout_; }

    void onLoad();
    void onResized() override;
    void onDisplayTableClicked();
    void onExtraLevelClicked();
    void onExtraLevelCancelClicked();
    void onSpecificTestsClicked();
    void onSpecificTestsCancelClicked();
    void onProtectionLevelClicked();
    void onProtectionClicked();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void createControls();
    void createMenus();
    void connectEvents();
    void placeDividerLine();
    bool readExtraLevel();
    bool readSpecificTests();
    void findAlpha();
    void hideProtectionPanel();
    void showExtraLevelBox(bool shown);
    void showSpecificTestsBox(bool shown);
    // The key filters of the four boxes; true when the key is taken.
    bool onExtraLevelKeyPressed(QKeyEvent* key);
    bool onSpecificTestsKeyPressed(QKeyEvent* key);
    bool onOverallProbabilityKeyPressed(QKeyEvent* key);
    bool onProtectionTestsKeyPressed(QKeyEvent* key);
    void focusIfVisible(QWidget* control);

    OrvandelProgram& program_;
    Shell& shell_;
    ProportionalLayout layout_;
};

// The messages of the input window, as the user reads them.
namespace message {
inline const QString kTooSmall = QStringLiteral(
    "You have specified a probability that is too small (a probability must be between 0 and 1).");
inline const QString kTooLarge = QStringLiteral(
    "You have specified a probability that is too large (a probability must be between 0 and 1).");
inline const QString kInputErrorTitle = QStringLiteral("Input error!");
inline const QString kFewTests = QStringLiteral(
    "The number of tests you have specified is less than 32.  Probabilities for 2-32 tests are presented "
    "automatically.  Do you want to change the number specified?");
inline const QString kFewTestsTitle = QStringLiteral("Possible Input Error");
inline const QString kImproperTests = QStringLiteral(
    "Please enter a proper value for the number of tests (an integer greater than 1).");
inline const QString kImproperTestsTitle = QStringLiteral("Incorrect input!");
inline const QString kEnterNumber = QStringLiteral("Please enter a number");
inline const QString kNumericOnly = QStringLiteral("Only numeric characters are permitted here");
inline const QString kErrorTitle = QStringLiteral("Error!");
inline const QString kNoDecimalPoint =
    QStringLiteral("A decimal point is not permitted - the number of tests must be an integer");
}  // namespace message

}  // namespace orvandel
