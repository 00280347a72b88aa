#pragma once
// Libraries of the program opened at run time rather than linked, so that
// the program starts without mapping them (and the libraries they bring)
// until their first use: the chart drawing, the printing and the zip
// library of the word processor's documents.

#include "platform/basicerror.h"

#include <QString>
#include <QStringList>

// The library `fileName` opened from the first of `folders` that holds it,
// or by the system's own search when `folders` is empty; null with the
// loader's reason in `why` when none holds it or it cannot be opened. An
// opened library stays open.
void* OpenModule(const QString& fileName, const QStringList& folders, QString& why);

// The function `name` of an opened library; null with the loader's reason
// in `why` when the library has none.
void* ModuleFunction(void* library, const char* name, QString& why);

// ModuleFunction into a typed pointer: true when `function` was found.
template <typename Function>
bool ResolveModuleFunction(void* library, const char* name, Function& function, QString& why)
{
    function = reinterpret_cast<Function>(ModuleFunction(library, name, why));
    return function != nullptr;
}

// The entry point `entry` of the library `fileName` opened as OpenModule
// opens it; null with the reason in `why`.
void* OpenModuleEntry(const QString& fileName, const QStringList& folders, const char* entry, QString& why);

// Where a program looks for such a library: its own folder, then
// `buildFolder`, where the build put it (programs and tests run in the
// build tree find it there).
QStringList ModuleFolders(const QString& buildFolder);

// Throws BasicError `number` (339, a component of the program is missing,
// unless told otherwise) saying which library cannot be loaded and why:
// "The `kind` library `fileName` cannot be loaded: `why`".
[[noreturn]] void ThrowModuleMissing(const QString& kind, const QString& fileName, const QString& why,
                                     int number = BasicError::ComponentMissing);

// The object a library's entry point `entry` (a function taking nothing)
// returns; null with the reason in `why` when the library or its entry point
// cannot be found.
template <typename Library>
Library* LoadModuleLibrary(const QString& fileName, const QStringList& folders, const char* entry, QString& why)
{
    using EntryPoint = Library* (*)();
    const auto function = reinterpret_cast<EntryPoint>(OpenModuleEntry(fileName, folders, entry, why));
    return function ? function() : nullptr;
}

// The library's object, loaded on the first call from the program's folder
// or `buildFolder`. Throws as ThrowModuleMissing (339) when it cannot be.
template <typename Library>
Library& OpenedModuleLibrary(const QString& kind, const QString& fileName, const QString& buildFolder,
                             const char* entry)
{
    static QString why;
    static Library* const library = LoadModuleLibrary<Library>(fileName, ModuleFolders(buildFolder), entry, why);
    if (!library)
        ThrowModuleMissing(kind, fileName, why);
    return *library;
}
