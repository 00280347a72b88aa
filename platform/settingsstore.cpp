#include "platform/settingsstore.h"

#include "platform/atomicfile.h"
#include "platform/basicerror.h"
#include "platform/inifile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSettings>
#include <QStringList>

namespace {

// A file's bytes and the values read from them.
struct ReadFile {
    QByteArray bytes;
    QMap<QString, QVariant> values;
};

// The files this process has read or written last, by path. QSettings
// keeps a file it has read and reads it again only when its size or time
// has changed, which two quick writes of the same length need not do; a
// file whose bytes are those known here is therefore not given to it again.
// A program has one settings file; a few more are kept for tests.
constexpr qsizetype kKnownFilesKept = 8;

QHash<QString, ReadFile>& knownFiles()
{
    static QHash<QString, ReadFile> files;
    return files;
}

// The values of the ini text at `path` as QSettings reads them.
QMap<QString, QVariant> parsedValues(const QString& path)
{
    QMap<QString, QVariant> values;
    const QSettings settings(path, QSettings::IniFormat);
    for (const QString& key : settings.allKeys())
        values[key] = settings.value(key);
    return values;
}

// A value as a text. One written by hand with unquoted commas is read as a
// list: its items are joined again.
QString textOf(const QVariant& value)
{
    if (value.typeId() == QMetaType::QStringList || value.typeId() == QMetaType::QVariantList)
        return value.toStringList().join(QLatin1Char(','));
    return value.toString();
}

}  // namespace

SettingsStore::SettingsStore(const QString& application, const QString& section)
    : section_(section),
      path_(QSettings(QSettings::IniFormat, QSettings::UserScope, application).fileName())
{
}

std::optional<QMap<QString, QVariant>> SettingsStore::storedValues() const
{
    QFile file(path_);
    if (!file.open(QIODevice::ReadOnly)) {
        if (file.exists())
            return std::nullopt;
        return QMap<QString, QVariant>();
    }
    const QByteArray bytes = file.readAll();
    QHash<QString, ReadFile>& files = knownFiles();
    if (!files.contains(path_) && files.size() >= kKnownFilesKept)
        files.clear();
    ReadFile& known = files[path_];
    if (known.bytes != bytes)
        known = ReadFile{bytes, parsedValues(path_)};
    return known.values;
}

QString SettingsStore::storedKey(const QMap<QString, QVariant>& values, const QString& name) const
{
    const QString prefix = section_ + QLatin1Char('/');
    for (auto it = values.lowerBound(prefix); it != values.end(); ++it) {
        if (!it.key().startsWith(prefix))
            break;
        if (QStringView(it.key()).sliced(prefix.size()).compare(name, Qt::CaseInsensitive) == 0)
            return it.key();
    }
    return prefix + name;
}

QString SettingsStore::value(const QString& name) const
{
    const QMap<QString, QVariant> values = storedValues().value_or(QMap<QString, QVariant>());
    return textOf(values.value(storedKey(values, name)));
}

void SettingsStore::setValue(const QString& name, const QString& text)
{
    setValues({{name, text}});
}

void SettingsStore::setValues(const QList<std::pair<QString, QString>>& namesAndTexts)
{
    std::optional<QMap<QString, QVariant>> stored = storedValues();
    if (!stored)  // writing would lose the values it holds
        throw BasicError(BasicError::PathFileAccessError,
                         QStringLiteral("The settings file %1 could not be read").arg(path_));
    QMap<QString, QVariant>& values = *stored;
    for (const auto& [name, text] : namesAndTexts)
        values[storedKey(values, name)] = text;
    const QByteArray bytes = IniFileBytes(values);
    try {
        QDir().mkpath(QFileInfo(path_).absolutePath());
        WriteFileAtomically(path_, bytes);
    } catch (const BasicError& error) {
        throw BasicError(error.number(),
                         QStringLiteral("The settings file %1 could not be written (%2)")
                             .arg(path_, error.description()));
    }
    knownFiles().insert(path_, ReadFile{bytes, values});
}
