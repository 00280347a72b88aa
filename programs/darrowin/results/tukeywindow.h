#pragma once
// The Tukey window: every pair of groups with its Tukey-Kramer statistic
// sqrt(2F), the pairs whose means differ at .05 or .01 marked and noted
// below the pairs. The table goes to the clipboard (whole or the selected
// rows), to the printer and to Word; the window returns to a freshly loaded
// results window.

#include "common/shell/layout.h"
#include "common/shell/programwindow.h"
#include "programs/darrowin/engine/tukeytable.h"

#include <memory>
#include <optional>
#include <vector>

class FlexGrid;
class QAction;
class QMenu;
class QPushButton;
class Shell;
struct TextGrid;

namespace darrowin {

struct DarrowinProgram;

class TukeyWindow : public ProgramWindow {
    Q_OBJECT
public:
    explicit TukeyWindow(DarrowinProgram& program);

    FlexGrid* pairsGrid;
    QPushButton* Returnbutton;

    QMenu* fileitem;
    QAction* printitem;
    QAction* NewWinword;
    QAction* existingwinword;
    QAction* Exititem;
    QMenu* Edititem;
    QAction* copyrowsitem;
    QAction* Copyitem;
    QMenu* Helpitem;
    QAction* Contentsitem;
    QAction* Searchitem;
    QAction* howtoitem;

    // The longest pair label built from group names plus 1 (at least 10),
    // and the grid's rows before the notes.
    int PairLabelWidth = 10;
    int TukeyRowCount = 0;

    const ProportionalLayout& layout() const { return layout_; }

    void onLoad();
    void onResized();
    void onPairsGridClicked();
    void onCopyTriggered();
    void onCopyRowsTriggered();
    void onPrintTriggered();
    void onNewWordDocumentTriggered();
    void onExistingWordDocumentTriggered();
    void onReturnClicked();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void createControls();
    void createMenus();
    void connectEvents();
    void fillTable(TukeyTable table);
    int cellTextMargin() const;
    int headingTextMargin() const;
    double firstColumnTextWidth(const TukeyTable& table) const;
    double valueColumnTextWidth(const TukeyTable& table);
    void placeGrid();
    void fitToWindow();
    void fitGridToWindow();
    void writeToWord(bool existingDocument);

    DarrowinProgram& program_;
    Shell& shell_;
    ProportionalLayout layout_;
    // The table on show, whose labels a resize measures; none before it is
    // computed.
    std::shared_ptr<const TukeyTable> table_;
    // The forms of the table's value texts, once a resize has asked for
    // them.
    std::optional<std::vector<QString>> valueTextForms_;
};

// Shows the Tukey window newly loaded from the last analysis (one loaded
// before is unloaded).
TukeyWindow* ShowTukeyWindow(DarrowinProgram& program);

}  // namespace darrowin
