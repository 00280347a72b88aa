/*
 * Builds the application-modal window that shows the program's name, suite, version and licence,
 * and brings it up on request. The constructor creates the controls, attaches the event handling,
 * then hands the table of designed positions to the layout; later resizes go through that same
 * layout. ShowAboutBox looks for a window the shell still holds before it builds another.
 */
#include "common/shell/form5.h"

#include "common/shell/formevents.h"
#include "common/shell/shell.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

namespace {

// Designed positions in twips.
constexpr ControlPlace kForm5Places[] = {
    // name        left   top  width  height
    {"Image1",      240,  375,   750,   690},
    {"Label1",     1320,  375,  4695,   300},
    {"Label2",     1320,  735,  4695,   300},
    {"Label3",     1320, 1095,  1455,   300},
    {"Label4",     2820, 1095,  2895,   300},
    {"Label7",      120, 1575,  1695,   300},
    {"Command1",   5160, 1755,   732,   435},
    {"Label5",     1320, 1875,   855,   300},
    {"Label6",     2220, 1875,  2775,   300},
};

// In the table's units: the widest labels end at 1320 + 4695 = 6015, inside this width.
constexpr double kForm5DesignWidth = 6180;
constexpr double kForm5LoadHeight = 2844;

QLabel* label(QWidget* parent, const char* name, const QString& text)
{
    return Named(new QLabel(text, parent), name);
}

}  // namespace

// MakeInnerArea sets the central widget while layout_ is initialised, so createControls can
// already put its controls there. The controls must exist before the events are watched, because
// FormEvents filters only the children it finds when it is made.
Form5::Form5(Shell& shell)
    : ProgramWindow(shell), shell_(shell), layout_(shell.layout, this, MakeInnerArea(this))
{
    setWindowFlag(Qt::Dialog);
    setWindowModality(Qt::ApplicationModal);
    setWindowTitle(shell.profile.aboutCaption);
    createControls();
    watchFormEvents(CloseBox::Unloads);
    connect(Command1, &QPushButton::clicked, this, &Form5::Command1_Click);
    markLoaded();
    Form_Load();
}

void Form5::createControls()
{
    QWidget* area = centralWidget();
    Image1 = label(area, "Image1", {});
    Image1->setFrameShape(QFrame::Box);
    Image1->setScaledContents(true);
    Image1->setPixmap(shell_.icon().pixmap(64, 64));
    Label1 = label(area, "Label1", shell_.profile.programName);
    Label2 = label(area, "Label2", shell_.profile.suiteName);
    Label3 = label(area, "Label3", QStringLiteral("Built with Qt"));
    // qVersion() gives the Qt library running now, which can differ from the one compiled against.
    Label4 = label(area, "Label4", QStringLiteral("(Qt %1)").arg(QLatin1String(qVersion())));
    Label7 = label(area, "Label7", shell_.profile.versionLabel);
    Command1 = Named(new QPushButton(QStringLiteral("&OK"), area), "Command1");
    Command1->setAutoDefault(true);
    Label5 = label(area, "Label5", QStringLiteral("Licence:"));
    Label6 = label(area, "Label6", QStringLiteral("GPL-3.0-or-later"));
}

void Form5::Form_Load()
{
    const ProportionalLayout::Design design = shell_.windowDesign(kForm5DesignWidth, kForm5LoadHeight, false, {QStringLiteral("Image1")});
    layout_.load(design, kForm5Places);
}

void Form5::Form_Resize()
{
    if (layout_.resizeSuppressed())
        return;
    layout_.resize(QStringLiteral("Arial"));
}

void Form5::Command1_Click()
{
    // Hiding sends no close event, so the unloading tied to the close box does not run.
    hide();
}

void Form5::resizeEvent(QResizeEvent* event)
{
    ProgramWindow::resizeEvent(event);
    Form_Resize();
}

void ShowAboutBox(Shell& shell)
{
    Form5* about = shell.windows.find<Form5>();
    if (!about)
        about = new Form5(shell);
    // show() returns at once, modal or not, and does nothing for a window already visible; raising
    // and activating bring that one forward.
    about->show();
    about->raise();
    about->activateWindow();
}
