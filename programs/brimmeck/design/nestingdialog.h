#pragma once
// Brimmeck's nesting dialog: lists every admissible statement that one
// factor is nested under another ("A nested under B"), checks the selected
// ones (one way only, no contradiction in the hierarchy, exactly one for
// unequal group sizes) and stores them closed under implication, with the
// factors that are nested under some factor.

#include "common/shell/selectiondialog.h"

namespace brimmeck {

struct BrimmeckProgram;

class NestingDialog : public SelectionDialog {
    Q_OBJECT
public:
    explicit NestingDialog(BrimmeckProgram& program);

    void loadWindow();
    void onOkClicked() override;
    void onCancelClicked() override;

private:
    BrimmeckProgram& program_;
};

}  // namespace brimmeck
