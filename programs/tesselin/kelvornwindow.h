#pragma once
// The window that sets up the polynomial transformation toward
// additivity: the sources to reduce (chosen at once when there are two
// substantive factors, else through the source selection dialog), the
// stopping rule and its value, and whether the degrees are shown one at a
// time. Calculate checks the value, closes the window and starts the run.

#include "common/shell/layout.h"
#include "common/shell/programwindow.h"

#include <array>

class QAction;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QRadioButton;
class Shell;

namespace tesselin {

struct EngineState;
struct TesselinProgram;
struct TesselinWindows;

class KelvornWindow : public ProgramWindow {
    Q_OBJECT
public:
    explicit KelvornWindow(TesselinProgram& program);

    // Controls, in the order of the designed positions.
    QLabel* Instructions;
    QPushButton* SelectButton;
    QGroupBox* criterionFrame;
    std::array<QRadioButton*, 3> Criterion;
    QLabel* criterionValueLabel;
    QLineEdit* CriterionValue;
    QGroupBox* viewFrame;
    std::array<QRadioButton*, 2> View;
    QPushButton* ReturnButton;
    QPushButton* CancelButton;

    QMenu* Fileitem;
    QAction* Exititem;
    QMenu* Helpitem;
    QAction* Contentsitem;
    QAction* Searchitem;
    QAction* Howtoitem;

    const ProportionalLayout& layout() const { return layout_; }

    void loadWindow();
    void onResized();
    void onSelectClicked();
    void onCriterionClicked(int index);
    void onViewClicked(int index);
    void onReturnClicked();
    void onCancelClicked();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void createControls();
    void createMenus();
    void connectEvents();
    void chooseTheOnlyInteraction();
    void showRuleControls();
    bool criterionAccepted(double value);
    void refuseValue(const QString& text, int buttons, const QString& reset);
    void select(QRadioButton* option);

    TesselinProgram& program_;
    Shell& shell_;
    EngineState& engine_;
    TesselinWindows& windows_;
    ProportionalLayout layout_;
};

// Loads the window afresh and shows it.
KelvornWindow* ShowKelvornWindow(TesselinProgram& program);

}  // namespace tesselin
