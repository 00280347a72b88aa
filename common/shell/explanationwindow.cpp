/*
 * Provides the common part of windows that show paragraphs of prose with buttons below. A derived
 * window makes its paragraphs and buttons, then calls startWatching and loadLayout. Loading and
 * every later resize take the same path: the layout places the controls and sets their font, then
 * fitParagraphs looks for a text size at which everything fits, calling the derived window's stack
 * for each size it tries. Printing and copying rest on the same lists and on the derived window's
 * text.
 */
#include "common/shell/explanationwindow.h"

#include "common/shell/hiddenhelperwindow.h"
#include "common/shell/formevents.h"
#include "common/shell/labelfit.h"
#include "common/shell/shell.h"
#include "common/shell/windowcommands.h"
#include "platform/printer.h"

#include <QAction>
#include <QEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>

#include <algorithm>

QString ShownParagraph(const QString& text)
{
    QString shown = text;
    // The pairs go first: "a\r\nb" becomes one line break, where replacing the lone returns first
    // would make two.
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    shown.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return shown;
}

// Nothing is laid out here, because stack belongs to the derived class, which does not exist yet
// while this constructor runs. The design is copied, but its places and objectName only point to
// the caller's data, so the array of places must live as long as the window.
ExplanationWindow::ExplanationWindow(Shell& shell, const ExplanationDesign& design)
    : ProgramWindow(shell),
      shell_(shell),
      design_(design),
      layout_(shell.layout, this, MakeInnerArea(this), menuBar())
{
    setObjectName(QLatin1String(design.objectName));
    setWindowTitle(design.caption);
    // Child widgets inherit the bold font; setPlainMenuFont below deals with the menus.
    QFont font = this->font();
    font.setBold(true);
    setFont(font);
    ReturnButton = Named(new QPushButton(QStringLiteral("&Return to Specification Window"),
                                         centralWidget()),
                         "ReturnButton");
    ReturnButton->setAutoDefault(true);
    // Buttons a derived window adds must join this list too, or they are left out when the foot of
    // the stack is measured and stay visible in the printed picture.
    buttons_ << ReturnButton;

    // createMenu fills the item pointers through their addresses, so texts and shortcuts can be
    // set only after it.
    FileItem = createMenu(QStringLiteral("&File"),
                          {{&PrintItem, "", ""}, {&ExitItem, "", "", MenuCommand::Exit}});
    PrintItem->setText(design.printCaption);
    PrintItem->setShortcut(design.printShortcut);
    ExitItem->setText(design.exitCaption);
    EditItem = createMenu(QStringLiteral("&Edit"), {{&CopyItem, "", ""}});
    CopyItem->setText(design.copyCaption);
    CopyItem->setShortcut(design.copyShortcut);
    createHelpMenu({&Helpitem, &Contentsitem, &searchitem, &Howtoitem});
    setPlainMenuFont();
    connect(PrintItem, &QAction::triggered, this, &ExplanationWindow::onPrintTriggered);
    connect(CopyItem, &QAction::triggered, this, &ExplanationWindow::onCopyTriggered);
    connect(ReturnButton, &QPushButton::clicked, this, [this] { onReturnClicked(); });
}

QLabel* ExplanationWindow::makeParagraph(const char* name)
{
    auto* label = Named(new QLabel(centralWidget()), name);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // The first paragraph made is the one whose font gives fitParagraphs its starting size.
    paragraphs_ << label;
    return label;
}

void ExplanationWindow::startWatching()
{
    watchWindow(CloseBox::RunsCancel, [this] { onReturnClicked(); });
    markLoaded();
}

void ExplanationWindow::loadLayout()
{
    ProportionalLayout::Design layoutDesign = shell_.windowDesign(design_.widthTwips, design_.heightTwips, true);
    for (const QLabel* label : paragraphs_)
        layoutDesign.sizedByWindow << label->objectName();
    layout_.load(layoutDesign, design_.places);
    fitParagraphs();
    if (shell_.preferences.RunMaximizedSetting == QLatin1String("True")) {
        showMaximized();
        shell_.layout.LoadingForm = false;
    }
}

void ExplanationWindow::fitParagraphs()
{
    if (paragraphs_.isEmpty()) {
        stack();
        return;
    }
    // Read after the layout has set the fonts, so this is the size the paragraphs have when there
    // is room enough.
    const double own = paragraphs_.first()->font().pointSizeF();
    const double fitted = LargestFittingPointSize(own, [this](double pointSize) { return stackFitsAt(pointSize); });
    // Each trial changes the labels themselves, so a size other than the starting one is applied
    // again after the search.
    if (fitted != own)
        stackFitsAt(fitted);
}

// The order matters: the height depends on the new font, and stack needs the new heights to place
// the controls. Widths stay as they are.
bool ExplanationWindow::stackFitsAt(double pointSize)
{
    for (QLabel* label : paragraphs_) {
        QFont font = label->font();
        font.setPointSizeF(pointSize);
        label->setFont(font);
        label->resize(label->width(), label->heightForWidth(label->width()));
    }
    stack();
    int foot = 0;
    for (const QWidget* control : paragraphs_)
        foot = std::max(foot, control->geometry().bottom());
    // isHidden is true only for a button hidden on purpose. isVisible would be false for all of
    // them until the window is shown, and the buttons would then be left out while loading.
    for (const QWidget* control : buttons_)
        if (!control->isHidden())
            foot = std::max(foot, control->geometry().bottom());
    // bottom() is the last row a control covers, so in an area 400 high a foot at 399 fits and one
    // at 400 does not.
    return foot < centralWidget()->height();
}

// The window stays on the screen while its paragraphs move; it is painted
// once they stand in their new places, after this handler. Hidden, it
// would lose to the window manager the normal size a maximized window is
// restored to.
void ExplanationWindow::onResized()
{
    if (layout_.resizeSuppressed())
        return;
    // The layout goes first, so that fitting starts from its font again and text made smaller
    // earlier can grow back in a larger window.
    layout_.resize(QStringLiteral("Arial"));
    fitParagraphs();
}

bool ExplanationWindow::eventFilter(QObject* watched, QEvent* event)
{
    // The central area is watched because its height is the limit in stackFitsAt, and it can
    // change while the window's size does not, as when printing hides the menu bar.
    if (event->type() == QEvent::Resize && watched == centralWidget())
        onResized();
    return QMainWindow::eventFilter(watched, event);
}

void ExplanationWindow::onPrintTriggered()
{
    const auto showAgain = [this] {
        menuBar()->show();
        for (QPushButton* button : buttons_)
            button->show();
    };
    // The buttons are hidden before the picture is taken, and showAgain brings them back once the
    // job is closed. RunPrintCommand gets showAgain a second time as a separate step.
    RunPrintCommand(shell_.helperWindow()->printerDialog, design_.printDialogTitle,
                    shell_.profile.programName,
                    {[this, showAgain] {
                         menuBar()->hide();
                         for (QPushButton* button : buttons_)
                             button->hide();
                         const QImage picture = centralWidget()->grab().toImage();
                         printer().PaintPicture(picture);
                         printer().EndDoc();
                         showAgain();
                     },
                     showAgain});
}

void ExplanationWindow::onCopyTriggered()
{
    // The text is put together only when CopyTextToClipboard calls the function.
    CopyTextToClipboard(this, [this] { return clipText(); });
}
