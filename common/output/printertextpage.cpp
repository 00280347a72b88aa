#include "common/output/printertextpage.h"

#include "platform/basicerror.h"
#include "platform/printer.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPagedPaintDevice>

namespace {

constexpr double kTwipsPerInch = 1440.0;
constexpr double kTwipsPerPoint = 20.0;
// Column positions are sums of character widths; a position within a
// fraction of a twip of the column counts as at the column.
constexpr double kColumnTolerance = 0.5;

}  // namespace

PrinterTextPage::PrinterTextPage(PrinterDevice& device) : device_(device) {}

PrinterTextPage::~PrinterTextPage()
{
    if (painter_ && painter_->isActive())
        painter_->end();
}

QFont PrinterTextPage::font() const
{
    QFont f(QStringLiteral("Courier New"));
    f.setStyleHint(QFont::TypeWriter);
    f.setFixedPitch(true);
    f.setPointSizeF(device_.FontSize);
    f.setItalic(italic_);
    return f;
}

double PrinterTextPage::toTwips(double devicePixels) const
{
    return devicePixels * kTwipsPerInch / device_.resolution();
}

double PrinterTextPage::toDevice(double twips) const
{
    return twips * device_.resolution() / kTwipsPerInch;
}

double PrinterTextPage::pageWidth() const
{
    return device_.paintDevice().pageLayout().paintRect(QPageLayout::Point).width() * kTwipsPerPoint;
}

double PrinterTextPage::pageHeight() const
{
    return device_.paintDevice().pageLayout().paintRect(QPageLayout::Point).height() * kTwipsPerPoint;
}

// Made again only when the style, the printer's font size or its resolution
// changes: a wide listing measures tens of thousands of texts.
const QFontMetricsF& PrinterTextPage::metrics() const
{
    const QFont f = font();
    if (!metrics_ || f != metricsFont_ || device_.resolution() != metricsResolution_) {
        metrics_ = std::make_unique<QFontMetricsF>(f, &device_.paintDevice());
        metricsFont_ = f;
        metricsResolution_ = device_.resolution();
    }
    return *metrics_;
}

double PrinterTextPage::characterWidth() const
{
    return toTwips(metrics().horizontalAdvance(QLatin1Char('0')));
}

double PrinterTextPage::lineHeight() const
{
    return toTwips(metrics().height());
}

void PrinterTextPage::beginDocument()
{
    if (!device_.isValid())
        throw BasicError(BasicError::DeviceUnavailable);
    auto painter = std::make_unique<QPainter>();
    if (!device_.begin(*painter))
        throw BasicError(BasicError::PrinterError);
    painter_ = std::move(painter);
}

// The first text of a line settles its page: a line that would pass the
// bottom of the page goes to the top of a new one.
void PrinterTextPage::placeLine()
{
    if (!painter_)
        beginDocument();
    if (linePlaced_)
        return;
    if (lineStartsPage()) {
        if (!device_.paintDevice().newPage())
            throw BasicError(BasicError::PrinterError);
        y_ = 0.0;
    }
    linePlaced_ = true;
}

// Blanks leave no ink: without underlining they may run past the edge, and
// the text after them starts on the next line. Any other text that would
// cross the edge is refused unless it starts at the left edge, where one
// wider than the page is broken at the edge onto lines of its own.
void PrinterTextPage::write(const QString& text)
{
    if (text.isEmpty())
        return;
    if (x_ > pageWidth() + kColumnTolerance)
        throw BasicError(BasicError::Overflow);
    const bool inked = underline_ || !text.trimmed().isEmpty();
    const double width = toTwips(metrics().horizontalAdvance(text));
    if (inked && x_ > kColumnTolerance && x_ + width > pageWidth() + kColumnTolerance)
        throw BasicError(BasicError::Overflow);
    QString rest = text;
    for (;;) {
        qsizetype fits = rest.size();
        while (inked && fits > 1
               && x_ + toTwips(metrics().horizontalAdvance(rest.left(fits))) > pageWidth() + kColumnTolerance)
            --fits;
        placeLine();
        draw(rest.left(fits));
        rest = rest.mid(fits);
        if (rest.isEmpty())
            return;
        endLine();
    }
}

void PrinterTextPage::draw(const QString& text)
{
    const double ascent = metrics().ascent();
    painter_->setFont(metricsFont_);
    painter_->setPen(Qt::black);
    painter_->drawText(QPointF(toDevice(x_), toDevice(y_) + ascent), text);
    const double end = x_ + toTwips(metrics().horizontalAdvance(text));
    if (underline_)
        drawUnderline(x_, end);
    x_ = end;
}

// Drawn as a line of its own so that underlined blanks show it as well.
void PrinterTextPage::drawUnderline(double fromTwips, double toTwips)
{
    const double y = toDevice(y_) + metrics().ascent() + metrics().underlinePos();
    QPen pen(Qt::black);
    pen.setWidthF(std::max(1.0, metrics().lineWidth()));
    painter_->setPen(pen);
    painter_->drawLine(QPointF(toDevice(fromTwips), y), QPointF(toDevice(toTwips), y));
}

void PrinterTextPage::column(int n)
{
    const double target = std::max(0, n - 1) * characterWidth();
    if (x_ > target + kColumnTolerance)
        endLine();
    x_ = target;
}

void PrinterTextPage::endLine()
{
    y_ += lineHeight();
    x_ = 0.0;
    linePlaced_ = false;
}

bool PrinterTextPage::lineStartsPage() const
{
    return !linePlaced_ && y_ > 0.0 && y_ + lineHeight() > pageHeight();
}

bool PrinterTextPage::linesFit(int n) const
{
    const double height = n * lineHeight();
    if (height > pageHeight())
        return true;
    const double top = lineStartsPage() ? 0.0 : y_;
    return top + height <= pageHeight();
}

void PrinterTextPage::setItalic(bool on)
{
    italic_ = on;
}

void PrinterTextPage::setUnderline(bool on)
{
    underline_ = on;
}

void PrinterTextPage::endDocument()
{
    const std::unique_ptr<QPainter> painter = std::move(painter_);
    x_ = 0.0;
    y_ = 0.0;
    linePlaced_ = false;
    if (painter)
        device_.end(*painter);
}

// A PDF's pages are dropped before they reach the file, as a printer's
// queue drops an unfinished document: no part of the listing is left.
void PrinterTextPage::abandon()
{
    if (painter_)
        device_.abort();
    endDocument();
}
