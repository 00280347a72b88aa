#include "platform/word/docxpackage.h"

#include "platform/atomicfile.h"
#include "platform/basicerror.h"
#include "platform/filelock.h"
#include "platform/word/worderrors.h"

#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QFileInfo>

#include <zip.h>

#include <sys/statvfs.h>

namespace word {

namespace {

const QByteArray kOleSignature("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8);
const QByteArray kZipSignature("PK\x03\x04", 4);
const QString kContentTypesPart = QStringLiteral("[Content_Types].xml");

QByteArray readWholeFile(const QString& path)
{
    const QFileInfo info(path);
    if (!info.exists())
        throw BasicError(BasicError::FileNotFound);
    QFile file(path);
    if (info.isDir() || !file.open(QIODevice::ReadOnly))
        throw BasicError(BasicError::PathFileAccessError);
    return file.readAll();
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

// The bytes of one entry; a null array when it cannot be read whole.
QByteArray readEntry(zip_t* archive, zip_uint64_t index)
{
    zip_stat_t stat;
    zip_stat_init(&stat);
    if (zip_stat_index(archive, index, 0, &stat) != 0)
        return {};
    if (stat.size == 0)
        return QByteArray("");
    QByteArray data(qsizetype(stat.size), Qt::Uninitialized);
    zip_file_t* entry = zip_fopen_index(archive, index, 0);
    if (!entry)
        return {};
    const zip_int64_t got = zip_fread(entry, data.data(), stat.size);
    zip_fclose(entry);
    if (got != zip_int64_t(stat.size))
        return {};
    return data;
}

}  // namespace

DocxPackage DocxPackage::read(const QString& path)
{
    const QByteArray data = readWholeFile(path);
    if (!data.startsWith(kZipSignature))
        notDocx(path, data);
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* source = zip_source_buffer_create(data.constData(), zip_uint64_t(data.size()),
                                                    0, &error);
    zip_t* archive = source ? zip_open_from_source(source, ZIP_RDONLY, &error) : nullptr;
    if (!archive) {
        if (source)
            zip_source_free(source);
        zip_error_fini(&error);
        notDocx(path, data);
    }
    DocxPackage package;
    bool damaged = false;
    const zip_int64_t count = zip_get_num_entries(archive, 0);
    for (zip_int64_t i = 0; i < count && !damaged; ++i) {
        const QString name = QString::fromUtf8(zip_get_name(archive, zip_uint64_t(i), 0));
        if (name.endsWith(QLatin1Char('/')))
            continue;
        const QByteArray bytes = readEntry(archive, zip_uint64_t(i));
        damaged = bytes.isNull();
        package.parts_.insert(name, bytes);
    }
    zip_close(archive);  // also frees the source
    zip_error_fini(&error);
    if (damaged || !package.contains(kContentTypesPart))
        notDocx(path, data);
    return package;
}

QByteArray DocxPackage::zipBytes() const
{
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* target = zip_source_buffer_create(nullptr, 0, 0, &error);
    zip_t* archive = zip_open_from_source(target, ZIP_TRUNCATE, &error);
    Q_ASSERT(archive);
    zip_source_keep(target);
    QStringList names = parts_.keys();
    names.removeAll(kContentTypesPart);
    names.prepend(kContentTypesPart);
    for (const QString& name : names) {
        const QByteArray& data = parts_[name];
        zip_source_t* entry = zip_source_buffer(archive, data.constData(),
                                                zip_uint64_t(data.size()), 0);
        const zip_int64_t index = zip_file_add(archive, name.toUtf8().constData(), entry,
                                               ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE);
        Q_ASSERT(index >= 0);
        zip_set_file_compression(archive, zip_uint64_t(index), ZIP_CM_DEFLATE, 0);
    }
    const bool closed = zip_close(archive) == 0;
    Q_ASSERT(closed);
    Q_UNUSED(closed);
    QByteArray bytes;
    zip_stat_t stat;
    zip_stat_init(&stat);
    if (zip_source_stat(target, &stat) == 0 && zip_source_open(target) == 0) {
        bytes.resize(qsizetype(stat.size));
        const zip_int64_t got = zip_source_read(target, bytes.data(), stat.size);
        bytes.resize(got < 0 ? 0 : qsizetype(got));
        zip_source_close(target);
    }
    zip_source_free(target);
    zip_error_fini(&error);
    return bytes;
}

QString relationshipsPartName(const QString& part)
{
    const qsizetype slash = part.lastIndexOf(QLatin1Char('/'));
    return part.left(slash + 1) + QStringLiteral("_rels/") + part.mid(slash + 1)
           + QStringLiteral(".rels");
}

QList<Relationship> parseRelationships(const QByteArray& xml)
{
    QList<Relationship> result;
    QDomDocument dom;
    if (!dom.setContent(xml))
        return result;
    for (QDomElement e = dom.documentElement().firstChildElement(); !e.isNull();
         e = e.nextSiblingElement()) {
        if (e.tagName() != QLatin1String("Relationship"))
            continue;
        result.append({e.attribute(QStringLiteral("Id")), e.attribute(QStringLiteral("Type")),
                       e.attribute(QStringLiteral("Target")),
                       e.attribute(QStringLiteral("TargetMode")) == QLatin1String("External")});
    }
    return result;
}

QByteArray writeRelationships(const QList<Relationship>& relationships)
{
    QDomDocument dom;
    dom.appendChild(dom.createProcessingInstruction(
        QStringLiteral("xml"), QStringLiteral("version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"")));
    QDomElement root = dom.createElementNS(
        QStringLiteral("http://schemas.openxmlformats.org/package/2006/relationships"),
        QStringLiteral("Relationships"));
    dom.appendChild(root);
    for (const Relationship& r : relationships) {
        QDomElement e = dom.createElement(QStringLiteral("Relationship"));
        e.setAttribute(QStringLiteral("Id"), r.id);
        e.setAttribute(QStringLiteral("Type"), r.type);
        e.setAttribute(QStringLiteral("Target"), r.target);
        if (r.external)
            e.setAttribute(QStringLiteral("TargetMode"), QStringLiteral("External"));
        root.appendChild(e);
    }
    return dom.toByteArray(-1);
}

QString resolveTarget(const QString& sourcePart, const QString& target)
{
    if (target.startsWith(QLatin1Char('/')))
        return QDir::cleanPath(target.mid(1));
    const qsizetype slash = sourcePart.lastIndexOf(QLatin1Char('/'));
    return QDir::cleanPath(sourcePart.left(slash + 1) + target);
}

ContentTypes ContentTypes::parse(const QByteArray& xml)
{
    ContentTypes types;
    QDomDocument dom;
    if (!dom.setContent(xml))
        return types;
    for (QDomElement e = dom.documentElement().firstChildElement(); !e.isNull();
         e = e.nextSiblingElement()) {
        const QString type = e.attribute(QStringLiteral("ContentType"));
        if (e.tagName() == QLatin1String("Default"))
            types.defaults.insert(e.attribute(QStringLiteral("Extension")).toLower(), type);
        else if (e.tagName() == QLatin1String("Override"))
            types.overrides.insert(e.attribute(QStringLiteral("PartName")), type);
    }
    return types;
}

QByteArray ContentTypes::write() const
{
    QDomDocument dom;
    dom.appendChild(dom.createProcessingInstruction(
        QStringLiteral("xml"), QStringLiteral("version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"")));
    QDomElement root = dom.createElementNS(
        QStringLiteral("http://schemas.openxmlformats.org/package/2006/content-types"),
        QStringLiteral("Types"));
    dom.appendChild(root);
    for (auto it = defaults.cbegin(); it != defaults.cend(); ++it) {
        QDomElement e = dom.createElement(QStringLiteral("Default"));
        e.setAttribute(QStringLiteral("Extension"), it.key());
        e.setAttribute(QStringLiteral("ContentType"), it.value());
        root.appendChild(e);
    }
    for (auto it = overrides.cbegin(); it != overrides.cend(); ++it) {
        QDomElement e = dom.createElement(QStringLiteral("Override"));
        e.setAttribute(QStringLiteral("PartName"), it.key());
        e.setAttribute(QStringLiteral("ContentType"), it.value());
        root.appendChild(e);
    }
    return dom.toByteArray(-1);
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
bool onWriteProtectedDisk(const QString& folder)
{
    struct statvfs disk {};
    return ::statvfs(QFile::encodeName(folder).constData(), &disk) == 0
           && (disk.f_flag & ST_RDONLY) != 0;
}

}  // namespace

void saveDocumentFile(const QString& path, const QByteArray& data)
{
    const QFileInfo info(path);
    if (info.exists() && (info.isDir() || IsFileLocked(path)))
        throw BasicError(BasicError::PermissionDenied);
    if (onWriteProtectedDisk(info.absolutePath()))
        throw BasicError(BasicError::PermissionDenied);
    try {
        WriteFileAtomically(path, data);
    } catch (const BasicError& error) {
        throw BasicError(error.number());  // Word's messages give the standard text
    }
}

}  // namespace word
