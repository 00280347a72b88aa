#pragma once
// The source selection dialog of the transformations toward additivity. For
// the polynomial transformation it lists "All interactions" and every
// interaction of the substantive factors; for the monotone one "All
// substantive factors" and each substantive factor. OK stores the choice as
// the sources to reduce, each with its factors, and for the polynomial
// transformation the two-way sources among them as the pair list. Shown
// modally and unloaded when it closes, so callers make it with new;
// SourceSelectionAccepted tells the caller whether it was cancelled.

#include "common/shell/selectiondialog.h"

#include <QList>

namespace tesselin {

struct EngineState;
struct TesselinProgram;

// An item of the list after the first: its text, its factors (bit f-1 for
// factor f) and its degrees of freedom (0 for a factor of the monotone
// transformation's list).
struct ReducibleSource {
    QString text;
    unsigned factors = 0;
    int df = 0;
};

// The items after "All ...": with `factorsOnly` the substantive factors in
// factor order; otherwise every interaction of two or more of them, all
// two-way ones first, then the three-way ones and so on, each order in
// lexicographic order of the factor numbers, named by their listed names
// joined by " x ", with df the product of (levels - 1).
QList<ReducibleSource> ReducibleSources(const EngineState& engine, bool factorsOnly);

class SourceSelectionDialog : public SelectionDialog {
    Q_OBJECT
public:
    // The choice goes into `engine`: the problem from the design window, the
    // step from the transformation windows.
    SourceSelectionDialog(TesselinProgram& program, EngineState& engine);
    // Shows the dialog modally to the whole program; returns once it has
    // closed.
    void exec();

    void loadWindow();
    void onOkClicked() override;
    void onCancelClicked() override;

private:
    void storeChoice(const QList<int>& chosen);
    void storePairs();

    TesselinProgram& program_;
    EngineState& engine_;
    bool monanova_ = false;
    QList<ReducibleSource> items_;  // the items after the first
};

}  // namespace tesselin
