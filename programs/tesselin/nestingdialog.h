#pragma once
// The nesting dialog: lists one statement for each factor that the Subjects
// factor may be nested under ("S nested under A"), and stores the chosen
// ones as the design's nesting declarations, by factor number. It leaves
// through OK (with a choice) or Cancel, which makes the design crossed.

#include "common/shell/selectiondialog.h"

namespace tesselin {

struct TesselinProgram;

class NestingDialog : public SelectionDialog {
    Q_OBJECT
public:
    explicit NestingDialog(TesselinProgram& program);

    void loadWindow();
    void onOkClicked() override;
    void onCancelClicked() override;

private:
    TesselinProgram& program_;
};

}  // namespace tesselin
