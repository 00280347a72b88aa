#pragma once
// The title editor: a small modal window in which the user edits one title
// of a chart, its text and, where the chart letters its titles in a font of
// their own, the font (face, size, bold, italic). Any window with a chart
// uses it the same way: it fills a TitleHandOver with the title, calls
// EditTitle, and applies what the hand-over holds afterwards. OK leaves the
// edited text and font there; Cancel and the close box leave the hand-over
// exactly as the caller filled it. The editor never touches the caller's
// controls.

#include "common/shell/layout.h"
#include "common/shell/programwindow.h"

class QAction;
class QFont;
class QLabel;
class QLineEdit;
class QPushButton;
class Shell;

struct TitleHandOver {
    QString TitleEditorTarget;  // "Graph Title", "Bottom Title" or "Y-Axis Title"
    QString TitleText;
    QString TitleFontName;
    double TitleFontSize = 0;   // points
    bool TitleFontBold = false;
    bool TitleFontItalic = false;
};

// Text and font, or the text alone for a control whose titles are plain
// strings (the font button is then disabled).
enum class TitleEditing { TextAndFont, TextOnly };

class TitleEditorDialog : public ProgramWindow {
    Q_OBJECT
public:
    TitleEditorDialog(Shell& shell, TitleHandOver& title, TitleEditing editing);

    // Controls, in the order of the designed positions.
    QLabel* currentTitleLabel;
    QLineEdit* titleBox;
    QPushButton* OKButton;
    QPushButton* ChangeButton;
    QPushButton* CancelButton;

    const ProportionalLayout& layout() const { return layout_; }

    void onLoad();
    void onResized();
    void onOkClicked();
    void onCancelClicked();
    void onChangeFontClicked();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void createControls();
    void connectEvents();

    Shell& shell_;
    TitleHandOver& title_;
    const TitleHandOver callerTitle_;
    const TitleEditing editing_;
    ProportionalLayout layout_;
};

// Shows the title editor modally and returns once it has closed; `title`
// then holds the result.
void EditTitle(Shell& shell, TitleHandOver& title, TitleEditing editing);

// What the windows that hand a title over do around the editor.

// The hand-over's font from the font a title is lettered in.
void ReadTitleFont(const QFont& font, TitleHandOver& title);
// A title that has no text yet starts in `fontName` at `size`, bold.
void StartNewTitle(TitleHandOver& title, const QString& fontName, double size);
// The font the hand-over holds, bold and italic each as chosen.
QFont TitleFont(const TitleHandOver& title);
// A title item reads "Edit ..." while its title is shown and "Add ..."
// while it is not.
void CaptionTitleItem(QAction* item, bool shown);
