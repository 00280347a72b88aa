#include "platform/word/wordmodel.h"

#include "platform/integertext.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace word {

namespace {
constexpr QChar kObjectCharacter(0xFFFC);
}

int Run::length() const
{
    return kind == Kind::Picture ? 1 : int(text.size());
}

QString Paragraph::text() const
{
    QString result;
    for (const Run& run : runs)
        result += run.kind == Run::Kind::Picture ? QString(kObjectCharacter) : run.text;
    return result;
}

int Paragraph::length() const
{
    int total = 0;
    for (const Run& run : runs)
        total += run.length();
    return total;
}

int Paragraph::splitRunsAt(int offset)
{
    int start = 0;
    for (int i = 0; i < runs.size(); ++i) {
        const int length = runs[i].length();
        if (offset <= start)
            return i;
        if (offset < start + length) {
            // Only text runs can be cut; a preserved element stays whole and
            // the cut falls after it.
            if (runs[i].kind != Run::Kind::Text)
                return i + 1;
            Run tail = runs[i];
            runs[i].text.truncate(offset - start);
            tail.text.remove(0, offset - start);
            runs[i].xml.clear();
            tail.xml.clear();
            runs.insert(i + 1, tail);
            return i + 1;
        }
        start += length;
    }
    return int(runs.size());
}

void Paragraph::insertText(int offset, const QString& text, const CharacterFormat& format)
{
    if (text.isEmpty())
        return;
    const int at = splitRunsAt(offset);
    // Typing next to a run of the same formatting extends it.
    if (at > 0 && runs[at - 1].kind == Run::Kind::Text && runs[at - 1].xml.isEmpty()
        && runs[at - 1].propertiesXml.isEmpty() && runs[at - 1].format == format) {
        runs[at - 1].text += text;
    } else {
        Run run;
        run.text = text;
        run.format = format;
        runs.insert(at, run);
    }
    markChanged();
}

void Paragraph::insertPicture(int offset, const InlinePicture& picture,
                              const CharacterFormat& format)
{
    Run run;
    run.kind = Run::Kind::Picture;
    run.picture = picture;
    run.format = format;
    runs.insert(splitRunsAt(offset), run);
    markChanged();
}

void Paragraph::remove(int from, int to)
{
    if (from >= to)
        return;
    const int first = splitRunsAt(from);
    const int end = splitRunsAt(to);
    runs.erase(runs.begin() + first, runs.begin() + end);
    markChanged();
}

Paragraph Paragraph::splitAt(int offset)
{
    const int at = splitRunsAt(offset);
    Paragraph tail;
    tail.alignment = alignment;
    tail.tabStops = tabStops;
    tail.markFormat = markFormat;
    tail.keepWithNext = keepWithNext;
    tail.keepLinesTogether = keepLinesTogether;
    tail.alignmentChanged = alignment != Alignment::Left;
    tail.tabsChanged = !tabStops.isEmpty();
    tail.runs = runs.mid(at);
    runs.erase(runs.begin() + at, runs.end());
    markChanged();
    return tail;
}

void Paragraph::append(Paragraph&& tail)
{
    runs.append(std::move(tail.runs));
    markChanged();
}

void Paragraph::setAlignment(Alignment value)
{
    if (value == alignment)
        return;
    alignment = value;
    alignmentChanged = true;
    markChanged();
}

void Paragraph::setKeepWithNext(bool on)
{
    if (on == keepWithNext)
        return;
    keepWithNext = on;
    keepChanged = true;
    markChanged();
}

void Paragraph::setKeepLinesTogether(bool on)
{
    if (on == keepLinesTogether)
        return;
    keepLinesTogether = on;
    keepLinesChanged = true;
    markChanged();
}

void Paragraph::setTabStop(const TabStop& stop)
{
    auto same = [&](const TabStop& t) { return t.position == stop.position; };
    tabStops.erase(std::remove_if(tabStops.begin(), tabStops.end(), same), tabStops.end());
    tabStops.append(stop);
    std::sort(tabStops.begin(), tabStops.end(),
              [](const TabStop& a, const TabStop& b) { return a.position < b.position; });
    tabsChanged = true;
    markChanged();
}

CharacterFormat Paragraph::formatAt(int offset) const
{
    int start = 0;
    const Run* before = nullptr;
    for (const Run& run : runs) {
        if (run.kind != Run::Kind::Preserved) {
            if (start < offset || !before)
                before = &run;
            if (start >= offset)
                break;
        }
        start += run.length();
    }
    return before ? before->format : markFormat;
}

int Table::columnCount() const
{
    int columns = 0;
    for (const TableRow& row : rows)
        columns = std::max(columns, int(row.cells.size()));
    return columns;
}

namespace {

// A number of a key, each ended by a blank; whole numbers (counts, sizes,
// alignments, positions in twips) as their shortest digits, which no
// other value writes.
void addNumber(QString& key, double value)
{
    if (value == std::trunc(value) && std::fabs(value) < 0x1p53)
        AppendInteger(key, std::int64_t(value));
    else
        key += QString::number(value, 'g', 17);
    key += QLatin1Char(' ');
}

void addText(QString& key, const QString& text)
{
    addNumber(key, double(text.size()));
    key += text;
}

// The key of a format, remembered for the format asked for last: the cells
// of a table mostly share one format.
const QString& formatKey(const CharacterFormat& f)
{
    static CharacterFormat last;
    static QString lastKey;
    static bool known = false;
    if (!known || !(f == last)) {
        last = f;
        lastKey.clear();
        addText(lastKey, f.fontName);
        for (double value : {f.size, double(f.bold), double(f.italic), double(f.underline)})
            addNumber(lastKey, value);
        known = true;
    }
    return lastKey;
}

// A key that only cells of the same content share (every text given with
// its length, so that no two contents run together into one key); empty
// for a cell that cannot be shared.
QString cellKey(const TableCell& cell)
{
    QString key;
    // Room for the key of a cell of one short text, made for every cell of
    // a table: one allocation in place of one at each doubling.
    key.reserve(160);
    for (const Paragraph& p : cell.paragraphs) {
        if (!p.xml.isEmpty() || !p.propertiesXml.isEmpty())
            return {};
        key += QLatin1Char('P');
        for (int value : {int(p.alignment), int(p.alignmentChanged), int(p.tabsChanged), int(p.keepWithNext),
                          int(p.keepLinesTogether),
                          int(p.tabStops.size())})
            addNumber(key, value);
        for (const TabStop& t : p.tabStops) {
            addNumber(key, t.position);
            addNumber(key, t.alignment);
        }
        key += formatKey(p.markFormat);
        for (const Run& r : p.runs) {
            if (r.kind != Run::Kind::Text || !r.xml.isEmpty() || !r.propertiesXml.isEmpty())
                return {};
            key += QLatin1Char('R');
            addNumber(key, int(r.formatChanged));
            addText(key, r.text);
            key += formatKey(r.format);
        }
    }
    return key;
}

}  // namespace

void Table::shareCell(int row, int column)
{
    if (row < 0 || row >= rows.size() || column < 0 || column >= rows[row].cells.size())
        return;
    const QString key = cellKey(std::as_const(rows[row].cells[column]));
    if (key.isEmpty())
        return;
    const auto shared = sharedCells.constFind(key);
    if (shared == sharedCells.constEnd())
        sharedCells.insert(key, rows[row].cells[column].paragraphs);
    else
        rows[row].cells[column].paragraphs = *shared;
}

QString Table::cellText(int row, int column) const
{
    QStringList parts;
    for (const Paragraph& p : cell(row, column).paragraphs)
        parts << p.text();
    return parts.join(QLatin1Char('\r'));
}

}  // namespace word
