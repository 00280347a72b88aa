#pragma once
// The nesting dialog: lists one statement for each factor that the Subjects
// factor may be nested under ("S nested under A"), and stores the chosen
// ones as the design's nesting declarations, by factor number. It leaves
// through OK (with a choice) or Cancel, which makes the design crossed.

#include "common/shell/layout.h"
#include "common/shell/programwindow.h"
#include "common/shell/selectionlook.h"

class QListWidget;
class QListWidgetItem;
class QMenu;
class QAction;
class QPushButton;
class Shell;
struct TesselinProgram;

class NestSel : public ProgramWindow {
    Q_OBJECT
public:
    explicit NestSel(TesselinProgram& program);

    QListWidget* List1;
    QPushButton* OKButton;
    QPushButton* CancelButton;

    QMenu* Helpitem;
    QAction* Contentsitem;
    QAction* searchitem;
    QAction* Howtoitem;

    const ProportionalLayout& layout() const { return layout_; }

    void Form_Load();
    void Form_Resize();
    void OKButton_Click();
    void CancelButton_Click();
    void List1_DblClick();

signals:
    // The dialog has closed; `accepted` when nesting declarations were
    // stored, false after Cancel (the design is crossed again).
    void returned(bool accepted);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void createControls();
    void connectEvents();
    void leave(bool accepted);

    TesselinProgram& program_;
    Shell& shell_;
    ProportionalLayout layout_;
};

// Shows a selection list in one column when it holds at most 14 items, in
// more otherwise; each click turns an item's selection on or off.
void SetUpSelectionList(QListWidget* list);
