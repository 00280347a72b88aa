/*
 * Brings OK, a double-click, Cancel, the close box and, in modal dialogs, Esc to the derived
 * class's onOkClicked or onCancelClicked. After construction that class calls loadLayout, fills
 * choiceList and then calls SetUpSelectionList, which picks the column layout from the rows
 * present at that moment. Its OK handler can get the checked rows from ChosenRows, and leave ends
 * the dialog and reports the outcome.
 */
#include "common/shell/selectiondialog.h"

#include "common/shell/formevents.h"
#include "common/shell/shell.h"
#include "platform/prompter.h"

#include <QEvent>
#include <QFontMetrics>
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>

#include <algorithm>

namespace {

// Keeps the columns of a list that flows into columns half as wide as the
// list, so that two columns show side by side, and never narrower than
// its widest entry and a gap of two characters; a list laid out again in
// another size or font gets its columns again.
class ListColumns : public QObject {
public:
    // The list is the parent, so Qt deletes this helper with it.
    explicit ListColumns(QListWidget* list) : QObject(list), list_(list)
    {
        list->installEventFilter(this);
        apply();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Resize || event->type() == QEvent::FontChange)
            apply();
        return QObject::eventFilter(watched, event);
    }

private:
    void apply()
    {
        int widest = 0;
        for (int row = 0; row < list_->count(); ++row)
            widest = std::max(widest, list_->sizeHintForIndex(list_->model()->index(row, 0)).width());
        const int gap = 2 * QFontMetrics(list_->font()).averageCharWidth();
        // With a viewport 300 wide, a widest entry of 120 and a gap of 14, the cell is max(150,
        // 134) = 150 and two columns fit; a widest entry of 180 gives 194, so only one fits whole.
        // Row 0 sets the height of every cell.
        const QSize cell(std::max(list_->viewport()->width() / 2, widest + gap),
                         list_->sizeHintForRow(0));
        if (cell != list_->gridSize())
            list_->setGridSize(cell);
    }

    QListWidget* list_;
};

}  // namespace

// Call this once per list: each call on a list of 15 or more rows adds another ListColumns.
void SetUpSelectionList(QListWidget* list)
{
    list->setSelectionMode(QAbstractItemView::MultiSelection);
    if (list->count() > 14) {
        list->setFlow(QListView::TopToBottom);
        list->setWrapping(true);
        list->setResizeMode(QListView::Adjust);
        new ListColumns(list);
    }
}

void SetSelectionDialogLook(QWidget* window)
{
    // Setting the flags hides a window already on screen, so this belongs before it is shown.
    window->setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    window->setAutoFillBackground(true);
    QPalette palette = window->palette();
    palette.setColor(QPalette::Window, QColor(255, 255, 224));
    window->setPalette(palette);
    QFont font = window->font();
    font.setBold(true);
    window->setFont(font);
}

// No value means the user has already been told why. Rows are zero-based and ascending; while
// firstRowIsAll, rows 0 and 3 together are refused, but row 0 alone gives {0}, which the caller
// must expand itself.
std::optional<QList<int>> ChosenRows(const QListWidget* list, const QString& emptyTitle,
                                     const QString& contradiction, bool firstRowIsAll)
{
    QList<int> chosen;
    for (int row = 0; row < list->count(); ++row)
        if (list->item(row)->isSelected())
            chosen << row;
    if (chosen.isEmpty()) {
        prompter().MsgBox(QStringLiteral("Please indicate selection(s) by clicking"),
                          MsgBoxStyle::OKOnly | MsgBoxStyle::Critical, emptyTitle);
        return std::nullopt;
    }
    if (firstRowIsAll && chosen.contains(0) && chosen.size() > 1) {
        prompter().MsgBox(contradiction, MsgBoxStyle::OKOnly | MsgBoxStyle::Critical,
                          QStringLiteral("Selection Error!"));
        return std::nullopt;
    }
    return chosen;
}

// menuBar() creates a bar when the window has none, so it is called only for a dialog with a Help
// menu. design_ copies the struct, but its places is a span: the array behind it must outlive the
// dialog, as loadLayout reads it later.
SelectionDialog::SelectionDialog(Shell& shell, const SelectionDialogDesign& design)
    : ProgramWindow(shell),
      shell_(shell),
      design_(design),
      layout_(shell.layout, this, MakeInnerArea(this), design.helpMenu ? menuBar() : nullptr)
{
    setObjectName(QLatin1String(design.objectName));
    setWindowTitle(design.caption);
    SetSelectionDialogLook(this);
    if (design.modal)
        setWindowModality(Qt::ApplicationModal);
    QWidget* area = centralWidget();
    choiceList = Named(new QListWidget(area), "choiceList");
    OKButton = Named(new QPushButton(QStringLiteral("&OK"), area), "OKButton");
    CancelButton = Named(new QPushButton(QStringLiteral("&Cancel"), area), "CancelButton");
    if (design.helpMenu)
        createHelpMenu({&Helpitem, &Contentsitem, &searchitem, &Howtoitem});
    watchWindow(CloseBox::RunsCancel, [this] { onCancelClicked(); });
    if (design.modal)
        cancelOnEscape([this] { onCancelClicked(); });
    connect(OKButton, &QPushButton::clicked, this, [this] { onOkClicked(); });
    connect(CancelButton, &QPushButton::clicked, this, [this] { onCancelClicked(); });
    connect(choiceList, &QListWidget::itemDoubleClicked, this, &SelectionDialog::onChoiceDoubleClicked);
    markLoaded();
}

void SelectionDialog::loadLayout()
{
    const ProportionalLayout::Design layoutDesign =
        shell_.windowDesign(design_.widthTwips, design_.loadHeightTwips, design_.centred);
    layout_.load(layoutDesign, design_.places);
}

void SelectionDialog::onResized()
{
    if (layout_.resizeSuppressed())
        return;
    layout_.resize(QStringLiteral("Arial"));
}

bool SelectionDialog::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Resize && watched == centralWidget())
        onResized();
    return QMainWindow::eventFilter(watched, event);
}

void SelectionDialog::onChoiceDoubleClicked()
{
    onOkClicked();
}

void SelectionDialog::leave(bool accepted)
{
    // The dialog leaves the loaded windows before receivers hear of it. The signal still comes
    // from this object, so unload must not delete it at once.
    shell_.windows.unload(this);
    emit returned(accepted);
}
