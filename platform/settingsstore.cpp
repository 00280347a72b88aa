#include "platform/settingsstore.h"

#include "platform/saving/atomicfile.h"
#include "platform/basicerror.h"
#include "platform/saving/filewritelock.h"
#include "platform/inifile.h"
#include "platform/prompter.h"
#include "platform/saving/regularfile.h"
#include "platform/saving/resolvedfile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QSettings>
#include <QStringList>

#include <cerrno>

#include <sys/stat.h>

namespace {

QString foldedName(const QString& fullName)
{
    return fullName.toCaseFolded();
}

// A value as a text. One written by hand with unquoted commas is read as a
// list: its items are joined again.
QString textOf(const QVariant& value)
{
    if (value.typeId() == QMetaType::QStringList)
        return value.toStringList().join(QLatin1Char(','));
    return value.toString();
}

std::optional<SettingsStore::FileIdentity> identityOf(const ResolvedFile& file)
{
    struct stat info {};
    if (!file.lstat(info))
        return std::nullopt;
    return SettingsStore::FileIdentity{qint64(info.st_dev), qint64(info.st_ino),
                                       qint64(info.st_size), qint64(info.st_mtim.tv_sec),
                                       qint64(info.st_mtim.tv_nsec)};
}

// The file of `application` in the user's settings folder, the folder
// QSettings gives its ini files (a test may move it with QSettings::setPath).
// It is asked for the file of a name no program uses, which it finds
// missing and so reads nothing: asked for the application's own file it
// would read that whole.
QString settingsFilePath(const QString& application)
{
    const QFileInfo probe(
        QSettings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral(".settings-folder"))
            .fileName());
    return probe.absolutePath() + QLatin1Char('/') + application + QStringLiteral(".ini");
}

}  // namespace

SettingsStore::SettingsStore(const QString& application, const QString& section)
    : section_(section), path_(settingsFilePath(application))
{
}

SettingsStore::Values SettingsStore::readFile() const
{
    return readFile(ResolvedFile(path_));
}

SettingsStore::Values SettingsStore::readFile(const ResolvedFile& file) const
{
    // The identity is taken first: a file replaced while it is read is then
    // read again at the next value asked for.
    identity_ = identityOf(file);
    damaged_ = false;
    Values values;
    // No file yet (a first start): nothing to read, and nothing is tried,
    // since the failed read would come back as a thrown error.
    if (!identity_ && errno == ENOENT)
        return values;
    std::optional<QByteArray> bytes;
    try {
        bytes = ReadRegularFile(file, kLargestSettingsFile);
    } catch (const BasicError& error) {
        if (error.number() == BasicError::FileNotFound) {
            identity_.reset();  // no settings yet
            return values;
        }
        damaged_ = true;
        return values;
    }
    if (!bytes || IniValueLineCount(*bytes) > kMostSettingsValues) {
        damaged_ = true;
        return values;
    }
    values.reserve(IniValueLineCount(*bytes));
    ReadIniFile(*bytes, [&](QString name, QVariant value) {
        const QString key = foldedName(name);
        auto it = values.find(key);
        if (it == values.end())
            values.insert(key, StoredValue{std::move(name), std::move(value)});
        else
            it->value = std::move(value);
    });
    return values;
}

void SettingsStore::refresh() const
{
    if (values_ && identityOf(ResolvedFile(path_)) == identity_)
        return;
    values_ = readFile();
}

bool SettingsStore::damaged() const
{
    refresh();
    return damaged_;
}

QString SettingsStore::value(const QString& name) const
{
    refresh();
    const auto it = values_->constFind(foldedName(section_ + QLatin1Char('/') + name));
    return it == values_->cend() ? QString() : textOf(it->value);
}

void SettingsStore::setValue(const QString& name, const QString& text)
{
    setValues({{name, text}});
}

bool SettingsStore::mayReplaceDamagedFile()
{
    if (!replaceDamaged_) {
        const int answer = prompter().MsgBox(
            QStringLiteral("The settings file %1 could not be read (it may be damaged, too large or "
                           "no ordinary file), so the program started with its default settings.  "
                           "Replace that file with your new settings?")
                .arg(path_),
            MsgBoxStyle::YesNo | MsgBoxStyle::Question | MsgBoxStyle::DefaultButton2,
            QStringLiteral("Settings File Not Read!"));
        replaceDamaged_ = answer == MsgBoxAnswer::Yes;
    }
    return *replaceDamaged_;
}

void SettingsStore::setValues(const QList<std::pair<QString, QString>>& namesAndTexts)
{
    QDir().mkpath(QFileInfo(path_).absolutePath());
    // A write holds the lock for as long as it takes to read and write the
    // file once; the file is found once, so the lock, the read and the
    // write all act on one file.
    const ResolvedFile file(path_);
    const FileWriteLock lock(file, FileWriteLock::Kind::Kept,
                             BasicError(BasicError::PermissionDenied,
                                        QStringLiteral("The settings file %1 is being written by "
                                                       "another program")
                                            .arg(path_)),
                             std::chrono::seconds(10), kLargestSettingsFile);
    try {
        writeMerged(file, namesAndTexts);
    } catch (...) {
        values_.reset();  // read again at the next value asked for
        identity_.reset();
        throw;
    }
}

BasicError SettingsStore::notWritten(const BasicError& why) const
{
    return BasicError(why.number(), QStringLiteral("The settings file %1 could not be written (%2)")
                                        .arg(path_, why.description()));
}

void SettingsStore::writeMerged(const ResolvedFile& file,
                                const QList<std::pair<QString, QString>>& namesAndTexts)
{
    // Under the lock no other writer can replace the file; one that has not
    // been replaced since it was last read holds the values in memory.
    Values values =
        values_ && identity_ && identityOf(file) == identity_ ? *values_ : readFile(file);
    if (damaged_ && !mayReplaceDamagedFile())
        throw BasicError(BasicError::PathFileAccessError,
                         QStringLiteral("The settings file %1 could not be read and is left as it "
                                        "is")
                             .arg(path_));
    for (const auto& [name, text] : namesAndTexts) {
        const QString fullName = section_ + QLatin1Char('/') + name;
        StoredValue& stored = values[foldedName(fullName)];
        if (stored.name.isEmpty())
            stored.name = fullName;
        stored.value = text;
    }
    QMap<QString, QVariant> byName;
    for (const StoredValue& stored : std::as_const(values))
        byName.insert(stored.name, stored.value);
    const QByteArray bytes = IniFileBytes(byName);
    // The writer never leaves a file that the reader would find damaged at
    // the next start, which would cost the user every setting.
    if (bytes.size() > kLargestSettingsFile || IniValueLineCount(bytes) > kMostSettingsValues)
        throw notWritten(BasicError(BasicError::PathFileAccessError,
                                    QStringLiteral("it would hold more than %1 values or %2 bytes, "
                                                   "more than the program reads again; it is left "
                                                   "as it is")
                                        .arg(kMostSettingsValues)
                                        .arg(kLargestSettingsFile)));
    try {
        WriteFileAtomically(file, bytes, kLargestSettingsFile);
    } catch (const BasicError& error) {
        throw notWritten(error);
    }
    identity_ = identityOf(file);
    damaged_ = false;
    values_ = std::move(values);
}
