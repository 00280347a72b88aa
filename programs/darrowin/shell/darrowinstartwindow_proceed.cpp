// Darrowin's proceed to data entry: every group named, first letters
// different, and the confirmed design handed to the shared problem.

#include "programs/darrowin/shell/darrowinstartwindow.h"

#include "platform/busypointer.h"
#include "programs/darrowin/darrowinprogram.h"

namespace darrowin {

// The confirmed design goes to the shared problem as one factor, the
// groups, with the groups' sizes beside it.
void DarrowinStartWindow::onProceedClicked()
{
    busyPointer().showBusy();
    if (!checkGroupNames())
        return;
    SetGroupsDesign(design_, groups());
    CurrentGroup = 1;
    handOver();
}

}  // namespace darrowin
