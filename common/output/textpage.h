#pragma once
// The printed page as the listings drive it: a stream of text on lines, with
// blanks and character columns measured in characters of the page's font,
// italic and underline switched on and off between texts, and the line
// breaks and new pages left to the page.

#include <QString>

class TextPage {
public:
    virtual ~TextPage() = default;

    // The text continues the current line at the current position. A text
    // that would start past the right edge of the page, or put ink past it
    // from anywhere but the left edge, throws BasicError 6 (overflow); one
    // wider than the page at the left edge is broken onto further lines.
    virtual void write(const QString& text) = 0;
    // n blanks at the current position, in the current style; none when n
    // is 0 or less.
    void spaces(int n);
    // The position moves to character column n (1 is the left edge); when
    // the line is already past it, to column n of the next line.
    virtual void column(int n) = 0;
    // The next text starts at the left edge of the next line; a line that
    // would pass the bottom of the page starts a new page.
    virtual void endLine() = 0;
    // Whether the line about to begin goes to the top of a new page, so
    // that a listing can repeat its headings there. Never for the
    // listing's first line, nor on a page without a bottom.
    virtual bool lineStartsPage() const { return false; }
    // Whether the next n lines, from the line about to begin (or the
    // current one, once begun), fall on one page. Always on a page without
    // a bottom, and for more lines than a whole page holds.
    virtual bool linesFit(int /*n*/) const { return true; }
    virtual void setItalic(bool on) = 0;
    virtual void setUnderline(bool on) = 0;

    // The position on the line and the width of the printable area, in the
    // page's own unit.
    virtual double currentX() const = 0;
    virtual void setCurrentX(double x) = 0;
    virtual double pageWidth() const = 0;
    // The width of one character column, in the same unit.
    virtual double characterWidth() const = 0;

    // The finished pages go to the printer.
    virtual void endDocument() = 0;
    // A listing that failed: what was written is withdrawn where the printer
    // allows it, and the document is closed either way, so that it never
    // joins the next listing.
    virtual void abandon() = 0;
};

// Writes a listing on a page, one primitive at a time. A text that would
// cross the right edge of the page (the page's overflow) goes whole to the
// left edge of the next line, and the primitive is done again; every other
// failure goes on to the caller. The busy pointer returns to normal
// with any failure.
//
// A line of the listing wider than the page goes on from the left edge in
// its own column spacing: once a text has gone to the next line, a column
// that lies past the right edge is counted from where that text now
// starts, so that the columns after it follow it at the distances the
// listing gives them, and a wide table's row reads on as a row. Columns
// the page holds stay where the listing puts them.
class ListingWriter {
public:
    explicit ListingWriter(TextPage& page) : page_(page) {}

    void write(const QString& text);
    void spaces(int n);
    void column(int n);
    void endLine();
    void italic(bool on);
    void underline(bool on);
    // How many characters a line of the page holds, for a listing that
    // fits its columns to the page.
    int lineWidth() const;
    bool lineStartsPage() const { return page_.lineStartsPage(); }
    // Keeps the next n lines on one page: when the rest of this page has
    // not room for them, the listing goes on at the top of the next page,
    // so that a heading is never left at a page's foot without what it
    // heads.
    void keepLinesTogether(int n);

private:
    template <typename Step>
    void run(Step step);

    TextPage& page_;
    // How many columns the line's columns past the right edge move left:
    // the column of the last text that went on at the left edge, less one.
    int shift_ = 0;
};
