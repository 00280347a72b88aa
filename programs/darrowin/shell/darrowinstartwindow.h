#pragma once
// Darrowin's start window: the one-way start window's questions (the
// number of groups, equal or unequal sizes, the sizes and labels, the total
// for confirmation), with Darrowin's preferences, recent files and help.

#include "common/shell/groupsstartwindow.h"

namespace darrowin {

struct DarrowinProgram;

class DarrowinStartWindow : public GroupsStartWindow {
    Q_OBJECT
public:
    explicit DarrowinStartWindow(DarrowinProgram& program);

    // Menus beyond the File menu.
    QMenu* preferencesMenu;
    QAction* runMaximizedAction;
    QAction* outlierCheckAction;
    QAction* meanResponseAction;
    QAction* showSmallFsAction;

    void onLoad();

    void onProceedClicked() override;
    void onAdjustClicked() override;
    void onStartOverClicked() override;
    void onPurposeTriggered() override;

    void onMeanResponseToggled();

private:
    void createMenus();
    void connectEvents();

    DarrowinProgram& program_;
};

}  // namespace darrowin
