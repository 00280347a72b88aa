#pragma once
// The y-axis mode dialog: before plots of more than one pair it asks
// whether each plot takes its own range, all plots the range of all the
// scores, or all plots two bounds the user types. Its only result is the
// y-axis mode with the bounds. Shown modally and unloaded when it closes.

#include "common/shell/layout.h"
#include "common/shell/programwindow.h"

#include <array>

class QAction;
class QGroupBox;
class QLabel;
class QMenu;
class QPushButton;
class QRadioButton;
class Shell;
struct TwoWayPlots;

class YAxisModeDialog : public ProgramWindow {
    Q_OBJECT
public:
    explicit YAxisModeDialog(TwoWayPlots& plots);

    QLabel* explanationLabel;
    QGroupBox* rangeMethodFrame;
    std::array<QRadioButton*, 3> rangeMethodOptions;
    QPushButton* GraphButton;

    QMenu* Helpitem;
    QAction* contentsitem;
    QAction* searchitem;
    QAction* howtoitem;

    const ProportionalLayout& layout() const { return layout_; }

    // Shows the dialog and returns once it has closed.
    void exec();

    void onLoad();
    void onResized();
    void onRangeMethodClicked(int index);
    void onShowGraphClicked();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void createControls();
    void connectEvents();
    // Asks for the two bounds; false when an answer was left empty or the
    // user chose another method after the warning.
    bool askBounds();
    void fallBackToAllScores();
    void letterOptions();

    TwoWayPlots& plots_;
    Shell& shell_;
    ProportionalLayout layout_;
};
