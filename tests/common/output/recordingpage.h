#pragma once
// A page for tests that keeps what a listing writes as lines of text, one
// character to a column, with the styles marked in the text: <i>...</i> for
// italics and <u>...</u> for underlining. A column move leaves plain blanks.
// Like a printer, it refuses a text that would start past its right edge
// or cross it from anywhere but the left edge.

#include "common/output/textpage.h"
#include "platform/basicerror.h"

#include <QList>
#include <QStringList>

class RecordingPage : public TextPage {
public:
    explicit RecordingPage(int widthInCharacters = 1000) : width_(widthInCharacters) {}

    void write(const QString& text) override
    {
        if (text.isEmpty())
            return;
        if (x_ > width_)
            throw BasicError(BasicError::Overflow);
        const bool inked = underline_ || !text.trimmed().isEmpty();
        if (inked && x_ > 0 && x_ + text.size() > width_)
            throw BasicError(BasicError::Overflow);
        for (QChar c : text) {
            if (inked && x_ == width_)
                endLine();
            put(c, (italic_ ? 1 : 0) | (underline_ ? 2 : 0));
        }
    }
    void column(int n) override
    {
        if (x_ > n - 1)
            endLine();
        while (x_ < n - 1)
            put(QLatin1Char(' '), 0);
    }
    void endLine() override
    {
        lines_ << Line{};
        x_ = 0;
    }
    void setItalic(bool on) override { italic_ = on; }
    void setUnderline(bool on) override { underline_ = on; }
    double currentX() const override { return x_; }
    void setCurrentX(double x) override { x_ = int(x); }
    double pageWidth() const override { return width_; }
    double characterWidth() const override { return 1.0; }
    void endDocument() override { ended_ = true; }
    void abandon() override {}

    bool ended() const { return ended_; }
    // The lines with their style marks; the open line at the end is left
    // out when nothing was written on it.
    QStringList marked() const
    {
        QStringList out;
        for (const Line& line : lines_)
            out << markedLine(line);
        if (!out.isEmpty() && lines_.last().text.isEmpty())
            out.removeLast();
        return out;
    }

private:
    struct Line {
        QString text;
        QList<int> styles;
    };

    void put(QChar c, int style)
    {
        Line& line = lines_.last();
        if (x_ < line.text.size()) {
            line.text[x_] = c;
            line.styles[x_] = style;
        } else {
            while (line.text.size() < x_) {
                line.text += QLatin1Char(' ');
                line.styles << 0;
            }
            line.text += c;
            line.styles << style;
        }
        ++x_;
    }

    static QString markedLine(const Line& line)
    {
        QString out;
        int style = 0;
        for (qsizetype i = 0; i <= line.text.size(); ++i) {
            const int next = i < line.text.size() ? line.styles[i] : 0;
            if ((style & 2) && !(next & 2))
                out += QStringLiteral("</u>");
            if ((style & 1) && !(next & 1))
                out += QStringLiteral("</i>");
            if (!(style & 1) && (next & 1))
                out += QStringLiteral("<i>");
            if (!(style & 2) && (next & 2))
                out += QStringLiteral("<u>");
            style = next;
            if (i < line.text.size())
                out += line.text[i];
        }
        return out;
    }

    QList<Line> lines_{Line{}};
    int width_;
    int x_ = 0;
    bool italic_ = false;
    bool underline_ = false;
    bool ended_ = false;
};
