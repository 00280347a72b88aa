#pragma once
// Quendle's analysis of variance table window, on the shared one: the table
// of the last analysis under the problem label and the design's legend
// (between factors, time periods, subjects per treatment combination), and
// the table on the clipboard, the printer and in Word.

#include "common/results/anovatablewindow.h"

class QAction;
class QMenu;
class QPushButton;
struct AnovaListing;

namespace quendle {

struct QuendleProgram;

class QuendleTableWindow : public AnovaTableWindow {
    Q_OBJECT
public:
    explicit QuendleTableWindow(QuendleProgram& program);

    QPushButton* CancelButton;
    QPushButton* RestartButton;

    QMenu* FileItem;
    QAction* Printitem;
    QAction* ExitItem;
    QMenu* Edititem;
    QAction* Copyitem;
    QMenu* HelpItem;
    QAction* ContentsItem;
    QAction* SearchItem;
    QAction* Howtoitem;

    // The legend as Word receives it: its lines ended by CR.
    const QString& legendText() const { return legend_; }

    void onLoad();
    void onCancelClicked();
    void onRestartClicked();
    void onPrintTriggered();
    void onCopyTriggered();

protected:
    const QWidget* buttonRow() const override;
    AnovaTableView tableView() const override;

private:
    void createControls();
    void createMenus();
    void connectEvents();
    void setLegend();
    void fillGrid();
    AnovaListing listing() const;

    QuendleProgram& program_;
    QString legend_;
};

// Shows the table of the last analysis in a newly loaded table window (one
// loaded before is unloaded).
QuendleTableWindow* ShowAnovaTableWindow(QuendleProgram& program);

}  // namespace quendle
