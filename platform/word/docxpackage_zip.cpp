// Zipping a package: its parts, those made in pieces deflated as they are
// made.

#include "platform/word/docxpackage.h"

#include "platform/word/ziplibrary.h"

#include <QStringList>

#define ZLIB_CONST
#include <zlib.h>

#include <algorithm>
#include <list>
#include <memory>
#include <new>

namespace word {

namespace {

// A part made in pieces, deflated as it is made: the pieces are asked for
// once, and only the packed bytes (a hundredth of a table's text) are held.
// libzip is handed them with their size and checksum, as it is handed an
// entry copied from another zip, so that it writes them as they stand.
struct PackedPart {
    QByteArray packed;
    zip_uint64_t size = 0;
    zip_uint32_t crc = 0;
    zip_uint16_t levelFlags = 0;
    qsizetype offset = 0;
};

// Raw deflate, as a zip entry holds it, with the settings libzip's own
// deflating uses.
PackedPart deflatePieces(PartPieces& pieces, int level)
{
    constexpr qsizetype kOutputStep = qsizetype(1) << 18;
    z_stream stream {};
    if (deflateInit2(&stream, level, Z_DEFLATED, -MAX_WBITS, MAX_MEM_LEVEL, Z_DEFAULT_STRATEGY) != Z_OK)
        throw std::bad_alloc();
    const std::unique_ptr<z_stream, int (*)(z_stream*)> ending(&stream, deflateEnd);
    PackedPart part;
    // General-purpose bits 1 and 2 name the level: fast (bit 2) for the
    // fastest levels, maximum (bit 1) for the best, as zip writers mark them.
    part.levelFlags = level <= 2 ? 0x0004 : level >= 9 ? 0x0002 : 0;
    uLong crc = crc32(0, nullptr, 0);
    auto pack = [&](const QByteArray& piece, int flush) {
        stream.next_in = reinterpret_cast<const Bytef*>(piece.constData());
        stream.avail_in = uInt(piece.size());
        do {
            if (part.packed.size() - part.offset < kOutputStep)
                part.packed.resize(std::max(part.offset + kOutputStep, 2 * part.packed.size()));
            stream.next_out = reinterpret_cast<Bytef*>(part.packed.data() + part.offset);
            stream.avail_out = uInt(part.packed.size() - part.offset);
            deflate(&stream, flush);
            part.offset = part.packed.size() - qsizetype(stream.avail_out);
        } while (stream.avail_out == 0 || stream.avail_in > 0);
    };
    pieces.restart();
    for (QByteArray next = pieces.next(); !next.isEmpty(); next = pieces.next()) {
        crc = crc32(crc, reinterpret_cast<const Bytef*>(next.constData()), uInt(next.size()));
        part.size += zip_uint64_t(next.size());
        pack(next, Z_NO_FLUSH);
    }
    pack(QByteArray(), Z_FINISH);
    part.packed.resize(part.offset);
    part.packed.squeeze();
    part.crc = zip_uint32_t(crc);
    part.offset = 0;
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
        const qsizetype count = qsizetype(std::min<zip_uint64_t>(length, zip_uint64_t(part->packed.size() - part->offset)));
        std::copy_n(part->packed.constData() + part->offset, count, static_cast<char*>(data));
        part->offset += count;
        return count;
    }
    case ZIP_SOURCE_CLOSE: return 0;
    case ZIP_SOURCE_STAT: {
        auto* stat = static_cast<zip_stat_t*>(data);
        Zip().stat_init(stat);
        stat->size = part->size;
        stat->comp_size = zip_uint64_t(part->packed.size());
        stat->comp_method = ZIP_CM_DEFLATE;
        stat->crc = part->crc;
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
