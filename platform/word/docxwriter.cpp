// Writing the model back into a package: the main text, new pictures as
// media parts, and the relationships and content types that go with them.

#include "platform/word/docxformat.h"
#include "platform/word/docxxml.h"
#include "platform/workprogress.h"

#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>
#include <vector>

namespace word {

namespace {

const QString kRelationshipBase =
    QStringLiteral("http://schemas.openxmlformats.org/officeDocument/2006/relationships/");
// Put on the main part at each write by completeContentTypes, replacing the type the package
// listed for it, so a main part read under another type also goes out as a plain document.
const QString kMainType = QStringLiteral(
    "application/vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml");

// The style sheet of a new package. Sizes are in half-points and twips: w:sz 20 is 10 point type,
// and the cell margins of 108 twips are 0.075 inch left and right.
const char* const kNewStyles =
    R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"
    R"(<w:styles xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main">)"
    R"(<w:docDefaults><w:rPrDefault><w:rPr>)"
    R"(<w:rFonts w:ascii="Times New Roman" w:hAnsi="Times New Roman" w:cs="Times New Roman"/>)"
    R"(<w:sz w:val="20"/><w:szCs w:val="20"/><w:lang w:val="en-US"/>)"
    R"(</w:rPr></w:rPrDefault><w:pPrDefault/></w:docDefaults>)"
    R"(<w:style w:type="paragraph" w:default="1" w:styleId="Normal"><w:name w:val="Normal"/><w:qFormat/></w:style>)"
    R"(<w:style w:type="character" w:default="1" w:styleId="DefaultParagraphFont">)"
    R"(<w:name w:val="Default Paragraph Font"/><w:uiPriority w:val="1"/><w:semiHidden/></w:style>)"
    R"(<w:style w:type="table" w:default="1" w:styleId="TableNormal"><w:name w:val="Normal Table"/>)"
    R"(<w:semiHidden/><w:tblPr><w:tblInd w:w="0" w:type="dxa"/><w:tblCellMar>)"
    R"(<w:top w:w="0" w:type="dxa"/><w:left w:w="108" w:type="dxa"/>)"
    R"(<w:bottom w:w="0" w:type="dxa"/><w:right w:w="108" w:type="dxa"/>)"
    R"(</w:tblCellMar></w:tblPr></w:style></w:styles>)";

// Leaves w:body and w:document open; the tailXml set in newDocumentSource closes them after the
// blocks and the section.
const char* const kNewHead =
    R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"
    R"(<w:document xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main")"
    R"( xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships")"
    R"( xmlns:wp="http://schemas.openxmlformats.org/drawingml/2006/wordprocessingDrawing")"
    R"( xmlns:a="http://schemas.openxmlformats.org/drawingml/2006/main")"
    R"( xmlns:pic="http://schemas.openxmlformats.org/drawingml/2006/picture"><w:body>)";

// Measures are twips, 1440 to the inch: a page of 8.5 by 11 inches with one inch margins, header
// and footer half an inch from the edge.
const char* const kNewSection =
    R"(<w:sectPr><w:pgSz w:w="12240" w:h="15840"/>)"
    R"(<w:pgMar w:top="1440" w:right="1440" w:bottom="1440" w:left="1440")"
    R"( w:header="720" w:footer="720" w:gutter="0"/></w:sectPr>)";

// Counts up until the package has no part of that name; with image1.png and image2.png taken, a
// counter at 0 gives image3.png and stays at 3. The pattern must hold %1, or a name already taken
// would be tried for ever.
QString uniqueName(const DocxPackage& package, const QString& pattern, int& counter)
{
    QString name;
    do {
        name = pattern.arg(++counter);
    } while (package.contains(name));
    return name;
}

// Tries rId1, rId2 and so on against the whole list. The caller appends the new relationship
// itself, and the shared counter keeps the next call from trying the same numbers again.
QString uniqueId(const QList<Relationship>& relationships, int& counter)
{
    for (;;) {
        const QString id = QStringLiteral("rId%1").arg(++counter);
        bool used = false;
        for (const Relationship& r : relationships)
            used = used || r.id == id;
        if (!used)
            return id;
    }
}

// The XML declaration always names UTF-8, which is what we write.
QString utf8Head(QString head)
{
    // The back reference makes the closing quote match the opening one, so both encoding='x' and
    // encoding="x" are found.
    static const QRegularExpression encoding(QStringLiteral("encoding\\s*=\\s*([\"'])[^\"']*\\1"));
    const qsizetype declarationEnd = head.startsWith(QLatin1String("<?xml")) ? head.indexOf(QLatin1String("?>")) : -1;
    // The replacement is confined to the declaration, so the same words further on in the head
    // stay as they are. A declaration without an encoding is left alone, since XML without one is
    // read as UTF-8.
    if (declarationEnd > 0)
        head.replace(0, declarationEnd,
                     head.left(declarationEnd).replace(encoding, QStringLiteral("encoding=\"UTF-8\"")));
    return head;
}

// Every part must have a content type; a part no list names gets one here:
// by its extension, or under its own name when it has none (a type for an
// empty extension would make the whole list invalid).
void completeContentTypes(const DocxPackage& package, const QString& mainPart, ContentTypes& types)
{
    // This type is set even when the list has another for the extension, while the one for xml
    // below gives way to an entry already there.
    types.defaults.insert(QStringLiteral("rels"),
                          QStringLiteral("application/vnd.openxmlformats-package.relationships+xml"));
    if (!types.defaults.contains(QStringLiteral("xml")))
        types.defaults.insert(QStringLiteral("xml"), QStringLiteral("application/xml"));
    types.overrides.insert(QLatin1Char('/') + mainPart, kMainType);
    for (const QString& part : package.partNames()) {
        // The content type list is not itself given a type, and a part that already has one keeps
        // it.
        if (part == QLatin1String("[Content_Types].xml") || !types.typeOf(part).isEmpty())
            continue;
        // Lower case, so that a part ending in .PNG is entered under png and gets the image type.
        const QString suffix = QFileInfo(part).suffix().toLower();
        if (suffix.isEmpty()) {
            types.overrides.insert(QLatin1Char('/') + part, QStringLiteral("application/octet-stream"));
            continue;
        }
        types.defaults.insert(suffix, suffix == QLatin1String("png")
                                          ? QStringLiteral("image/png")
                                          : QStringLiteral("application/octet-stream"));
    }
}

}  // namespace

// Builds the package around the main text but not the main text itself: writePackage adds that
// part under source.mainPart, which has to be the word/document.xml named in the package
// relationships.
Document::Source newDocumentSource()
{
    Document::Source source;
    DocxPackage& package = source.package;
    const QString rels = kRelationshipBase;
    package.setPart(QStringLiteral("_rels/.rels"),
                    writeRelationships({{QStringLiteral("rId1"), rels + QStringLiteral("officeDocument"),
                                         QStringLiteral("word/document.xml"), false}}));
    package.setPart(QStringLiteral("word/_rels/document.xml.rels"),
                    writeRelationships({{QStringLiteral("rId1"), rels + QStringLiteral("styles"),
                                         QStringLiteral("styles.xml"), false}}));
    package.setPart(QStringLiteral("word/styles.xml"), QByteArray(kNewStyles));
    // Lists just what completeContentTypes would not know, the type of the style sheet; the
    // entries for rels and the main part are added there at each write.
    ContentTypes types;
    types.defaults.insert(QStringLiteral("xml"), QStringLiteral("application/xml"));
    types.overrides.insert(
        QStringLiteral("/word/styles.xml"),
        QStringLiteral("application/vnd.openxmlformats-officedocument.wordprocessingml.styles+xml"));
    package.setPart(QStringLiteral("[Content_Types].xml"), types.write());
    source.headXml = QString::fromUtf8(kNewHead);
    source.sectionXml = QString::fromUtf8(kNewSection);
    source.tailXml = QStringLiteral("</w:body></w:document>");
    return source;
}

namespace {

// Calls `visit` on every picture the writer writes anew (one with no XML of
// its own kept), in reading order.
template <typename Visit> void forEachWrittenPicture(const Document& document, Visit visit)
{
    // A paragraph or run with kept XML is passed over because its pictures go out inside that XML,
    // with the ids they were read with. The conditions have to agree with those in
    // BlockWriter::appendParagraph and appendRun, since the new ids are matched to pictures by
    // position.
    auto inParagraph = [&](const Paragraph& p) {
        if (!p.xml.isEmpty())
            return;
        for (const Run& r : p.runs)
            if (r.kind == Run::Kind::Picture && r.xml.isEmpty())
                visit(r.picture);
    };
    for (const Block& block : document.blocks) {
        if (block.kind == Block::Kind::Paragraph)
            inParagraph(block.paragraph);
        else if (block.kind == Block::Kind::Table && block.table.xml.isEmpty())
            for (const TableRow& row : block.table.rows)
                for (const TableCell& cell : row.cells)
                    for (const Paragraph& p : cell.paragraphs)
                        inParagraph(p);
    }
}

// The main text in pieces: the document element's start, each block (a
// table row by row), then the section and the end. A pass over it reports
// its progress in blocks and table rows.
class MainTextPieces : public PartPieces {
public:
    MainTextPieces(const Document& document, const BlockWriter& writer, const QStringList& pictureIds)
        : document_(document), prototype_(writer), pictureIds_(pictureIds)
    {
        // A table written row by row counts its rows, any other block counts one: three paragraphs
        // and a table of 40 rows make 43.
        for (const Block& block : document.blocks)
            total_ += writtenAnew(block) ? block.table.rowCount() : 1;
        // An empty document still gets a total of one, so progress is not reported against zero.
        total_ = std::max<qint64>(total_, 1);
        markCaptions();
    }

    // Must run before the first next(): until then writer_ has neither the prototype's settings
    // nor a source of picture ids. Copying the prototype also puts the drawing numbers back to
    // their start, so a repeated pass gives the same text.
    void restart() override
    {
        writer_ = prototype_;
        int next = 0;
        // The lambda keeps its own count, starting at 0 with each restart, and hands out the ids
        // in the order writePackage made them.
        writer_.addPicture = [this, next](const InlinePicture&) mutable { return pictureIds_.value(next++); };
        stage_ = Stage::Head;
        block_ = 0;
        row_ = -1;
        part_ = 0;
        done_ = 0;
        report();
    }

    // Gives the pieces one by one; an empty array means the end.
    QByteArray next() override
    {
        switch (stage_) {
        case Stage::Head:
            stage_ = Stage::Blocks;
            return utf8Head(document_.source.headXml).toUtf8();
        case Stage::Blocks:
            // blockPiece moves block_ on by itself. A block that gives no text is skipped here, as
            // returning its empty piece would look like the end of the part.
            while (block_ < document_.blocks.size()) {
                const QString piece = blockPiece(document_.blocks[block_]);
                if (!piece.isEmpty())
                    return piece.toUtf8();
            }
            stage_ = Stage::Tail;
            return (document_.source.sectionXml + document_.source.tailXml).toUtf8();
        case Stage::Tail: break;
        }
        return {};
    }

private:
    enum class Stage { Head, Blocks, Tail };

    // The next piece of the current block, moving on past it when it is
    // written whole.
    QString blockPiece(const Block& block)
    {
        if (!writtenAnew(block)) {
            // The flag holds for this one block and is taken back below, or the paragraphs of
            // later blocks would keep with the next as well.
            writer_.keepParagraphsWithNext = captions_[size_t(block_)];
            ++block_;
            ++done_;
            report();
            const QString xml = writer_.block(block, document_.pageSetup);
            writer_.keepParagraphsWithNext = false;
            return xml;
        }
        const Table& table = block.table;
        // A row_ of -1 means the start of the table, or of its next part, is still to be written.
        // The layout is worked out at the first part and kept for the others, which need the same
        // division.
        if (row_ < 0) {
            if (part_ == 0) {
                layout_ = layOutTable(table, document_.pageSetup, writer_.defaultFontName, writer_.defaultFontSize);
                tableDone_ = done_;
            }
            row_ = 0;
            return (part_ > 0 ? writer_.betweenTableParts() : QString())
                   + writer_.tableStart(table, layout_, part_);
        }
        if (row_ < table.rowCount()) {
            // A table in parts counts its rows once over all its parts.
            const QString xml = writer_.tableRow(table, row_++, layout_, part_);
            // With 10 rows in 2 parts, row 3 of the first part gives 3 / 2 = 1 and the last row of
            // the second (10 + 10) / 2 = 10, so the table ends at the count the constructor added
            // for it. row_ has already moved past the row just written.
            done_ = tableDone_ + (qint64(part_) * table.rowCount() + row_) / layout_.parts.size();
            report();
            return xml;
        }
        // All rows of this part are out, so this call gives the end tag and prepares either the
        // next part of the same table or the next block.
        row_ = -1;
        if (++part_ >= layout_.parts.size()) {
            part_ = 0;
            ++block_;
        }
        return BlockWriter::tableEnd();
    }

    // False for paragraphs too, even new ones: it tells which blocks go out in several pieces, and
    // total_ and blockPiece must agree on that.
    static bool writtenAnew(const Block& block)
    {
        return block.kind == Block::Kind::Table && block.table.xml.isEmpty();
    }

    // A table's caption is the run of paragraphs written anew just before
    // it, up to a picture, a page break or another table: they keep with
    // the table's first rows on one page.
    void markCaptions()
    {
        constexpr int kLongestCaption = 12;
        const QList<Block>& blocks = document_.blocks;
        captions_.assign(size_t(blocks.size()), false);
        for (qsizetype t = 0; t < blocks.size(); ++t) {
            if (!writtenAnew(blocks[t]))
                continue;
            // For a table at index 20 this looks at blocks 19 down to 8 at most, so a long text
            // before a table is not tied to it as a whole.
            for (qsizetype b = t - 1; b >= 0 && b >= t - kLongestCaption; --b) {
                const Block& before = blocks[b];
                // Kept paragraphs end the caption because their XML goes out unchanged and could
                // not take the setting. An empty paragraph has no run to object to and counts as
                // part of the caption.
                if (before.kind != Block::Kind::Paragraph || !before.paragraph.xml.isEmpty()
                    || std::any_of(before.paragraph.runs.cbegin(), before.paragraph.runs.cend(),
                                   [](const Run& r) {
                                       return r.kind != Run::Kind::Text || r.text.contains(QLatin1Char('\f'));
                                   }))
                    break;
                captions_[size_t(b)] = true;
            }
        }
    }

    void report() { ReportWorkProgress(done_, total_); }

    // Held by reference and read while the pieces are produced, so the document has to outlive
    // every pass and stay unchanged during it.
    const Document& document_;
    const BlockWriter prototype_;
    const QStringList pictureIds_;
    BlockWriter writer_;
    Stage stage_ = Stage::Head;
    qsizetype block_ = 0;
    int row_ = -1;
    int part_ = 0;
    TableLayout layout_;
    // The value of done_ when the current table began, from which its rows are counted.
    qint64 tableDone_ = 0;
    std::vector<bool> captions_;
    qint64 total_ = 0;
    qint64 done_ = 0;
};

}  // namespace

// Works on a copy of the source package, leaving the document as it is. New pictures come first,
// because the main text needs their ids, and content types last, because they cover all parts. The
// text itself is handed over as pieces that still refer to `document`. pictureIds is appended to
// and looked up from index 0, so it should come in empty.
DocxPackage writePackage(const Document& document, QStringList& pictureIds, int* largestDrawing)
{
    const Document::Source& source = document.source;
    DocxPackage package = source.package;
    const QString relsPart = relationshipsPartName(source.mainPart);
    QList<Relationship> relationships = parseRelationships(package.part(relsPart));
    ContentTypes types = ContentTypes::parse(package.part(QStringLiteral("[Content_Types].xml")));

    int mediaCounter = 0;
    int idCounter = 0;
    int drawings = 0;
    forEachWrittenPicture(document, [&](const InlinePicture& picture) {
        // Counted before the check below, as a picture that already has a relationship still takes
        // a drawing id.
        ++drawings;
        if (!picture.relationshipId.isEmpty())
            return;
        // The part has its full name in the package, while the relationship's target is relative
        // to the main part: word/media/image2.png goes with media/image2.png.
        const QString media = uniqueName(
            package, resolveTarget(source.mainPart, QStringLiteral("media/image%1.png")), mediaCounter);
        package.setPart(media, picture.png);
        const QString id = uniqueId(relationships, idCounter);
        relationships.append({id, kRelationshipBase + QStringLiteral("image"),
                              QStringLiteral("media/") + QFileInfo(media).fileName(), false});
        pictureIds.append(id);
    });
    BlockWriter writer;
    writer.declareMainNamespace = !source.declaresMainNamespace;
    writer.defaultFontName = document.defaultFontName;
    writer.defaultFontSize = document.defaultFontSize;
    // Has to be worked out before the main part is replaced below, as it searches the text as
    // read. If the source noted 7 and the text holds 12, new drawings start at 13.
    writer.firstDrawingId = std::max(source.largestDrawingId,
                                     package.contains(source.mainPart)
                                         ? largestDrawingId(QString::fromUtf8(package.part(source.mainPart)))
                                         : 0)
                            + 1;
    // With a first id of 13 and three drawings this is 15; with none it is 12, the largest id
    // already in use.
    if (largestDrawing)
        *largestDrawing = writer.firstDrawingId + drawings - 1;
    package.setPart(source.mainPart, std::make_shared<MainTextPieces>(document, writer, pictureIds));
    // The bookkeeping parts are written anew only when something was added
    // to them; otherwise they stay exactly as read.
    if (!pictureIds.isEmpty() || !package.contains(relsPart))
        package.setPart(relsPart, writeRelationships(relationships));
    // Compared after completion, so that a list which already covered every part keeps its
    // original bytes.
    const ContentTypes before = types;
    completeContentTypes(package, source.mainPart, types);
    if (types.defaults != before.defaults || types.overrides != before.overrides)
        package.setPart(QStringLiteral("[Content_Types].xml"), types.write());
    return package;
}

}  // namespace word
