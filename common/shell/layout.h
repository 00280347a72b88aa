#pragma once
// Window layout and scaling. Every window is designed in twips for a screen
// 800 pixels wide. When it loads it is scaled to the actual screen and its
// controls are recorded as fractions of its inner area; whenever the user
// resizes it the controls keep those fractions and their fonts grow with the
// window, weighted 0.7 by its width and 0.3 by its height.
//
// Each window's inner area is measured in units of its own: right after
// loading, the inner area measures as many units across and down as the
// whole window measures in twips (menu bar included), so the controls' places
// are fractions of the window's outer size.

#include "common/shell/shellstate.h"
#include "platform/displayscale.h"

#include <QHash>
#include <QIcon>
#include <QList>
// The windows hand their menu bars to the layout as widgets.
#include <QMenuBar>
#include <QFont>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>

#include <span>

class QGroupBox;
class QLabel;
class QMainWindow;
class QWidget;

// A control's designed place and size in twips.
struct ControlPlace {
    const char* name;  // the control's object name
    int left;
    int top;
    int width;
    int height;
};

// 0.75 x (screen width / 800), in single precision.
float LayoutScaleFor(int screenWidthPixels);
// "MS Sans Serif" for screens 760 to 840 pixels wide, else "Arial".
QString InterfaceFontFor(int screenWidthPixels);
// The point size a loading window gives each of its controls before the
// resize steps scale it: LayoutScale times the interface font's size.
double ControlFontSize(const LayoutGlobals& globals);

// Gives a window, before its controls are made, the font they take: the
// interface font at the controls' size (ControlFontSize), bold. A text box
// lays out its text the moment it is made, so the system's font
// configuration, which the program began reading on start, is waited for
// first.
void UseBoldControlFont(QWidget* window, const LayoutGlobals& globals);

// Gives the window its bold control font (UseBoldControlFont) and, while it
// lives, makes that font the application's too, so that the controls made
// meanwhile lay out their texts only in the font they keep: a text box lays
// out its text in the application's font the moment it is made, before it
// takes its parent's. At its end the controls made in the window's inner
// area hold the font as their own, so that the window's font set by the load
// (LayoutForm) does not lay them out or measure them once more, in a font
// they never show, before the load's font steps give them theirs (controls
// that take no part in those steps, the up-down arrows, show no text). The
// application's own font is given back.
class ControlFontScope {
public:
    ControlFontScope(QMainWindow* window, const LayoutGlobals& globals);
    ~ControlFontScope();
    ControlFontScope(const ControlFontScope&) = delete;
    ControlFontScope& operator=(const ControlFontScope&) = delete;

private:
    QMainWindow* window_;
    QFont applicationFont_;
};

// The layout of one window for its lifetime.
class ProportionalLayout {
public:
    // `inner` is the widget the controls lie on: the window itself, or its
    // central widget below `menuBar`.
    ProportionalLayout(LayoutGlobals& globals, QWidget* window, QWidget* inner,
                       QWidget* menuBar = nullptr);

    struct Design {
        double widthTwips = 0;   // the window's designed outer size
        double heightTwips = 0;
        bool centred = false;    // vertical place: centred, or a third down
        QIcon icon;              // the icon every window takes
        QStringList noFont;      // controls that take no part in the font steps
        // Wrapped labels that the window itself makes as high as their
        // text and stacks, moving what stands under them: their fonts are
        // the window's to fit, not their designed heights'.
        QStringList sizedByWindow;
        // Wrapped labels that may grow down into the free room under their
        // place, to the control below short of the clearance a frame
        // keeps, where their text needs it at their own font
        // (FitLabelToText with a lowest bottom).
        QStringList growIntoRoomBelow;
        QString runMaximized;    // "True": the window loads maximized
    };

    // The load steps: LoadingForm on, LayoutForm (size, place, font, icon,
    // inner scale), then every control recorded at LayoutScale times its
    // designed place, its fractions computed and the control placed.
    void load(const Design& design, std::span<const ControlPlace> places);

    // Whether a resize must do nothing: while a window loads, while the
    // program switches windows, or while this one is minimized.
    bool resizeSuppressed() const;
    // The resize steps: ratios, fonts in `fontName`, controls placed at their
    // fractions of the inner area.
    void resize(const QString& fontName);
    // Gives `frame` the caption `caption` and lays the window's controls
    // out anew for its present size, as a resize to that size would: the
    // controls in the frame below its caption or its top line
    // (fitIntoFrame). The window shows the same whether the caption was set
    // at this size or the window was resized to it afterwards.
    void setFrameCaption(QGroupBox* frame, const QString& caption);
    // Gives the controls `places` name the designed places `places` in
    // place of those the load gave them, for a window that shows some
    // controls at other places in another state, and lays the window's
    // controls out anew for its present size; every later resize keeps
    // them there.
    void setDesignedPlaces(std::span<const ControlPlace> places);
    // Records `control`'s place as it now stands in place of its designed
    // one, for a window that fits a control to its contents as it loads.
    void recordPlace(const QWidget* control);
    // How many times larger than designed the window's inner area stands
    // now: against its size as loaded on a screen 800 pixels wide. A window
    // not loaded yet stands at its designed size.
    DisplayScale displayScale() const;

    // What the load recorded, for the window's particulars and for checks.
    struct Control {
        QWidget* widget = nullptr;
        bool takesFont = true;
        bool fittedToPlace = true;  // a label the layout fits to its place (FitLabelToText)
        bool growsIntoRoomBelow = false;  // a label fitted to its place and the free room below it
        double top = 0, height = 0, left = 0, width = 0;  // inner units
        double fontSize = 0;
        double topFraction = 0, leftFraction = 0, heightFraction = 0, widthFraction = 0;
    };
    const QList<Control>& controls() const { return controls_; }
    double DesignWidth = 0;
    double DesignHeight = 0;
    double FontFactor = 1;
    double innerScaleWidth() const;
    double innerScaleHeight() const;

private:
    void LayoutForm(const Design& design);
    void computeRatios();
    void applyFonts(const QString& fontName);
    // Places every control at its fractions of the inner area; the controls
    // of a frame then lie inside its border, clear of its caption and of its
    // lines, its options as high and as wide as their
    // captions need (fitIntoFrame), and every label holds its text whole,
    // clear of its frame's side borders (FitLabelToText), but those the
    // window sizes to their text itself. The frame's
    // caption grows with the font, which follows the window's width more
    // than its height.
    void placeControls();
    // Places the controls of `frame` inside its border (FitIntoFrame), the
    // frame grown, where they need it, into the room beside it.
    void fitIntoFrame(QGroupBox* frame);
    // The room `widget` (a frame, or a label that grows down) may grow
    // into, in its parent's coordinates: its parent's room for its
    // controls, short of the controls beside it on the right and below it
    // by the clearance a frame keeps.
    QRect freeRoomBeside(const QWidget* widget) const;
    // Gives a frame that grew to fit its controls its size at its fractions.
    void shrinkToFractions(QGroupBox* frame);
    // Places a control at its fractions of the inner area.
    void placeAtFractions(const Control& control);
    // `control`'s place in inner units, and its fractions of the inner area,
    // for the designed `place`.
    void setPlace(Control& control, const ControlPlace& place) const;

    LayoutGlobals& globals_;
    QWidget* window_;
    QWidget* inner_;
    QWidget* menuBar_;
    QList<Control> controls_;
    // How much each frame has grown past its place at its fractions.
    QHash<const QWidget*, QSize> frameGrowth_;
    double designedWidthTwips_ = 0;   // as the window's design gives them
    double designedHeightTwips_ = 0;
    double unitsPerPixelX_ = 15;
    double unitsPerPixelY_ = 15;
};

// Locks a window against all mouse and keyboard input during long work, and
// lets it accept input again once the events pending meanwhile are handled.
void DisableFormWindow(QWidget* window);
void EnableFormWindow(QWidget* window);
