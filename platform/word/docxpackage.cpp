#include "platform/word/docxpackage.h"

#include "platform/saving/atomicfile.h"
#include "platform/basicerror.h"
#include "platform/saving/fileinuse.h"
#include "platform/saving/regularfile.h"
#include "platform/saving/resolvedfile.h"
#include "platform/word/partreader.h"
#include "platform/word/worderrors.h"
#include "platform/word/ziplibrary.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QXmlStreamWriter>

#include <sys/stat.h>
#include <sys/statvfs.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <new>

namespace word {

namespace {

const QByteArray kOleSignature("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8);
const QByteArray kZipSignature("PK\x03\x04", 4);
const QString kContentTypesPart = QStringLiteral("[Content_Types].xml");

// Limits on what a package may take when read. A document this program
// appends to holds text, tables and a few pictures; a file or part beyond
// them is damaged or made to exhaust memory, and is refused before it can.
// Text packs well, so the ratio is checked only on parts that unpack to
// more than a megabyte. The tables this program writes repeat the same
// formatting in every cell and pack about 100 to 1 at the level they are
// written with, up to about 260 to 1 at the best level another writer may
// use; a run of one repeated character packs to about 1000 to 1, the most
// the zip format's compression reaches.
constexpr qint64 kMegabyte = qint64(1) << 20;
constexpr qint64 kLargestFile = 100 * kMegabyte;
constexpr qint64 kLargestPart = 100 * kMegabyte;
constexpr qint64 kLargestTotal = 200 * kMegabyte;
constexpr qint64 kLargestRatio = 500;
// The main text is held in memory as a model of its paragraphs and runs,
// which takes many times the bytes of the text. A report of several
// hundred analyses holds a few megabytes; the limits keep the largest text
// accepted, of whatever shape, within 300 MB and a few seconds.
constexpr qint64 kLargestMainText = 8 * kMegabyte;
constexpr qint64 kMostMainTextElements = 500000;
constexpr qint64 kRatioGrace = kMegabyte;
constexpr qint64 kReadChunk = 64 * 1024;

[[noreturn]] void refuse(const QString& path, const QString& why)
{
    throw BasicError(WordError::NotDocx, QStringLiteral("%1 cannot be opened: %2.")
                                             .arg(QDir::toNativeSeparators(path), why));
}

QByteArray readWholeFile(const QString& path, const ResolvedFile& file)
{
    struct stat info {};
    if (!file.lstat(info))
        throw BasicError(BasicError::FileNotFound);
    // A pipe or a device is neither waited on nor read.
    if (IsSpecialFile(info))
        refuse(path, QStringLiteral("it is no ordinary file"));
    std::optional<QByteArray> data;
    try {
        data = ReadRegularFile(file, kLargestFile);
    } catch (const BasicError&) {
        throw BasicError(BasicError::PathFileAccessError);
    }
    if (!data)
        refuse(path, QStringLiteral("the file is more than %1 MB").arg(kLargestFile / kMegabyte));
    return *data;
}

[[noreturn]] void notDocx(const QString& path, const QByteArray& data)
{
    const QString name = QDir::toNativeSeparators(path);
    if (data.startsWith(kOleSignature))
        throw BasicError(WordError::NotDocx,
                         QStringLiteral("%1 is a Word document in the older binary format "
                                        "(.doc), which cannot be appended to.")
                             .arg(name));
    throw BasicError(WordError::NotDocx,
                     QStringLiteral("%1 is not a Word document in the .docx format.").arg(name));
}

struct ArchiveCloser {
    void operator()(zip_t* archive) const { Zip().discard(archive); }
};
using Archive = std::unique_ptr<zip_t, ArchiveCloser>;

struct EntryCloser {
    void operator()(zip_file_t* entry) const { Zip().fclose(entry); }
};

// Why an entry cannot be taken, or Taken.
enum class EntryReading { Taken, Damaged, PartTooLarge, TotalTooLarge, TooCompressed };

// Reads entry `index` into `data`, never more than the limits allow of it:
// at most `largestPart`, at most `totalLeft`, and (beyond kRatioGrace) at
// most kLargestRatio times its packed size. The size the directory declares
// is checked against the same bounds but never trusted for an allocation.
EntryReading readEntry(zip_t* archive, zip_uint64_t index, qint64 fileSize, qint64 largestPart,
                       qint64 totalLeft, QByteArray& data)
{
    zip_stat_t stat;
    Zip().stat_init(&stat);
    if (Zip().stat_index(archive, index, 0, &stat) != 0)
        return EntryReading::Damaged;
    const qint64 packed = (stat.valid & ZIP_STAT_COMP_SIZE) != 0
                              ? qint64(std::min<zip_uint64_t>(stat.comp_size, zip_uint64_t(fileSize)))
                              : fileSize;
    const qint64 ratioCap = std::max(kRatioGrace, packed * kLargestRatio);
    const qint64 cap = std::min({largestPart, totalLeft, ratioCap});
    auto beyond = [&](qint64 size) {
        return size > largestPart ? EntryReading::PartTooLarge
               : size > totalLeft  ? EntryReading::TotalTooLarge
                                   : EntryReading::TooCompressed;
    };
    if ((stat.valid & ZIP_STAT_SIZE) != 0 && stat.size > zip_uint64_t(cap))
        return beyond(qint64(std::min<zip_uint64_t>(stat.size, zip_uint64_t(largestPart) + 1)));
    std::unique_ptr<zip_file_t, EntryCloser> entry(Zip().fopen_index(archive, index, 0));
    if (!entry)
        return EntryReading::Damaged;
    data = QByteArray("");
    QByteArray piece(kReadChunk, Qt::Uninitialized);
    for (;;) {
        const zip_int64_t got = Zip().fread(entry.get(), piece.data(), zip_uint64_t(piece.size()));
        if (got < 0)
            return EntryReading::Damaged;
        if (got == 0)
            break;
        data.append(piece.constData(), qsizetype(got));
        if (data.size() > cap)
            return beyond(data.size());
    }
    return EntryReading::Taken;
}

// Refuses a part whose elements nest deeper than any document's, and a main
// text with more elements than any report holds.
void checkShape(const QString& path, const QString& name, const QByteArray& bytes, bool mainText)
{
    const PartShape shape = scanPart(bytes);
    if (shape.depth > kDeepestElements)
        refuse(path, QStringLiteral("its part %1 nests elements more than %2 levels deep, "
                                    "as no document does")
                         .arg(name)
                         .arg(kDeepestElements));
    if (mainText && shape.elements > kMostMainTextElements)
        refuse(path, QStringLiteral("its main text holds more than %1 elements, more than any "
                                    "report holds")
                         .arg(kMostMainTextElements));
}

// The entries in the order they are read: the package's relationships
// first, since they name the main text, which has limits of its own.
// Starts a bookkeeping part: the declaration the parts' readers expect and
// the root element `name` in the default namespace `ns`.
void startPackagePart(QXmlStreamWriter& xml, const QString& ns, const QString& name)
{
    xml.writeStartDocument(QStringLiteral("1.0"), true);
    xml.writeDefaultNamespace(ns);
    xml.writeStartElement(ns, name);
}

QList<zip_uint64_t> readingOrder(zip_t* archive)
{
    QList<zip_uint64_t> order;
    const zip_int64_t relationships = Zip().name_locate(archive, "_rels/.rels", 0);
    if (relationships >= 0)
        order.append(zip_uint64_t(relationships));
    const zip_int64_t count = Zip().get_num_entries(archive, 0);
    for (zip_int64_t i = 0; i < count; ++i)
        if (i != relationships)
            order.append(zip_uint64_t(i));
    return order;
}

}  // namespace

DocxPackage DocxPackage::read(const QString& path)
{
    return read(path, ResolvedFile(path));
}

DocxPackage DocxPackage::read(const QString& path, const ResolvedFile& file)
{
    const QByteArray data = readWholeFile(path, file);
    if (!data.startsWith(kZipSignature))
        notDocx(path, data);
    zip_error_t error;
    Zip().error_init(&error);
    zip_source_t* source = Zip().source_buffer_create(data.constData(), zip_uint64_t(data.size()),
                                                    0, &error);
    Archive archive(source ? Zip().open_from_source(source, ZIP_RDONLY, &error) : nullptr);
    Zip().error_fini(&error);
    if (!archive) {
        if (source)
            Zip().source_free(source);
        notDocx(path, data);
    }
    DocxPackage package;
    // Part names are compared without regard to case, as the package
    // format says; a name given twice leaves it open which part is meant.
    QSet<QString> names;
    qint64 total = 0;
    QString mainPart = QStringLiteral("word/document.xml");
    for (const zip_uint64_t i : readingOrder(archive.get())) {
        const QString name = QString::fromUtf8(Zip().get_name(archive.get(), i, 0));
        if (name.endsWith(QLatin1Char('/')))
            continue;
        if (names.contains(name.toLower()))
            refuse(path, QStringLiteral("it holds the part %1 twice").arg(name));
        names.insert(name.toLower());
        const bool mainText = name == mainPart;
        QByteArray bytes;
        EntryReading reading = EntryReading::Damaged;
        try {
            reading = readEntry(archive.get(), i, data.size(), mainText ? kLargestMainText : kLargestPart,
                                kLargestTotal - total, bytes);
        } catch (const std::bad_alloc&) {
            refuse(path, QStringLiteral("there is not enough memory to unpack its part %1").arg(name));
        }
        if (reading == EntryReading::PartTooLarge && mainText)
            refuse(path, QStringLiteral("its main text %1 unpacks to more than %2 MB, more than any "
                                        "report holds")
                             .arg(name)
                             .arg(kLargestMainText / kMegabyte));
        switch (reading) {
        case EntryReading::Taken: break;
        case EntryReading::Damaged: notDocx(path, data);
        case EntryReading::PartTooLarge:
            refuse(path, QStringLiteral("its part %1 unpacks to more than %2 MB")
                             .arg(name)
                             .arg(kLargestPart / kMegabyte));
        case EntryReading::TotalTooLarge:
            refuse(path, QStringLiteral("its parts unpack to more than %1 MB").arg(kLargestTotal / kMegabyte));
        case EntryReading::TooCompressed:
            refuse(path, QStringLiteral("its part %1 unpacks to more than %2 times its packed size, "
                                        "as no document does")
                             .arg(name)
                             .arg(kLargestRatio));
        }
        checkShape(path, name, bytes, mainText);
        if (name == QLatin1String("_rels/.rels"))
            mainPart = mainPartOf(bytes);
        total += bytes.size();
        package.parts_.insert(name, bytes);
    }
    if (!package.contains(kContentTypesPart))
        notDocx(path, data);
    return package;
}

QString relationshipsPartName(const QString& part)
{
    const qsizetype slash = part.lastIndexOf(QLatin1Char('/'));
    return part.left(slash + 1) + QStringLiteral("_rels/") + part.mid(slash + 1)
           + QStringLiteral(".rels");
}

QByteArray writeRelationships(const QList<Relationship>& relationships)
{
    QByteArray bytes;
    QXmlStreamWriter xml(&bytes);
    startPackagePart(xml, QStringLiteral("http://schemas.openxmlformats.org/package/2006/relationships"),
                     QStringLiteral("Relationships"));
    for (const Relationship& r : relationships) {
        xml.writeEmptyElement(QStringLiteral("Relationship"));
        xml.writeAttribute(QStringLiteral("Id"), r.id);
        xml.writeAttribute(QStringLiteral("Type"), r.type);
        xml.writeAttribute(QStringLiteral("Target"), r.target);
        if (r.external)
            xml.writeAttribute(QStringLiteral("TargetMode"), QStringLiteral("External"));
    }
    xml.writeEndDocument();
    return bytes;
}

QString resolveTarget(const QString& sourcePart, const QString& target)
{
    if (target.startsWith(QLatin1Char('/')))
        return QDir::cleanPath(target.mid(1));
    const qsizetype slash = sourcePart.lastIndexOf(QLatin1Char('/'));
    return QDir::cleanPath(sourcePart.left(slash + 1) + target);
}

QByteArray ContentTypes::write() const
{
    QByteArray bytes;
    QXmlStreamWriter xml(&bytes);
    startPackagePart(xml, QStringLiteral("http://schemas.openxmlformats.org/package/2006/content-types"),
                     QStringLiteral("Types"));
    for (auto it = defaults.cbegin(); it != defaults.cend(); ++it) {
        xml.writeEmptyElement(QStringLiteral("Default"));
        xml.writeAttribute(QStringLiteral("Extension"), it.key());
        xml.writeAttribute(QStringLiteral("ContentType"), it.value());
    }
    for (auto it = overrides.cbegin(); it != overrides.cend(); ++it) {
        xml.writeEmptyElement(QStringLiteral("Override"));
        xml.writeAttribute(QStringLiteral("PartName"), it.key());
        xml.writeAttribute(QStringLiteral("ContentType"), it.value());
    }
    xml.writeEndDocument();
    return bytes;
}

QString ContentTypes::typeOf(const QString& part) const
{
    const QString name = QLatin1Char('/') + part;
    for (auto it = overrides.cbegin(); it != overrides.cend(); ++it)
        if (it.key().compare(name, Qt::CaseInsensitive) == 0)
            return it.value();
    return defaults.value(QFileInfo(part).suffix().toLower());
}

namespace {

// A disk mounted read-only is Windows' write-protected disk, "permission
// denied", where a folder the user may not write into is an access error.
bool onWriteProtectedDisk(const ResolvedFile& file)
{
    struct statvfs disk {};
    return file.folder() >= 0 && ::fstatvfs(file.folder(), &disk) == 0
           && (disk.f_flag & ST_RDONLY) != 0;
}

}  // namespace

void saveDocumentFile(const QString& path, const QByteArray& data)
{
    saveDocumentFile(path, ResolvedFile(path), data);
}

void saveDocumentFile(const QString& path, const ResolvedFile& file, const QByteArray& data)
{
    // A folder, a device or a pipe in the document's place is left alone.
    if (const QString inPlace = NotOrdinaryFileText(path, file); !inPlace.isEmpty())
        throw BasicError(BasicError::PathFileAccessError, inPlace);
    struct stat info {};
    if (file.lstat(info) && IsFileLocked(file))
        throw BasicError(BasicError::PermissionDenied);
    if (onWriteProtectedDisk(file))
        throw BasicError(BasicError::PermissionDenied);
    try {
        WriteFileAtomically(file, data);
    } catch (const BasicError& error) {
        // Word's messages give the standard text, but for an access error
        // the writer's own account, which names what is in the file's place.
        if (error.number() == BasicError::PathFileAccessError)
            throw;
        throw BasicError(error.number());
    }
}

}  // namespace word
