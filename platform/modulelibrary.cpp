#include "platform/modulelibrary.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <dlfcn.h>

void* OpenModuleEntry(const QString& fileName, const QStringList& folders, const char* entry, QString& why)
{
    for (const QString& folder : folders) {
        const QString path = QDir(folder).filePath(fileName);
        if (!QFileInfo::exists(path))
            continue;
        void* handle = dlopen(QFile::encodeName(path).constData(), RTLD_NOW | RTLD_LOCAL);
        if (!handle) {
            why = QString::fromLocal8Bit(dlerror());
            return nullptr;
        }
        void* function = dlsym(handle, entry);
        if (!function)
            why = QString::fromLocal8Bit(dlerror());
        return function;
    }
    why = QStringLiteral("not found in %1").arg(folders.join(QStringLiteral(", ")));
    return nullptr;
}

QStringList ModuleFolders(const QString& buildFolder)
{
    return {QCoreApplication::applicationDirPath(), buildFolder};
}
