#include "common/output/textpage.h"

#include "platform/basicerror.h"
#include "platform/busypointer.h"

#include <cmath>

void TextPage::spaces(int n)
{
    if (n > 0)
        write(QString(n, QLatin1Char(' ')));
}

template <typename Step>
void ListingWriter::run(Step step)
{
    for (;;) {
        try {
            step();
            return;
        } catch (const BasicError& error) {
            busyPointer().showDefault();
            if (error.number() != BasicError::Overflow || page_.currentX() <= 0.0)
                throw;
            shift_ += int(std::lround(page_.currentX() / page_.characterWidth()));
            page_.endLine();
            page_.setCurrentX(0.0);
        }
    }
}

void ListingWriter::write(const QString& text)
{
    run([&] { page_.write(text); });
}

void ListingWriter::spaces(int n)
{
    run([&] { page_.spaces(n); });
}

// A column past the right edge, once the line has gone on at the left
// edge, moves left with the text that went there; a column the line has
// already passed there is taken on the next line, as any passed column is.
void ListingWriter::column(int n)
{
    int at = n;
    if (shift_ > 0 && n - 1 > lineWidth()) {
        at = n - shift_;
        if (at < 1) {
            endLine();
            at = n;
        }
    }
    run([&] { page_.column(at); });
}

void ListingWriter::endLine()
{
    shift_ = 0;
    run([&] { page_.endLine(); });
}

void ListingWriter::italic(bool on)
{
    run([&] { page_.setItalic(on); });
}

void ListingWriter::underline(bool on)
{
    run([&] { page_.setUnderline(on); });
}

void ListingWriter::keepLinesTogether(int n)
{
    if (page_.linesFit(n))
        return;
    // Lines left empty up to the page's foot; the next text starts the
    // next page.
    while (!page_.lineStartsPage())
        endLine();
}

int ListingWriter::lineWidth() const
{
    return int(std::floor(page_.pageWidth() / page_.characterWidth() + 1e-9));
}
