/*
 * Lets the user edit a chart title through a hand-over struct that the caller fills and reads
 * back. EditTitle shows the dialog modally; onLoad copies the hand-over into the text box, which
 * then holds the working text and font. Nothing is written back until OK reads the box, while
 * Cancel and the close box restore the copy taken at construction. The free functions at the end
 * convert between the hand-over's font fields and a QFont, and prepare new titles and menu
 * captions for the calling windows.
 */
#include "common/plot/titleeditordialog.h"

#include "common/plot/modalwindow.h"
#include "common/shell/hiddenhelperwindow.h"
#include "common/shell/shell.h"
#include "platform/basicerror.h"
#include "platform/fonts.h"

#include <QAction>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>

namespace {

// The names repeat the object names set in createControls, and onLoad lists titleBox by the same
// string, so a rename has to be made in each place.
constexpr ControlPlace kTexteditorPlaces[] = {
    // name             left   top  width  height
    {"currentTitleLabel",             0,  600,  1332,   372},
    {"titleBox",           1320,  240,  3732,   972},
    {"OKButton",         360, 1440,  1092,   492},
    {"ChangeButton",    1800, 1440,  1572,   492},
    {"CancelButton",    3720, 1440,  1212,   492},
};

constexpr double kTexteditorDesignWidth = 5280;
constexpr double kTexteditorLoadHeight = 2316;

// Screen and printer fonts, what-you-see-is-what-you-get, scalable only.
constexpr int kFontDialogFlags = 163843;

}  // namespace

// The hand-over is held by reference, so it must outlive the dialog; callerTitle_ is a full copy
// of it, taken before anything can change. The controls are created before finishLoading is given
// connectEvents and onLoad, because both use the control pointers, which have no value until then.
TitleEditorDialog::TitleEditorDialog(Shell& shell, TitleHandOver& title, TitleEditing editing)
    : ProgramWindow(shell),
      shell_(shell),
      title_(title),
      callerTitle_(title),
      editing_(editing),
      layout_(shell.layout, this, MakeInnerArea(this), menuBar())
{
    setObjectName(QStringLiteral("TitleEditorDialog"));
    setWindowModality(Qt::ApplicationModal);
    createControls();
    finishLoading(&TitleEditorDialog::connectEvents, &TitleEditorDialog::onLoad, CloseBox::RunsCancel,
                  [this] { onCancelClicked(); });
}

void TitleEditorDialog::createControls()
{
    QWidget* area = centralWidget();
    currentTitleLabel = Named(new QLabel(QStringLiteral("Current Title:"), area), "currentTitleLabel");
    currentTitleLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    titleBox = Named(new QLineEdit(QStringLiteral("Text1"), area), "titleBox");
    OKButton = Named(new QPushButton(QStringLiteral("&OK"), area), "OKButton");
    ChangeButton = Named(new QPushButton(QStringLiteral("Change &Font"), area), "ChangeButton");
    CancelButton = Named(new QPushButton(QStringLiteral("&Cancel"), area), "CancelButton");
    for (QPushButton* b : {OKButton, ChangeButton, CancelButton}) {
        b->setAutoDefault(false);
        b->setDefault(false);
    }
}

void TitleEditorDialog::connectEvents()
{
    connect(OKButton, &QPushButton::clicked, this, &TitleEditorDialog::onOkClicked);
    connect(CancelButton, &QPushButton::clicked, this, &TitleEditorDialog::onCancelClicked);
    connect(ChangeButton, &QPushButton::clicked, this, &TitleEditorDialog::onChangeFontClicked);
}

// In the text-and-font mode the text box shows the title in its own font
// and keeps it through resizes, so that OK hands back the font the user
// chose rather than the layout's.
void TitleEditorDialog::onLoad()
{
    // In the text-only mode the list stays empty, and the box is lettered by the layout like the
    // other controls.
    QStringList noFont;
    if (editing_ == TitleEditing::TextAndFont)
        noFont << QStringLiteral("titleBox");
    layout_.load(shell_.windowDesign(kTexteditorDesignWidth, kTexteditorLoadHeight, false, noFont), kTexteditorPlaces);
    setWindowTitle(QStringLiteral("Edit ") + title_.TitleEditorTarget + QStringLiteral(":"));
    titleBox->setText(title_.TitleText);
    // Leaving here means the hand-over's font is not put on the box, so a caller with plain-string
    // titles need not fill the font fields.
    if (editing_ == TitleEditing::TextOnly) {
        ChangeButton->setEnabled(false);
        return;
    }
    titleBox->setFont(TitleFont(title_));
}

void TitleEditorDialog::onOkClicked()
{
    // Text and font both come from the box, in either mode; only in the text-and-font mode did the
    // box start from the hand-over's font.
    title_.TitleText = titleBox->text();
    ReadTitleFont(titleBox->font(), title_);
    shell_.windows.unload(this);
}

void TitleEditorDialog::onCancelClicked()
{
    // The whole struct is put back, target and font included, so the caller can apply the
    // hand-over without asking how the editor was closed.
    title_ = callerTitle_;
    shell_.windows.unload(this);
}

// The font dialog of the shared common dialog, starting from the text
// box's font. A cancelled dialog, or one that fails, leaves the box and the
// focus as they were; nothing is said.
void TitleEditorDialog::onChangeFontClicked()
{
    HiddenHelperWindow* dummy = shell_.helperWindow();
    if (!dummy)
        return;
    CommonDialog& dialog = dummy->printerDialog;
    const QFont current = titleBox->font();
    // The dialog object is shared, so each field is set anew and nothing remains from its last
    // use. CancelError makes a cancelled dialog raise a BasicError, which the catch below turns
    // into a plain return.
    dialog.CancelError = true;
    dialog.DialogTitle = QStringLiteral("Select Font:");
    dialog.Flags = kFontDialogFlags;
    dialog.FontName = current.family();
    dialog.FontSize = current.pointSizeF();
    dialog.FontBold = current.bold();
    dialog.FontItalic = current.italic();
    try {
        dialog.ShowFont();
    } catch (const BasicError&) {
        return;
    }
    // The choice is kept on the text box alone; it reaches the hand-over when OK is pressed.
    titleBox->setFont(FontOf(dialog.FontName, dialog.FontSize, dialog.FontBold, dialog.FontItalic));
    OKButton->setFocus();
}

void TitleEditorDialog::onResized()
{
    if (layout_.resizeSuppressed())
        return;
    layout_.resize(QStringLiteral("Arial"));
}

bool TitleEditorDialog::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Resize && watched == centralWidget())
        onResized();
    return QMainWindow::eventFilter(watched, event);
}

void EditTitle(Shell& shell, TitleHandOver& title, TitleEditing editing)
{
    ShowModally(new TitleEditorDialog(shell, title, editing));  // unloads itself when it closes
}

void ReadTitleFont(const QFont& font, TitleHandOver& title)
{
    title.TitleFontName = font.family();
    // pointSizeF keeps fractions such as 8.25, but Qt returns -1 for a font whose size was set in
    // pixels.
    title.TitleFontSize = font.pointSizeF();
    title.TitleFontBold = font.bold();
    title.TitleFontItalic = font.italic();
}

// Sets the font fields only; the target and the text stay as the caller has them.
void StartNewTitle(TitleHandOver& title, const QString& fontName, double size)
{
    title.TitleFontName = fontName;
    title.TitleFontSize = size;
    title.TitleFontBold = true;
    title.TitleFontItalic = false;
}

QFont TitleFont(const TitleHandOver& title)
{
    return FontOf(title.TitleFontName, title.TitleFontSize, title.TitleFontBold, title.TitleFontItalic);
}

void CaptionTitleItem(QAction* item, bool shown)
{
    // The first word is replaced, whatever it is: "Add Graph Title" loses "Add" and becomes "Edit
    // Graph Title". A caption without a space would lose all of its own text.
    item->setText((shown ? QStringLiteral("Edit ") : QStringLiteral("Add ")) + item->text().section(QLatin1Char(' '), 1));
}
