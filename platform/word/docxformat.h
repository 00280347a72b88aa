#pragma once
// Reading and writing the main text of a .docx package (word/document.xml)
// to and from the document model.

#include "platform/word/worddocument.h"

#include <QStringList>

namespace word {

// The package of a new document: content types, relationships, a small
// style sheet and an empty body on a US Letter page with one-inch margins.
Document::Source newDocumentSource();

// Fills `document` from its package: blocks, page set-up and default font.
// Throws BasicError WordError::NotDocx when the package has no readable main
// text, saying why ("its main text cannot be read (...)") without the file's
// name.
void readMainText(Document& document);

// The size in points of a font size written in half points ("w:sz"), held
// to the word processor's 1 to 1638 points; 0 (the style's size) for text
// that is no positive number.
double fontSizeOfHalfPoints(QStringView halfPoints);

// The font and size of plain text in the document's style sheet, and the
// bytes of each picture of the text; part of reading the main text.
void readDefaultFont(Document& document);
void readPictureData(Document& document);

// The package with the main text written from the blocks, pictures added
// as media parts and every relationship and content type in place. The
// relationship ids given to new pictures are returned in `pictureIds`, in
// reading order, so the caller can record them once the package is safely
// on disk. The main text is a part made in pieces from the blocks as the
// package is zipped, which reports its progress (WorkProgress) and can be
// given up there; the document must not change until the package is
// zipped. `largestDrawing`, when given, takes the largest drawing id the
// text holds once written.
DocxPackage writePackage(const Document& document, QStringList& pictureIds, int* largestDrawing = nullptr);

// The text of `text` for an XML element: markup characters escaped and the
// characters XML cannot carry left out.
QString escapeXmlText(const QString& text);

}  // namespace word
