#pragma once
// Hollendt's window ("Schumann and Bradley Test"): it asks its questions in
// place, one step after the other: the kind of pair (two F ratios or two
// multiple R-squared values), for F ratios the design behind them, then the
// values with their degrees of freedom, each step accepted by OK. The test
// button then computes W, A and B and the critical values and shows the
// result text in place of the questions; Restart brings the first question
// back. The result goes to the clipboard, the printer and Word.

#include "common/shell/layout.h"
#include "common/shell/smallprogramwindow.h"
#include "programs/hollendt/engine/schumannbradley.h"
#include "programs/hollendt/resulttext.h"

#include <optional>

class QAction;
class QGroupBox;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QRadioButton;

namespace hollendt {

struct HollendtProgram;

class SignificanceTestWindow : public SmallProgramWindow {
    Q_OBJECT
public:
    explicit SignificanceTestWindow(HollendtProgram& program);

    // Controls, in the order of the designed positions.
    QLabel* questionLabel;
    QGroupBox* pairTypeFrame;
    QRadioButton* fRatiosOption;
    QRadioButton* multipleROption;
    QGroupBox* designFrame;
    QRadioButton* independentOption;
    QLabel* singleSubjectLabel;
    QRadioButton* repeatedOption;
    QLabel* largerLabel;
    QLineEdit* largerBox;
    QLabel* smallerLabel;
    QLineEdit* smallerBox;
    QLabel* numeratorLabel;
    QLineEdit* numeratorBox;
    QLabel* denominatorLabel;
    QLineEdit* denominatorBox;
    QPushButton* okButton;
    QPushButton* testButton;
    QPushButton* restartButton;
    QLabel* resultsText;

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

    // The values as the last OK stored them.
    const TestInputs& inputs() const { return inputs_; }

    const ProportionalLayout& layout() const { return layout_; }

    void onLoad();
    void onResized() override;
    void onPairTypeChosen(PairType pairType);
    void onDesignChosen(DesignType designType);
    void onOkClicked();
    void onTestClicked();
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
    void okForFRatios();
    void okForRSquared(bool largerStep);
    bool onEntryKeyPressed(QLineEdit* box, QKeyEvent* key);
    void enterPressed(QLineEdit* box);
    void refuseEntry(const QString& text, const QString& title);
    void showEntryFields();
    void wrapDesignCaptions();
    void showResultLines(const QStringList& lines);
    void writeToWord(bool existingDocument);

    HollendtProgram& program_;
    Shell& shell_;
    ProportionalLayout layout_;
    // The kind of pair chosen; none before the first choice.
    std::optional<PairType> pairType_;
    TestInputs inputs_;
    // The last test's result, which the output commands give also after
    // Restart; whether it is on show.
    std::optional<ShownResult> result_;
    bool resultShown_ = false;
};

// The designed captions of the step of the correlation entry.
inline const QString kLargerRSquaredCaption = QStringLiteral("Larger Multiple R-squared:");
inline const QString kSmallerRSquaredCaption = QStringLiteral("Smaller Multiple R-squared:");

}  // namespace hollendt
