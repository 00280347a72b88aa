/*
 * Sizes a window from a design in twips to suit the screen, then keeps its controls and fonts in
 * proportion as the window changes size. load() runs LayoutForm() first, because that sets the
 * units per pixel the later arithmetic divides by, and then turns each designed place into
 * fractions of the inner area. Later placements start from those fractions and from the loaded
 * font sizes, not from the current geometry, so rounding and fitting do not pile up over resizes.
 * The ratios, the layout scale and the loading flags live in the caller's LayoutGlobals and are
 * shared through it.
 */
#include "common/shell/layout.h"

#include <QGroupBox>
#include <QLabel>
#include <QGuiApplication>
#include <QMainWindow>

#include "common/shell/framefit.h"
#include "common/shell/labelfit.h"
#include "platform/fontconfiguration.h"

#include <QCoreApplication>
#include <QWidget>

#include <algorithm>
#include <cmath>

// An 800 pixel wide screen gives 0.75, a 1024 pixel one 0.96.
float LayoutScaleFor(int screenWidthPixels)
{
    const float s = float(screenWidthPixels) / 800.0f;
    return s * 0.75f;
}

QString InterfaceFontFor(int screenWidthPixels)
{
    const float s = float(screenWidthPixels) / 800.0f;
    // The band covers widths of about 760 to 840 pixels: 800 falls inside it, 640 (0.8) and 1024
    // (1.28) outside.
    return (s >= 0.95f && s <= 1.05f) ? QStringLiteral("MS Sans Serif") : QStringLiteral("Arial");
}

double ControlFontSize(const LayoutGlobals& globals)
{
    const double scale = globals.LayoutScale;
    return scale * globals.UIFontSize;
}

void UseBoldControlFont(QWidget* window, const LayoutGlobals& globals)
{
    WaitForFontConfiguration();
    QFont font = window->font();
    font.setFamily(globals.UIFontName);
    font.setPointSizeF(ControlFontSize(globals));
    font.setBold(true);
    window->setFont(font);
}

// The application font is saved in the initializer list, before the body replaces it, so that the
// destructor can put it back.
ControlFontScope::ControlFontScope(QMainWindow* window, const LayoutGlobals& globals)
    : window_(window), applicationFont_(QGuiApplication::font())
{
    UseBoldControlFont(window, globals);
    QGuiApplication::setFont(window->font());
}

ControlFontScope::~ControlFontScope()
{
    // An explicitly set font is the control's own in Qt, so the size LayoutForm() later gives the
    // window's font does not reach these controls by inheritance. The central widget must be in
    // place by now.
    for (QWidget* control : window_->centralWidget()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        control->setFont(window_->font());
    QGuiApplication::setFont(applicationFont_);
}

ProportionalLayout::ProportionalLayout(LayoutGlobals& globals, QWidget* window, QWidget* inner,
                                       QWidget* menuBar)
    : globals_(globals), window_(window), inner_(inner), menuBar_(menuBar)
{
}

void ProportionalLayout::LayoutForm(const Design& design)
{
    const ScreenMetrics& screen = globals_.screen;
    const float s = globals_.LayoutScale;
    double height = design.heightTwips;
    double width = design.widthTwips;
    // With a scale from LayoutScaleFor() this is a screen narrower than about 747 pixels. The
    // window then stops shrinking with the scale: at 640 pixels the scale is 0.6, but the window
    // keeps 0.75 of its height and 0.65 of its width.
    if (s < 0.7f) {
        height *= 0.75;
        width *= 0.65;
    } else {
        height *= s;
        width *= s;
    }
    window_->resize(int(std::lround(width / screen.twipsPerPixelX)),
                    int(std::lround(height / screen.twipsPerPixelY)));
    // Read back because the window takes whole pixels and respects its size limits; the design
    // units must match the size it really got.
    width = window_->width() * screen.twipsPerPixelX;
    height = window_->height() * screen.twipsPerPixelY;

    const double left = screen.workAreaWidthPixels * screen.twipsPerPixelX / 2 - width / 2;
    // A window that is not centred has a third of the spare screen height above it: 600 pixels
    // high on a 900 pixel screen, it starts at 100.
    const double top = design.centred
                           ? screen.workAreaHeightPixels * screen.twipsPerPixelY / 2 - height / 2
                           : (screen.heightPixels * screen.twipsPerPixelY - height) / 3;
    window_->move(int(std::lround(left / screen.twipsPerPixelX)),
                  int(std::lround(top / screen.twipsPerPixelY)));

    QFont font = window_->font();
    font.setFamily(globals_.UIFontName);
    font.setPointSizeF(globals_.UIFontSize);
    window_->setFont(font);
    window_->setWindowIcon(design.icon);

    // The inner area measures the outer size: its units per pixel follow
    // from the inner area's size in pixels, which is the window's less the
    // menu bar.
    DesignWidth = width;
    DesignHeight = height;
    designedWidthTwips_ = design.widthTwips;
    designedHeightTwips_ = design.heightTwips;
    const int menuHeight = menuBar_ ? menuBar_->sizeHint().height() : 0;
    unitsPerPixelX_ = width / std::max(1, window_->width());
    // At 15 twips per pixel, a 600 pixel window with a 20 pixel menu bar spreads 9000 units over
    // 580 pixels, about 15.52 units each. The max() keeps the divisor above zero.
    unitsPerPixelY_ = height / std::max(1, window_->height() - menuHeight);
}

// About 1 for a window as loaded on an 800 pixel wide screen; loaded at a layout scale of 0.96 it
// gives 0.96 / 0.75 = 1.28.
DisplayScale ProportionalLayout::displayScale() const
{
    // The layout scale of the screen the windows are designed for.
    const double designedScale = LayoutScaleFor(800);
    if (designedWidthTwips_ <= 0 || designedHeightTwips_ <= 0)
        return {};
    return {innerScaleWidth() / (designedScale * designedWidthTwips_),
            innerScaleHeight() / (designedScale * designedHeightTwips_)};
}

double ProportionalLayout::innerScaleWidth() const
{
    return inner_->width() * unitsPerPixelX_;
}

double ProportionalLayout::innerScaleHeight() const
{
    return inner_->height() * unitsPerPixelY_;
}

// Both ratios are 1 while the inner area has its loaded size. Fonts follow the width more than the
// height: ratios of 2 and 1.5 give 0.7 * 2 + 0.3 * 1.5 = 1.85.
void ProportionalLayout::computeRatios()
{
    globals_.WidthRatio = innerScaleWidth() / DesignWidth;
    globals_.HeightRatio = innerScaleHeight() / DesignHeight;
    FontFactor = 0.7 * globals_.WidthRatio + 0.3 * globals_.HeightRatio;
}

void ProportionalLayout::applyFonts(const QString& fontName)
{
    for (const Control& control : controls_) {
        if (!control.takesFont)
            continue;
        // Starting from the control's own font keeps its weight and style. The size comes from the
        // loaded fontSize, so a label whose font FitLabelToText() reduced gets its full size back
        // before it is fitted again.
        QFont font = control.widget->font();
        font.setFamily(fontName);
        font.setPointSizeF(FontFactor * control.fontSize);
        control.widget->setFont(font);
    }
}

// The three passes must stay in this order: fitting a frame measures the free room up to its
// neighbours, so they must all be placed first, and a label's room depends on the frames' final
// sizes.
void ProportionalLayout::placeControls()
{
    for (const Control& control : controls_)
        placeAtFractions(control);
    for (const Control& control : controls_) {
        if (auto* frame = qobject_cast<QGroupBox*>(control.widget))
            fitIntoFrame(frame);
    }
    for (const Control& control : controls_) {
        auto* label = qobject_cast<QLabel*>(control.widget);
        if (!label || !control.fittedToPlace)
            continue;
        if (control.growsIntoRoomBelow)
            FitLabelToText(label, freeRoomBeside(label).bottom());
        else
            FitLabelToText(label);
    }
}

void ProportionalLayout::placeAtFractions(const Control& control)
{
    // The geometry set below replaces any grown size, so a growth left on record would be
    // subtracted from a frame that no longer has it.
    frameGrowth_.remove(control.widget);
    const double width = innerScaleWidth();
    const double height = innerScaleHeight();
    // The division cancels the factor in innerScaleWidth(): a fraction of 0.25 in an 800 pixel
    // inner area gives 200 pixels. The fraction is of the inner area even for a control in a
    // frame, whose position counts from that frame.
    const double left = width * control.leftFraction / unitsPerPixelX_;
    const double top = height * control.topFraction / unitsPerPixelY_;
    const double w = width * control.widthFraction / unitsPerPixelX_;
    const double h = height * control.heightFraction / unitsPerPixelY_;
    control.widget->setGeometry(int(std::lround(left)), int(std::lround(top)), int(std::lround(w)),
                                int(std::lround(h)));
}

void ProportionalLayout::setFrameCaption(QGroupBox* frame, const QString& caption)
{
    frame->setTitle(caption);
    placeControls();
}

// Controls are matched by object name; those not named keep their fractions, and a name that
// matches none is passed over.
void ProportionalLayout::setDesignedPlaces(std::span<const ControlPlace> places)
{
    for (const ControlPlace& place : places)
        for (Control& control : controls_)
            if (control.widget->objectName() == QLatin1String(place.name))
                setPlace(control, place);
    placeControls();
}

void ProportionalLayout::setPlace(Control& control, const ControlPlace& place) const
{
    // The inner area measures DesignWidth by DesignHeight units as loaded,
    // so a place's fractions are its units over those.
    const ScreenMetrics& screen = globals_.screen;
    const double scale = globals_.LayoutScale;
    // This is 1 across, but above 1 down when there is a menu bar, which keeps designed pixel
    // sizes: 1000 twips at scale 0.75 become about 776 units at 15.52 per pixel, still 50 pixels.
    const double unitsX = unitsPerPixelX_ / screen.twipsPerPixelX;
    const double unitsY = unitsPerPixelY_ / screen.twipsPerPixelY;
    control.top = place.top * unitsY * scale;
    control.height = place.height * unitsY * scale;
    control.left = place.left * unitsX * scale;
    control.width = place.width * unitsX * scale;
    control.topFraction = control.top / DesignHeight;
    control.leftFraction = control.left / DesignWidth;
    control.heightFraction = control.height / DesignHeight;
    control.widthFraction = control.width / DesignWidth;
}

void ProportionalLayout::fitIntoFrame(QGroupBox* frame)
{
    QList<QWidget*> inside;
    for (const Control& control : controls_)
        if (control.widget->parentWidget() == frame)
            inside << control.widget;
    // The free room is measured from the frame's own place, so an earlier growth has to come off
    // first.
    shrinkToFractions(frame);
    frameGrowth_.insert(frame, FitIntoFrame(frame, inside, freeRoomBeside(frame)));
}

// Without a recorded growth the size stays as it is, so calling this twice in a row is harmless.
void ProportionalLayout::shrinkToFractions(QGroupBox* frame)
{
    frame->resize(frame->size() - frameGrowth_.value(frame, QSize(0, 0)));
    frameGrowth_.remove(frame);
}

// Only the right and bottom edges are drawn in by neighbours; the left and top stay those of the
// parent's room. Siblings that already overlap the widget are ignored, since they leave no gap to
// measure.
QRect ProportionalLayout::freeRoomBeside(const QWidget* widget) const
{
    const QWidget* parent = widget->parentWidget();
    const auto* parentFrame = qobject_cast<const QGroupBox*>(parent);
    QRect free = parentFrame ? FrameRoom(parentFrame)
                             : parent->contentsRect().adjusted(0, 0, -kFrameClearance, -kFrameClearance);
    const QRect place = widget->geometry();
    for (const Control& control : controls_) {
        const QRect beside = control.widget->geometry();
        if (control.widget == widget || control.widget->parentWidget() != parent || beside.intersects(place))
            continue;
        // Only a neighbour sharing a pixel row with the widget limits the right edge, as only one
        // sharing a column limits the bottom below; one placed diagonally limits neither. QRect
        // edges are inclusive, hence the - 1.
        if (beside.left() > place.right() && beside.top() <= place.bottom() && beside.bottom() >= place.top())
            free.setRight(std::min(free.right(), beside.left() - 1 - kFrameClearance));
        if (beside.top() > place.bottom() && beside.left() <= place.right() && beside.right() >= place.left())
            free.setBottom(std::min(free.bottom(), beside.top() - 1 - kFrameClearance));
    }
    return free;
}

void ProportionalLayout::load(const Design& design, std::span<const ControlPlace> places)
{
    globals_.LoadingForm = true;
    globals_.FormSwitching = false;
    LayoutForm(design);

    // The inner area's size right after LayoutForm, before any event has
    // laid the window out: the window's size less the menu bar.
    inner_->resize(window_->width(), int(std::lround(DesignHeight / unitsPerPixelY_)));

    controls_.clear();
    for (const ControlPlace& place : places) {
        // Each place must name a widget under the window.
        auto* widget = window_->findChild<QWidget*>(QLatin1String(place.name));
        Q_ASSERT(widget);
        Control control;
        control.widget = widget;
        control.takesFont = !design.noFont.contains(QLatin1String(place.name));
        control.fittedToPlace = !design.sizedByWindow.contains(QLatin1String(place.name));
        control.growsIntoRoomBelow = design.growIntoRoomBelow.contains(QLatin1String(place.name));
        setPlace(control, place);
        control.fontSize = ControlFontSize(globals_);
        controls_.push_back(control);
    }

    computeRatios();
    applyFonts(globals_.UIFontName);
    const double width = innerScaleWidth();
    const double height = innerScaleHeight();
    // The inner size cancels out: HeightRatio * top / height equals top / DesignHeight, the same
    // fraction setPlace() found.
    for (Control& control : controls_) {
        control.topFraction = globals_.HeightRatio * control.top / height;
        control.leftFraction = globals_.WidthRatio * control.left / width;
        control.heightFraction = globals_.HeightRatio * control.height / height;
        control.widthFraction = globals_.WidthRatio * control.width / width;
    }
    placeControls();

    if (design.runMaximized == QLatin1String("True")) {
        window_->setWindowState(Qt::WindowMaximized);
        globals_.LoadingForm = false;
    } else {
        // LoadingForm stays set on this path, so resizeSuppressed() goes on returning true until
        // the flag is cleared.
        window_->setWindowState(Qt::WindowNoState);
    }
}

bool ProportionalLayout::resizeSuppressed() const
{
    return globals_.LoadingForm || globals_.FormSwitching || window_->isMinimized();
}

void ProportionalLayout::resize(const QString& fontName)
{
    window_->setUpdatesEnabled(false);  // no partly laid-out window on the screen
    computeRatios();
    // Fonts go before places, because labels are fitted to their text in the font they have at
    // that moment.
    applyFonts(fontName);
    placeControls();
    window_->setUpdatesEnabled(true);
}

// The inverse of placeAtFractions(): it makes the control's present geometry the place later
// resizes scale from. The inner area must not be empty, as its size is the divisor.
void ProportionalLayout::recordPlace(const QWidget* control)
{
    const double width = innerScaleWidth();
    const double height = innerScaleHeight();
    for (Control& c : controls_) {
        if (c.widget != control)
            continue;
        const QRect place = control->geometry();
        c.topFraction = place.y() * unitsPerPixelY_ / height;
        c.leftFraction = place.x() * unitsPerPixelX_ / width;
        c.heightFraction = place.height() * unitsPerPixelY_ / height;
        c.widthFraction = place.width() * unitsPerPixelX_ / width;
    }
}

void DisableFormWindow(QWidget* window)
{
    window->setEnabled(false);
}

void EnableFormWindow(QWidget* window)
{
    // Input queued while the window was disabled is delivered now, while Qt still discards it;
    // enabled first, the window would act on those clicks and keys.
    QCoreApplication::processEvents();
    window->setEnabled(true);
}
