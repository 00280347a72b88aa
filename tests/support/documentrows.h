#pragma once
// Rows of text as a reader sees them in a written document: the table rows
// and paragraphs of a document's outline, or the lines of the office
// suite's PDF, each with its runs of blanks folded to one.

#include <QString>
#include <QStringList>

namespace readback {

// One text a row: a paragraph's text ("P:"), or each row of a table ("T:",
// rows separated by "/") with its cells separated by one blank.
inline QStringList rowTexts(const QStringList& outline)
{
    QStringList rows;
    for (const QString& line : outline) {
        if (line.startsWith(QLatin1String("T:"))) {
            for (const QString& row : line.mid(2).split(QLatin1Char('/')))
                rows << row.split(QLatin1Char('|')).join(QLatin1Char(' ')).simplified();
        } else {
            rows << line.mid(2).simplified();
        }
    }
    return rows;
}

// The lines of a converted document's text, blanks folded.
inline QStringList officeLines(const QString& text)
{
    QStringList lines;
    for (const QString& line : text.split(QLatin1Char('\n')))
        lines << line.simplified();
    return lines;
}

}  // namespace readback
