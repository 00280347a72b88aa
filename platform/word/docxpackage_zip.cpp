// Zipping a package: its parts, those made in pieces deflated as they are
// made.

#include "platform/word/docxpackage.h"

#include "platform/word/piecedeflater.h"
#include "platform/word/ziplibrary.h"

#include <QStringList>

#include <algorithm>
#include <list>
#include <memory>

namespace word {

namespace {

// A part made in pieces, deflated as it is made: the pieces are asked for
// once, and only the packed bytes (a hundredth of a table's text) are held.
// libzip is handed them with their size and checksum, as it is handed an
// entry copied from another zip, so that it writes them as they stand.
struct PackedPart {
    DeflatedPart deflated;
    // General-purpose bits 1 and 2 name the level: fast (bit 2) for the
    // fastest levels, maximum (bit 1) for the best, as zip writers mark them.
    zip_uint16_t levelFlags = 0;
    qsizetype offset = 0;
};

PackedPart deflatePieces(PartPieces& pieces, int level)
{
    PieceDeflater deflater(level);
    pieces.restart();
    for (QByteArray next = pieces.next(); !next.isEmpty(); next = pieces.next())
        deflater.add(next);
    PackedPart part;
    part.deflated = deflater.finish();
    part.levelFlags = level <= 2 ? 0x0004 : level >= 9 ? 0x0002 : 0;
    return part;
}

zip_int64_t readPacked(void* state, void* data, zip_uint64_t length, zip_source_cmd_t command)
{
    auto* part = static_cast<PackedPart*>(state);
    switch (command) {
    case ZIP_SOURCE_OPEN:
        part->offset = 0;
        return 0;
    case ZIP_SOURCE_READ: {
        const QByteArray& packed = part->deflated.packed;
        const qsizetype count = qsizetype(std::min<zip_uint64_t>(length, zip_uint64_t(packed.size() - part->offset)));
        std::copy_n(packed.constData() + part->offset, count, static_cast<char*>(data));
        part->offset += count;
        return count;
    }
    case ZIP_SOURCE_CLOSE: return 0;
    case ZIP_SOURCE_STAT: {
        auto* stat = static_cast<zip_stat_t*>(data);
        Zip().stat_init(stat);
        stat->size = part->deflated.size;
        stat->comp_size = zip_uint64_t(part->deflated.packed.size());
        stat->comp_method = ZIP_CM_DEFLATE;
        stat->crc = part->deflated.crc;
        stat->valid |= ZIP_STAT_SIZE | ZIP_STAT_COMP_SIZE | ZIP_STAT_COMP_METHOD | ZIP_STAT_CRC;
        return sizeof(zip_stat_t);
    }
    case ZIP_SOURCE_GET_FILE_ATTRIBUTES: {
        auto* attributes = static_cast<zip_file_attributes_t*>(data);
        attributes->valid |= ZIP_FILE_ATTRIBUTES_GENERAL_PURPOSE_BIT_FLAGS;
        attributes->general_purpose_bit_flags = part->levelFlags;
        attributes->general_purpose_bit_mask = 0x0006;
        return 0;
    }
    case ZIP_SOURCE_ERROR: {
        int* codes = static_cast<int*>(data);
        codes[0] = ZIP_ER_READ;
        codes[1] = 0;
        return 2 * sizeof(int);
    }
    case ZIP_SOURCE_FREE: return 0;
    case ZIP_SOURCE_SUPPORTS:
        return ZIP_SOURCE_SUPPORTS_READABLE | (zip_int64_t(1) << ZIP_SOURCE_GET_FILE_ATTRIBUTES);
    default: return -1;
    }
}

}  // namespace

QByteArray DocxPackage::part(const QString& name) const
{
    const std::shared_ptr<PartPieces> pieces = pieces_.value(name);
    if (!pieces)
        return parts_.value(name);
    QByteArray whole;
    pieces->restart();
    for (QByteArray next = pieces->next(); !next.isEmpty(); next = pieces->next())
        whole += next;
    return whole;
}

void DocxPackage::setPart(const QString& name, const QByteArray& data)
{
    pieces_.remove(name);
    parts_.insert(name, data);
}

void DocxPackage::setPart(const QString& name, std::shared_ptr<PartPieces> pieces)
{
    parts_.remove(name);
    pieces_.insert(name, std::move(pieces));
}

void DocxPackage::removePart(const QString& name)
{
    parts_.remove(name);
    pieces_.remove(name);
}

QStringList DocxPackage::partNames() const
{
    QStringList names = parts_.keys() + pieces_.keys();
    names.sort();
    return names;
}

QByteArray DocxPackage::zipBytes(Deflate level) const
{
    QStringList names = partNames();
    const QString contentTypes = QStringLiteral("[Content_Types].xml");
    names.removeAll(contentTypes);
    names.prepend(contentTypes);
    // The parts made in pieces are made before libzip is called, so that
    // whatever they throw leaves nothing of libzip's to undo.
    std::list<PackedPart> packed;
    for (const QString& name : std::as_const(names))
        if (const std::shared_ptr<PartPieces> pieces = pieces_.value(name))
            packed.push_back(deflatePieces(*pieces, int(level)));
    zip_error_t error;
    Zip().error_init(&error);
    zip_source_t* target = Zip().source_buffer_create(nullptr, 0, 0, &error);
    zip_t* archive = Zip().open_from_source(target, ZIP_TRUNCATE, &error);
    Q_ASSERT(archive);
    Zip().source_keep(target);
    auto nextPacked = packed.begin();
    for (const QString& name : std::as_const(names)) {
        const bool inPieces = pieces_.contains(name);
        zip_source_t* entry = nullptr;
        if (inPieces) {
            entry = Zip().source_function(archive, readPacked, &*nextPacked++);
        } else {
            const QByteArray& data = parts_[name];
            entry = Zip().source_buffer(archive, data.constData(), zip_uint64_t(data.size()), 0);
        }
        const zip_int64_t index = Zip().file_add(archive, name.toUtf8().constData(), entry,
                                               ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE);
        Q_ASSERT(index >= 0);
        // A part deflated here keeps its method from its source.
        if (!inPieces)
            Zip().set_file_compression(archive, zip_uint64_t(index), ZIP_CM_DEFLATE, zip_uint32_t(level));
    }
    const bool closed = Zip().close(archive) == 0;
    if (!closed)
        Zip().discard(archive);
    QByteArray bytes;
    zip_stat_t stat;
    Zip().stat_init(&stat);
    if (closed && Zip().source_stat(target, &stat) == 0 && Zip().source_open(target) == 0) {
        bytes.resize(qsizetype(stat.size));
        const zip_int64_t got = Zip().source_read(target, bytes.data(), stat.size);
        bytes.resize(got < 0 ? 0 : qsizetype(got));
        Zip().source_close(target);
    }
    Zip().source_free(target);
    Zip().error_fini(&error);
    Q_ASSERT(closed);
    return bytes;
}

}  // namespace word
