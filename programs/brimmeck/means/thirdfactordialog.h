#pragma once
// The third-factor chooser: which factor's levels split the pair on show
// into panels, one panel per level. It offers every factor outside the pair
// that is not nested under another, records the one picked and whether OK
// confirmed it. Shown modally and unloaded when it closes; working out and
// showing the panels is the caller's.

#include "common/problem/problem.h"
#include "common/shell/layout.h"
#include "common/shell/programwindow.h"

#include <array>
#include <optional>

class QAction;
class QGroupBox;
class QMenu;
class QPushButton;
class QRadioButton;
class Shell;

namespace brimmeck {

class ThirdFactorDialog : public ProgramWindow {
    Q_OBJECT
public:
    // `isNested[f]` marks the factors nested under another; the pair is
    // given by factor number.
    ThirdFactorDialog(Shell& shell, const Design& design, const std::array<bool, kFactorSlots>& isNested, int pairFactor1,
           int pairFactor2);

    QGroupBox* thirdFactorFrame;
    std::array<QRadioButton*, 6> Thirdfac;
    QPushButton* OKButton;
    QPushButton* CancelButton;

    QMenu* Helpitem;
    QAction* Contentsitem;
    QAction* searchitem;
    QAction* howtoitem;

    // Shows the dialog and returns once it has closed.
    void exec();

    // The factor of the option clicked last (0 before any click), and
    // whether OK confirmed it.
    int PanelFactor() const { return panelFactor_; }
    bool PanelsShown() const { return panelsShown_; }

    void loadWindow();
    void onResized();
    void onThirdFactorClicked(int index);
    void onOkClicked();
    void onCancelClicked();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void createControls();
    void connectEvents();
    void placeOptions();

    Shell& shell_;
    const Design& design_;
    std::array<bool, kFactorSlots> isNested_;
    int pairFactor1_;
    int pairFactor2_;
    ProportionalLayout layout_;
    std::array<int, 6> optionFactors_{};
    int panelFactor_ = 0;
    bool panelsShown_ = false;
};

// The factor whose panels the pair (pairFactor1, pairFactor2) is split
// into: with three factors or fewer the first of factors 1 to 3 outside the
// pair, without asking; with more, the one the user confirms in the
// chooser, or nullopt when the chooser was cancelled or closed.
std::optional<int> ChoosePanelFactor(Shell& shell, const Design& design,
                                     const std::array<bool, kFactorSlots>& isNested, int pairFactor1,
                                     int pairFactor2);

}  // namespace brimmeck
