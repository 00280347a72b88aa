/*
 * Shows a small application-modal window about the program, with its texts taken from the shell's
 * profile. ShowAboutBox looks for a loaded window and makes one only when there is none. The
 * constructor must create the controls before onLoad hands their designed places to the layout,
 * which from then on follows each resize.
 */
#include "common/shell/aboutbox.h"

#include "common/shell/formevents.h"
#include "common/shell/shell.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

namespace {

// Designed positions in twips.
constexpr ControlPlace kAboutBoxPlaces[] = {
    // name        left   top  width  height
    {"iconImage",      240,  375,   750,   690},
    {"programNameLabel",     1320,  375,  4695,   300},
    {"suiteNameLabel",     1320,  735,  4695,   300},
    {"builtWithLabel",     1320, 1095,  1455,   300},
    {"qtVersionLabel",     2820, 1095,  2895,   300},
    {"versionLabel",      120, 1575,  1695,   300},
    {"okButton",   5160, 1755,   732,   435},
    {"licenceTitleLabel",     1320, 1875,   855,   300},
    {"licenceLabel",     2220, 1875,  2775,   300},
};

// The places above lie within this size: the OK button ends at 5160 + 732 = 5892 across and 1755 +
// 435 = 2190 down.
constexpr double kAboutBoxDesignWidth = 6180;
constexpr double kAboutBoxLoadHeight = 2844;

QLabel* label(QWidget* parent, const char* name, const QString& text)
{
    return Named(new QLabel(text, parent), name);
}

}  // namespace

// MakeInnerArea runs in the initializer list, ahead of createControls, which takes centralWidget()
// as the parent of every control. The modality is set while the window is still hidden, since Qt
// does not apply a change to a visible one.
AboutBox::AboutBox(Shell& shell)
    : ProgramWindow(shell), shell_(shell), layout_(shell.layout, this, MakeInnerArea(this))
{
    setWindowFlag(Qt::Dialog);
    setWindowModality(Qt::ApplicationModal);
    setWindowTitle(shell.profile.aboutCaption);
    createControls();
    watchFormEvents(CloseBox::Unloads);
    connect(okButton, &QPushButton::clicked, this, &AboutBox::onOkClicked);
    markLoaded();
    onLoad();
}

// The object names repeat those in kAboutBoxPlaces, so a control renamed here must be renamed
// there too.
void AboutBox::createControls()
{
    QWidget* area = centralWidget();
    iconImage = label(area, "iconImage", {});
    iconImage->setFrameShape(QFrame::Box);
    // The picture is stretched to the label, whose size comes from the layout and not from the 64
    // pixels asked for.
    iconImage->setScaledContents(true);
    iconImage->setPixmap(shell_.icon().pixmap(64, 64));
    programNameLabel = label(area, "programNameLabel", shell_.profile.programName);
    suiteNameLabel = label(area, "suiteNameLabel", shell_.profile.suiteName);
    builtWithLabel = label(area, "builtWithLabel", QStringLiteral("Built with Qt"));
    // qVersion gives the version of the Qt library in use at run time, which can differ from the
    // one compiled against.
    qtVersionLabel = label(area, "qtVersionLabel", QStringLiteral("(Qt %1)").arg(QLatin1String(qVersion())));
    versionLabel = label(area, "versionLabel", shell_.profile.versionLabel);
    okButton = Named(new QPushButton(QStringLiteral("&OK"), area), "okButton");
    // Outside a QDialog this is off by default; with it, Enter presses the button while it has the
    // focus.
    okButton->setAutoDefault(true);
    licenceTitleLabel = label(area, "licenceTitleLabel", QStringLiteral("Licence:"));
    licenceLabel = label(area, "licenceLabel", QStringLiteral("GPL-3.0-or-later"));
}

void AboutBox::onLoad()
{
    const ProportionalLayout::Design design = shell_.windowDesign(kAboutBoxDesignWidth, kAboutBoxLoadHeight, false, {QStringLiteral("iconImage")});
    layout_.load(design, kAboutBoxPlaces);
}

void AboutBox::onResized()
{
    if (layout_.resizeSuppressed())
        return;
    layout_.resize(QStringLiteral("Arial"));
}

void AboutBox::onOkClicked()
{
    hide();
}

void AboutBox::resizeEvent(QResizeEvent* event)
{
    ProgramWindow::resizeEvent(event);
    onResized();
}

void ShowAboutBox(Shell& shell)
{
    AboutBox* about = shell.windows.find<AboutBox>();
    if (!about)
        about = new AboutBox(shell);
    // show returns at once, so the caller runs on while the box is open. Raising and activating
    // bring forward a box that was already visible.
    about->show();
    about->raise();
    about->activateWindow();
}
