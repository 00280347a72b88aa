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

    // The preferences menu's own item.
    QAction* meanResponseAction;

    void onLoad();

    void onProceedClicked() override;
    void onAdjustClicked() override;
    void onStartOverClicked() override;
    void onPurposeTriggered() override;

    void onMeanResponseToggled();

private:

    DarrowinProgram& program_;
};

}  // namespace darrowin
