#pragma once
// A window of fixed explanatory prose: paragraphs in word-wrapping labels
// that take the height their text needs and stand one under the other,
// buttons below them, and the menus File (print the window's picture,
// exit), Edit (copy the text) and Help. A window names its paragraphs and
// buttons, stacks them and says what its copy puts on the clipboard;
// Return leaves it.

#include "common/shell/layout.h"
#include "common/shell/programwindow.h"

#include <QKeySequence>

#include <span>

class QAction;
class QLabel;
class QMenu;
class QPushButton;
class Shell;

// What differs between the explanation windows.
struct ExplanationDesign {
    const char* objectName;
    QString caption;
    std::span<const ControlPlace> places;
    double widthTwips = 0;
    double heightTwips = 0;
    QString printCaption;        // the File menu's print item
    QKeySequence printShortcut;
    QString exitCaption;
    QString copyCaption;         // the Edit menu's copy item
    QKeySequence copyShortcut;
    QString printDialogTitle;    // "Print Explanation"
};

class ExplanationWindow : public ProgramWindow {
    Q_OBJECT
public:
    QPushButton* ReturnButton;

    QMenu* FileItem;
    QAction* PrintItem;
    QAction* ExitItem;
    QMenu* EditItem;
    QAction* CopyItem;
    QMenu* Helpitem;
    QAction* Contentsitem;
    QAction* searchitem;
    QAction* Howtoitem;

    const ProportionalLayout& layout() const { return layout_; }

    void onResized();
    // Prints the window's picture without its buttons.
    void onPrintTriggered();
    void onCopyTriggered();
    virtual void onReturnClicked() = 0;

protected:
    ExplanationWindow(Shell& shell, const ExplanationDesign& design);

    // A paragraph label: wraps its words, its font and height set by
    // `fitParagraphs`.
    QLabel* makeParagraph(const char* name);
    // Once the controls exist: the events are watched and the window counts
    // as loaded.
    void startWatching();
    // The layout steps of the load, then the paragraphs fitted and stacked,
    // and the window maximized as the preference says.
    void loadLayout();
    // Every paragraph in one font, each as high as its text needs at its
    // width, stacked: the font the layout gives the window's controls
    // where the paragraphs and the buttons under them then stand within
    // the window, otherwise the largest font at which they do.
    void fitParagraphs();
    // Gives every paragraph `pointSize`, the height its text then needs,
    // and stacks them: whether they and the buttons stand within the
    // window.
    bool stackFitsAt(double pointSize);
    // Places the paragraphs and buttons one under the other.
    virtual void stack() = 0;
    // The text the copy command puts on the clipboard.
    virtual QString clipText() const = 0;
    bool eventFilter(QObject* watched, QEvent* event) override;

    Shell& shell_;
    QList<QLabel*> paragraphs_;
    QList<QPushButton*> buttons_;

private:
    ExplanationDesign design_;
    ProportionalLayout layout_;
};

// A paragraph's text as a label shows it: a lone carriage return, which
// the stored text keeps, breaks the line.
QString ShownParagraph(const QString& text);
