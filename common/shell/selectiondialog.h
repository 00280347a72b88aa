#pragma once
// The selection dialogs: a list of statements, sources or pairs the user
// selects from (each click turns an entry on or off), OK and Cancel at its
// right and, for most, the Help menu. A double-click in the list runs OK.
// A dialog fills its list as it loads and decides what OK and Cancel
// store; it leaves by `leave`, which unloads it and reports how it ended.

#include "common/shell/layout.h"
#include "common/shell/programwindow.h"

#include <QList>
#include <QString>

#include <optional>
#include <span>

class QListWidget;
class QMenu;
class QAction;
class QPushButton;
class Shell;

// The designed geometry of a selection dialog.
struct SelectionDialogDesign {
    const char* objectName;
    QString caption;
    std::span<const ControlPlace> places;  // choiceList, OKButton, CancelButton
    double widthTwips = 0;
    double loadHeightTwips = 0;
    bool helpMenu = true;  // the Help menu above the list
    bool centred = false;  // placed centred on the screen, else a third down
    bool modal = false;    // modal to the whole program, Esc runs Cancel
};

class SelectionDialog : public ProgramWindow {
    Q_OBJECT
public:
    QListWidget* choiceList;
    QPushButton* OKButton;
    QPushButton* CancelButton;

    QMenu* Helpitem = nullptr;  // the Help menu, for the dialogs that have it
    QAction* Contentsitem = nullptr;
    QAction* searchitem = nullptr;
    QAction* Howtoitem = nullptr;

    const ProportionalLayout& layout() const { return layout_; }

    void onResized();
    virtual void onOkClicked() = 0;
    virtual void onCancelClicked() = 0;
    void onChoiceDoubleClicked();

signals:
    // The dialog has closed; `accepted` after OK stored a choice, false
    // after Cancel.
    void returned(bool accepted);

protected:
    SelectionDialog(Shell& shell, const SelectionDialogDesign& design);

    // The layout steps of the load; the dialog then fills its list and
    // calls SetUpSelectionList.
    void loadLayout();
    void leave(bool accepted);
    bool eventFilter(QObject* watched, QEvent* event) override;

    Shell& shell_;

private:
    SelectionDialogDesign design_;
    ProportionalLayout layout_;
};

// Shows a selection list in one column when it holds at most 14 items, in
// columns of half the list's width otherwise (wider when an entry needs
// it, with a gap between columns); each click turns an item's selection on
// or off.
void SetUpSelectionList(QListWidget* list);
// The rows chosen in a selection list whose first row stands for all the
// others. An empty choice is refused with "Please indicate selection(s) by
// clicking" under `emptyTitle`, the first row chosen with others with
// `contradiction` under "Selection Error!" (only while `firstRowIsAll`, the
// first row standing for all the others); either gives no value.
std::optional<QList<int>> ChosenRows(const QListWidget* list, const QString& emptyTitle,
                                     const QString& contradiction, bool firstRowIsAll = true);
// The look of the selection dialogs: no close, minimize or maximize box,
// a light yellow background, bold captions.
void SetSelectionDialogLook(QWidget* window);
