#pragma once
// The design window: the kind of analysis (independent
// groups, repeated measures, no F ratios), the Replicates or Subjects
// factor, a crossed or nested structure with its nesting relations, and
// the next step, which the Calculate button's caption names: prepare the
// table, enter the cell or group sizes, enter level labels, or set up
// comparisons.

#include "common/shell/layout.h"
#include "common/shell/programwindow.h"

#include "programs/brimmeck/engine/simpleeffects.h"

#include <array>
#include <optional>
#include <utility>

class QAction;
class QGroupBox;
class QMenu;
class QPushButton;
class QRadioButton;
struct Design;

namespace brimmeck {

struct BrimmeckProgram;
struct DesignChoices;

class DesignWindow : public ProgramWindow {
    Q_OBJECT
public:
    explicit DesignWindow(BrimmeckProgram& program);

    // Controls, in the order of the designed positions.
    QGroupBox* anovaTypeFrame;
    QGroupBox* structureFrame;
    std::array<QRadioButton*, 2> Structype;
    std::array<QRadioButton*, 3> AnovType;
    QGroupBox* designationFrame;
    std::array<QRadioButton*, 8> Designate;
    QPushButton* Explanation;
    QPushButton* NestButton;
    QPushButton* Calculate;
    QPushButton* SimpleButton;
    QPushButton* CancelButton;

    QMenu* Helpitem;
    QAction* contentsitem;
    QAction* searchitem;
    QAction* howtoitem;

    const ProportionalLayout& layout() const { return layout_; }

    void loadWindow();
    void onResized();
    void onPainted();

    void onAnovaTypeClicked(int index);
    void onDesignationClicked(int index);
    void onStructureClicked(int index);
    void onNestClicked();
    void onExplanationClicked();
    void onCalculateClicked();
    void onCancelClicked();
    void onSimpleEffectsClicked();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void createControls();
    void connectEvents();
    void takeModeChoices();
    void showChoices();
    void sayNoSimpleEffectsPair();
    void loadUnequalModes();
    void loadSimpleEffects();
    void turnOn(QRadioButton* option);
    void showOption(QRadioButton* option, bool on);
    void designationsOff();
    // Runs the analysis of the accepted scores and shows its table.
    void prepareTable();
    void leaveForEntryWindow();
    // The accepted scores' design as the engine reads it, on the one-letter
    // names.
    BrimmeckRequest analysisRequest() const;
    // The pairs whose simple effects are shown, in list order; none when
    // there is none or the user cancelled the selection.
    std::vector<std::pair<int, int>> simpleEffectsPairs();
    void nestingReturned(bool accepted);

    BrimmeckProgram& program_;
    Shell& shell_;
    Design& design_;
    DesignChoices& choices_;
    ProportionalLayout layout_;
    // The Calculate button's width as designed for this screen, in pixels.
    int calculateWidth_ = 0;
};

// The caption of a designation option: a name of one to nine characters
// whole, a longer one by its first three.
QString DesignationCaption(const QString& name);

}  // namespace brimmeck
