/*
 * Asks the user through modal Qt dialogs over the active window and gives the answer back in the
 * program's own terms. Style and flag numbers are turned into Qt buttons, icons and modes on the
 * way in, and the pressed button into an answer number on the way out. ShowOpen and ShowSave share
 * runFileDialog, which uses qtFileFilter and AddFileDialogHelp. A cancelled input, file or font
 * dialog gives std::nullopt; MsgBox gives the answer of one of its buttons in every case.
 */
#include "platform/guiprompter.h"

#include "platform/fonts.h"
#include "platform/helpwindow.h"
#include "platform/printer.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFontDialog>
#include <QInputDialog>
#include <QLayout>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>

#include <algorithm>

#include <vector>

namespace {

struct ButtonChoice {
    QMessageBox::StandardButton button;
    int answer;
};

// The order of each list counts: MsgBox picks the default button by its index and answers a closed
// box with the last entry, so closing a Yes/No box answers No. No list is empty, as an unknown
// style gives OK alone, and MsgBox relies on that for front() and back().
std::vector<ButtonChoice> buttonsFor(int style)
{
    using namespace MsgBoxAnswer;
    switch (style & MsgBoxStyle::ButtonsMask) {
    case MsgBoxStyle::OKCancel: return {{QMessageBox::Ok, OK}, {QMessageBox::Cancel, Cancel}};
    case MsgBoxStyle::AbortRetryIgnore:
        return {{QMessageBox::Abort, Abort}, {QMessageBox::Retry, Retry}, {QMessageBox::Ignore, Ignore}};
    case MsgBoxStyle::YesNoCancel:
        return {{QMessageBox::Yes, Yes}, {QMessageBox::No, No}, {QMessageBox::Cancel, Cancel}};
    case MsgBoxStyle::YesNo: return {{QMessageBox::Yes, Yes}, {QMessageBox::No, No}};
    case MsgBoxStyle::RetryCancel: return {{QMessageBox::Retry, Retry}, {QMessageBox::Cancel, Cancel}};
    default: return {{QMessageBox::Ok, OK}};
    }
}

QMessageBox::Icon iconFor(int style)
{
    switch (style & MsgBoxStyle::IconMask) {
    case MsgBoxStyle::Critical: return QMessageBox::Critical;
    case MsgBoxStyle::Question: return QMessageBox::Question;
    case MsgBoxStyle::Exclamation: return QMessageBox::Warning;
    case MsgBoxStyle::Information: return QMessageBox::Information;
    default: return QMessageBox::NoIcon;
    }
}

// The least width of an input box under `title`: wide enough for a title
// bar to show the whole title, and not above the screen's width.
int widthForTitle(const QWidget& box, const QString& title)
{
    // Room for the title bar's icon and its close and other buttons.
    constexpr int kTitleBarControls = 160;
    // The font is the one Qt holds for subwindow title bars. A title 500 pixels wide asks for 660,
    // and on a screen 640 wide it gets 640.
    const int wanted = QFontMetrics(QApplication::font("QMdiSubWindowTitleBar")).horizontalAdvance(title.trimmed())
                       + kTitleBarControls;
    const QScreen* screen = box.screen();
    const int most = screen ? screen->availableGeometry().width() : wanted;
    return std::min(wanted, most);
}

}  // namespace

int GuiPrompter::MsgBox(const QString& prompt, int buttonsAndIcon, const QString& title)
{
    QMessageBox box(iconFor(buttonsAndIcon), title, prompt, QMessageBox::NoButton,
                    QApplication::activeWindow());
    const std::vector<ButtonChoice> choices = buttonsFor(buttonsAndIcon);
    for (const ButtonChoice& choice : choices)
        box.addButton(choice.button);
    size_t defaultIndex = 0;
    if (buttonsAndIcon & MsgBoxStyle::DefaultButton2)
        defaultIndex = 1;
    if (buttonsAndIcon & MsgBoxStyle::DefaultButton3)
        defaultIndex = 2;
    // A default past the last button, such as DefaultButton3 on a Yes/No box, is passed over and
    // Qt chooses.
    if (defaultIndex < choices.size())
        box.setDefaultButton(choices[defaultIndex].button);
    // The close box answers Cancel where there is one, else the only button.
    box.setEscapeButton(choices.size() == 1 ? choices.front().button
                                            : choices.back().button);
    box.exec();
    // If no listed button was clicked, the loop finds no match and the last answer stands.
    const auto pressed = box.standardButton(box.clickedButton());
    for (const ButtonChoice& choice : choices)
        if (choice.button == pressed)
            return choice.answer;
    return choices.back().answer;
}

// Some questions stand in the box's title, with only a word as its prompt:
// the box is made wide enough for its title bar to show the whole title
// beside the window manager's icon and buttons, within the screen's width.
std::optional<QString> GuiPrompter::InputBox(const QString& prompt, const QString& title,
                                             const QString& initial)
{
    QInputDialog box(QApplication::activeWindow());
    box.setWindowTitle(title);
    box.setLabelText(prompt);
    box.setTextValue(initial);
    // Text mode gives the box the QLineEdit looked for below.
    box.setInputMode(QInputDialog::TextInput);
    // The box's layout sets its least size from its controls: the entry
    // line is widened.
    if (auto* line = box.findChild<QLineEdit*>()) {
        // The line gets the box's width less the layout's side margins: 660 with margins of 9
        // makes 642.
        const QMargins margins = box.layout() ? box.layout()->contentsMargins() : QMargins();
        line->setMinimumWidth(widthForTitle(box, title) - margins.left() - margins.right());
    }
    // An empty text that was accepted comes back as an empty string, so the caller can tell it
    // from Cancel.
    if (box.exec() != QDialog::Accepted)
        return std::nullopt;
    return box.textValue();
}

// Pairs of description and patterns become Qt's form: "Data (*.dat;*.txt)|*.dat;*.txt|All
// files|*.*" gives "Data (*.dat *.txt);;All files (*)". A last description without patterns is
// dropped.
QString qtFileFilter(const QString& filter)
{
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList out;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QString patterns = parts[i + 1];
        patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
        // In Qt's matching "*.*" asks for a dot in the name, so files without an extension would
        // be left out.
        patterns.replace(QStringLiteral("*.*"), QStringLiteral("*"));
        QString description = parts[i];
        const qsizetype paren = description.indexOf(QLatin1Char('('));
        if (paren >= 0)
            description = description.left(paren).trimmed();
        out << QStringLiteral("%1 (%2)").arg(description, patterns);
    }
    return out.join(QStringLiteral(";;"));
}

void AddFileDialogHelp(QFileDialog& dialog, const FileDialogRequest& request)
{
    if (!(request.flags & FileDialogFlags::HelpButton) || request.helpFile.isEmpty())
        return;
    // A native dialog has no Qt button box, so findChild needs Qt's own dialog, chosen first.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    auto* buttons = dialog.findChild<QDialogButtonBox*>();
    if (!buttons)
        return;
    QPushButton* help = buttons->addButton(QDialogButtonBox::Help);
    // The request is copied into the handler, which therefore does not depend on the caller's
    // object; the dialog as context ends the connection with its own life.
    QObject::connect(help, &QPushButton::clicked, &dialog, [&dialog, request] {
        WinHelp(&dialog, request.helpFile, HelpCommand::HELP_CONTEXT, QString(), request.helpContext);
    });
}

namespace {

std::optional<QString> runFileDialog(const FileDialogRequest& request,
                                     QFileDialog::AcceptMode mode)
{
    QFileDialog dialog(QApplication::activeWindow(), request.title);
    dialog.setAcceptMode(mode);
    dialog.setFileMode(mode == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile
                                                       : QFileDialog::AnyFile);
    if (!request.filter.isEmpty())
        dialog.setNameFilter(qtFileFilter(request.filter));
    dialog.setDefaultSuffix(request.defaultExt);
    if (!request.directory.isEmpty())
        dialog.setDirectory(request.directory);
    // Set after the directory, in which a name without a path is then looked for.
    if (!request.fileName.isEmpty())
        dialog.selectFile(request.fileName);
    AddFileDialogHelp(dialog, request);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return dialog.selectedFiles().front();
}

}  // namespace

std::optional<QString> GuiPrompter::ShowOpen(const FileDialogRequest& request)
{
    return runFileDialog(request, QFileDialog::AcceptOpen);
}

std::optional<QString> GuiPrompter::ShowSave(const FileDialogRequest& request)
{
    return runFileDialog(request, QFileDialog::AcceptSave);
}

bool GuiPrompter::ShowPrinter(const PrinterDialogRequest& request)
{
    return printer().showDialog(QApplication::activeWindow(), request.title,
                                request.flags & PrinterDialogFlags::PrintSetup);
}

// The flags name the kinds of font offered; the dialog offers scalable
// fonts, which is what the programs ask for.
std::optional<ChosenFont> GuiPrompter::ShowFont(const FontDialogRequest& request)
{
    const QFont start = FontOf(request.name, request.size, request.bold, request.italic);
    bool ok = false;
    const QFont font = QFontDialog::getFont(&ok, start, QApplication::activeWindow(), request.title,
                                            QFontDialog::ScalableFonts);
    // A cancelled dialog returns the starting font, so only ok tells the two cases apart.
    if (!ok)
        return std::nullopt;
    return ChosenFont{font.family(), font.pointSizeF(), font.bold(), font.italic()};
}
