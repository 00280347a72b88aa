// Packing a part piece by piece on a thread of its own: what comes out
// unpacks (with zlib's own inflate) to the pieces in order, with their
// size and checksum; a package holding such a part reads back whole; and
// a part whose pieces fail leaves the zipping without a thread or a leak.

#include "platform/word/docxpackage.h"
#include "platform/word/piecedeflater.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <zlib.h>

#include <stdexcept>

namespace {

QByteArray inflateRaw(const QByteArray& packed, qsizetype size)
{
    z_stream stream {};
    if (inflateInit2(&stream, -MAX_WBITS) != Z_OK)
        return {};
    QByteArray whole(size + 1, '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(packed.constData()));
    stream.avail_in = uInt(packed.size());
    stream.next_out = reinterpret_cast<Bytef*>(whole.data());
    stream.avail_out = uInt(whole.size());
    const int result = inflate(&stream, Z_FINISH);
    whole.resize(qsizetype(stream.total_out));
    inflateEnd(&stream);
    return result == Z_STREAM_END ? whole : QByteArray("(not a whole stream)");
}

// Rows of a table, each a piece, varied so that they pack unevenly.
QList<QByteArray> tableRows(int count)
{
    QList<QByteArray> rows;
    for (int r = 0; r < count; ++r)
        rows.append("<w:tr><w:tc>" + QByteArray::number(r * 7919 % 1000003) + "</w:tc></w:tr>");
    return rows;
}

// A part of `rows` rows, one piece each, that throws after `failAfter`.
class RowPieces : public word::PartPieces {
public:
    RowPieces(QList<QByteArray> rows, int failAfter = -1) : rows_(std::move(rows)), failAfter_(failAfter) {}
    void restart() override { next_ = 0; }
    QByteArray next() override
    {
        if (next_ == failAfter_)
            throw std::runtime_error("given up");
        return next_ < rows_.size() ? rows_[next_++] : QByteArray();
    }

private:
    QList<QByteArray> rows_;
    int failAfter_;
    int next_ = 0;
};

}  // namespace

TEST(PieceDeflater, UnpacksToThePiecesInOrderWithTheirSizeAndChecksum)
{
    struct Case {
        int rows;
        int level;
        qsizetype largePiece;  // bytes of one more piece amid the rows, if any
    };
    // No piece; a few; enough for many batches, so that the packing thread
    // falls behind, the writer waits for it and the batches' buffers are
    // used again; a piece larger than a batch among them.
    for (const Case c : {Case{0, 1, 0}, Case{3, 1, 0}, Case{60000, 1, 0}, Case{20000, 9, 0},
                         Case{30000, 1, qsizetype(700) << 10}}) {
        SCOPED_TRACE(c.rows);
        QList<QByteArray> rows = tableRows(c.rows);
        if (c.largePiece > 0)
            rows.insert(rows.size() / 2, QByteArray(c.largePiece, 'x') + QByteArray::number(c.rows));
        QByteArray whole;
        word::PieceDeflater deflater(c.level);
        for (const QByteArray& row : rows) {
            whole += row;
            deflater.add(row);
        }
        const word::DeflatedPart part = deflater.finish();
        EXPECT_EQ(part.size, std::uint64_t(whole.size()));
        EXPECT_EQ(part.crc, crc32(0, reinterpret_cast<const Bytef*>(whole.constData()), uInt(whole.size())));
        EXPECT_EQ(inflateRaw(part.packed, whole.size()), whole);
    }
}

TEST(PieceDeflater, APartMadeInPiecesReadsBackFromThePackage)
{
    QTemporaryDir dir;
    const QList<QByteArray> rows = tableRows(40000);
    QByteArray whole;
    for (const QByteArray& row : rows)
        whole += row;
    word::DocxPackage package;
    package.setPart(QStringLiteral("[Content_Types].xml"), "<Types/>");
    package.setPart(QStringLiteral("word/table.xml"), std::make_shared<RowPieces>(rows));
    const QString path = dir.filePath(QStringLiteral("pieces.docx"));
    word::saveDocumentFile(path, package.zipBytes());
    const word::DocxPackage read = word::DocxPackage::read(path);
    EXPECT_EQ(read.part(QStringLiteral("word/table.xml")), whole);
    EXPECT_EQ(read.part(QStringLiteral("[Content_Types].xml")), QByteArray("<Types/>"));
}

TEST(PieceDeflater, PiecesThatFailLeaveTheZippingWithWhatTheyThrew)
{
    // Early (the first batch not yet handed over) and late (the packing
    // thread busy with many).
    for (const int failAfter : {5, 35000}) {
        SCOPED_TRACE(failAfter);
        word::DocxPackage package;
        package.setPart(QStringLiteral("[Content_Types].xml"), "<Types/>");
        package.setPart(QStringLiteral("word/table.xml"),
                        std::make_shared<RowPieces>(tableRows(40000), failAfter));
        EXPECT_THROW(package.zipBytes(), std::runtime_error);
    }
}
