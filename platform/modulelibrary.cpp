/*
 * Opens shared libraries with dlopen and finds functions in them with dlsym, reporting failure as
 * a null pointer plus a text in `why`. OpenModuleEntry chains the two steps, and
 * ThrowModuleMissing turns such a text into a BasicError. Handles are not closed here, so a
 * function once found stays callable.
 */
#include "platform/modulelibrary.h"

#include "platform/basicerror.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <dlfcn.h>

namespace {

void* openPath(const QString& path, QString& why)
{
    // RTLD_NOW makes an unresolved function fail here, with a reason, instead of at a later call.
    void* library = dlopen(QFile::encodeName(path).constData(), RTLD_NOW | RTLD_LOCAL);
    if (!library)
        why = QString::fromLocal8Bit(dlerror());
    return library;
}

}  // namespace

void* OpenModule(const QString& fileName, const QStringList& folders, QString& why)
{
    if (folders.isEmpty())
        return openPath(fileName, why);
    for (const QString& folder : folders) {
        const QString path = QDir(folder).filePath(fileName);
        // The first file that exists decides: if it fails to load, later folders are not tried.
        if (QFileInfo::exists(path))
            return openPath(path, why);
    }
    why = QStringLiteral("not found in %1").arg(folders.join(QStringLiteral(", ")));
    return nullptr;
}

void* ModuleFunction(void* library, const char* name, QString& why)
{
    void* function = dlsym(library, name);
    if (!function)
        why = QString::fromLocal8Bit(dlerror());
    return function;
}

void* OpenModuleEntry(const QString& fileName, const QStringList& folders, const char* entry, QString& why)
{
    void* library = OpenModule(fileName, folders, why);
    return library ? ModuleFunction(library, entry, why) : nullptr;
}

QStringList ModuleFolders(const QString& buildFolder)
{
    return {QCoreApplication::applicationDirPath(), buildFolder};
}

void ThrowModuleMissing(const QString& kind, const QString& fileName, const QString& why, int number)
{
    throw BasicError(number, QStringLiteral("The %1 library %2 cannot be loaded: %3").arg(kind, fileName, why));
}
