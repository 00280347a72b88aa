#include "common/output/textpage.h"

#include "platform/basicerror.h"
#include "platform/busypointer.h"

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

void ListingWriter::column(int n)
{
    run([&] { page_.column(n); });
}

void ListingWriter::endLine()
{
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
