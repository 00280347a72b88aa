// Zipping a package: its parts, those made in pieces read as libzip packs
// them.

#include "platform/word/docxpackage.h"

#include "platform/word/ziplibrary.h"

#include <QStringList>

#include <algorithm>
#include <exception>
#include <list>
#include <optional>

namespace word {

namespace {

// A part made in pieces as libzip reads it: the size when asked (one pass
// over the pieces), then the bytes (a second pass). A part of a few
// megabytes, as every report is, keeps its bytes from the first pass, so
// that it is made only once. What the pieces throw is kept and thrown
// again once libzip has given up, since it cannot pass through libzip's
// own frames.
struct PiecesReader {
    static constexpr zip_uint64_t kKeptBytes = zip_uint64_t(16) << 20;

    PartPieces* pieces = nullptr;
    QByteArray piece;
    qsizetype offset = 0;
    std::optional<zip_uint64_t> size;
    // The whole part when it is at most kKeptBytes; then `keptWhole`.
    QByteArray kept;
    bool keptWhole = false;
    bool readingKept = false;
    std::exception_ptr failure;

    zip_uint64_t measure()
    {
        zip_uint64_t total = 0;
        pieces->restart();
        for (QByteArray next = pieces->next(); !next.isEmpty(); next = pieces->next()) {
            total += zip_uint64_t(next.size());
            if (total <= kKeptBytes) {
                // Grown by doubling: appending a row at a time to a part of
                // megabytes would otherwise copy it over and over.
                if (kept.capacity() < qsizetype(total))
                    kept.reserve(std::max(qsizetype(total), 2 * kept.capacity()));
                kept += next;
            } else {
                kept = QByteArray();
            }
        }
        keptWhole = total <= kKeptBytes;
        return total;
    }

    void open()
    {
        readingKept = keptWhole;
        if (readingKept)
            piece = kept;
        else
            pieces->restart();
        offset = 0;
    }

    zip_int64_t read(char* data, zip_uint64_t length)
    {
        zip_uint64_t given = 0;
        while (given < length) {
            if (offset == piece.size()) {
                piece = readingKept ? QByteArray() : pieces->next();
                offset = 0;
                if (piece.isEmpty())
                    break;
            }
            const qsizetype count = qsizetype(std::min<zip_uint64_t>(length - given, zip_uint64_t(piece.size() - offset)));
            std::copy_n(piece.constData() + offset, count, data + given);
            offset += count;
            given += zip_uint64_t(count);
        }
        return zip_int64_t(given);
    }

    zip_int64_t command(void* data, zip_uint64_t length, zip_source_cmd_t command)
    {
        switch (command) {
        case ZIP_SOURCE_OPEN:
            open();
            return 0;
        case ZIP_SOURCE_READ: return read(static_cast<char*>(data), length);
        case ZIP_SOURCE_CLOSE:
            piece.clear();
            return 0;
        case ZIP_SOURCE_STAT: {
            if (!size)
                size = measure();
            auto* stat = static_cast<zip_stat_t*>(data);
            Zip().stat_init(stat);
            stat->size = *size;
            stat->valid |= ZIP_STAT_SIZE;
            return sizeof(zip_stat_t);
        }
        case ZIP_SOURCE_ERROR: {
            int* codes = static_cast<int*>(data);
            codes[0] = ZIP_ER_READ;
            codes[1] = 0;
            return 2 * sizeof(int);
        }
        case ZIP_SOURCE_FREE: return 0;
        case ZIP_SOURCE_SUPPORTS: return ZIP_SOURCE_SUPPORTS_READABLE;
        default: return -1;
        }
    }
};

zip_int64_t readPieces(void* state, void* data, zip_uint64_t length, zip_source_cmd_t command)
{
    auto* reader = static_cast<PiecesReader*>(state);
    try {
        return reader->command(data, length, command);
    } catch (...) {
        // Thrown again by zipBytes once libzip has let go of the archive.
        reader->failure = std::current_exception();
        return -1;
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
    zip_error_t error;
    Zip().error_init(&error);
    zip_source_t* target = Zip().source_buffer_create(nullptr, 0, 0, &error);
    zip_t* archive = Zip().open_from_source(target, ZIP_TRUNCATE, &error);
    Q_ASSERT(archive);
    Zip().source_keep(target);
    QStringList names = partNames();
    const QString contentTypes = QStringLiteral("[Content_Types].xml");
    names.removeAll(contentTypes);
    names.prepend(contentTypes);
    std::list<PiecesReader> readers;
    for (const QString& name : names) {
        zip_source_t* entry = nullptr;
        if (const std::shared_ptr<PartPieces> pieces = pieces_.value(name)) {
            readers.emplace_back().pieces = pieces.get();
            entry = Zip().source_function(archive, readPieces, &readers.back());
        } else {
            const QByteArray& data = parts_[name];
            entry = Zip().source_buffer(archive, data.constData(), zip_uint64_t(data.size()), 0);
        }
        const zip_int64_t index = Zip().file_add(archive, name.toUtf8().constData(), entry,
                                               ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE);
        Q_ASSERT(index >= 0);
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
    for (const PiecesReader& reader : readers)
        if (reader.failure)
            std::rethrow_exception(reader.failure);
    Q_ASSERT(closed);
    return bytes;
}

}  // namespace word
