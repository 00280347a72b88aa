#pragma once
// Tesselin's start window: the shared design questions with Tesselin's
// menus (the recent files, the preferences with the decimal separator, and
// the help), and the hand-over to the level labels dialog or the data entry
// window.

#include "common/shell/startwindow.h"

namespace tesselin {

struct TesselinProgram;

class TesselinStartWindow : public StartWindow {
    Q_OBJECT
public:
    explicit TesselinStartWindow(TesselinProgram& program);

    // Menus beyond the File menu.
    QMenu* preferencesMenu;
    QAction* levelLabelsAction;
    QAction* showSmallFsAction;
    QAction* preferencesSeparator;
    QAction* runMaximizedAction;
    QAction* decimalSeparatorAction;
    QAction* outlierCheckAction;

    // Window events.
    void onLoad();

    void onProceedClicked() override;
    void onStartOverClicked() override;

    // The menus.
    void onRecentFileTriggered(int index);
    void onLevelLabelsToggled();
    void onShowSmallFsToggled();
    void onRunMaximizedToggled();
    void onDecimalSeparatorTriggered();
    void onOutlierCheckToggled();
    void onPurposeTriggered() override;

protected:
    void factorAnswered() override;

private:
    void createMenus();
    void connectMenus();

    void showLabelsPreference();
    void openRecentFile(int entry);

    TesselinProgram& program_;
};

}  // namespace tesselin
