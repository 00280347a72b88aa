/*
 * Opens libzip at run time and gives the rest of the program its functions as a table of pointers.
 * LoadZipLibrary opens the module and looks up each function by name, and hands out the table only
 * when all were found. Zip does this once for the library named by the build, and turns a failure
 * into an error for the caller.
 */
#include "platform/word/ziplibrary.h"

#include "platform/modulelibrary.h"
#include "platform/word/worderrors.h"

namespace word {

namespace {

// The run-time name of the libzip whose headers this is built against, as
// the build found it.
constexpr char kLibrary[] = LIBZIP_RUNTIME_NAME;

}  // namespace

std::optional<ZipLibrary> LoadZipLibrary(const QString& fileName, QString& why)
{
    void* handle = OpenModule(fileName, {}, why);
    if (!handle)
        return std::nullopt;
    ZipLibrary z{};
    // The generic parameter takes each member's own pointer type, so one lambda serves every
    // signature.
    const auto found = [&](const char* name, auto& function) { return ResolveModuleFunction(handle, name, function, why); };
    // The chain stops at the first name not found, so `why` is not overwritten by later lookups.
    const bool all = found("zip_close", z.close) && found("zip_discard", z.discard)
        && found("zip_error_fini", z.error_fini) && found("zip_error_init", z.error_init)
        && found("zip_fclose", z.fclose) && found("zip_file_add", z.file_add)
        && found("zip_fopen_index", z.fopen_index) && found("zip_fread", z.fread)
        && found("zip_get_name", z.get_name) && found("zip_get_num_entries", z.get_num_entries)
        && found("zip_name_locate", z.name_locate) && found("zip_open_from_source", z.open_from_source)
        && found("zip_set_file_compression", z.set_file_compression)
        && found("zip_source_buffer", z.source_buffer)
        && found("zip_source_buffer_create", z.source_buffer_create)
        && found("zip_source_close", z.source_close) && found("zip_source_free", z.source_free)
        && found("zip_source_function", z.source_function)
        && found("zip_source_keep", z.source_keep) && found("zip_source_open", z.source_open)
        && found("zip_source_read", z.source_read) && found("zip_source_stat", z.source_stat)
        && found("zip_stat_index", z.stat_index) && found("zip_stat_init", z.stat_init);
    if (!all)
        return std::nullopt;
    return z;
}

const ZipLibrary& Zip()
{
    // Declared before `library`, whose initializer writes into it. Both are static, so a failed
    // load is not tried again: each later call throws with the reason kept from the first.
    static QString why;
    static const std::optional<ZipLibrary> library = LoadZipLibrary(QString::fromLatin1(kLibrary), why);
    if (!library)
        ThrowModuleMissing(QStringLiteral("document"), QString::fromLatin1(kLibrary), why,
                           WordError::CannotCreateObject);
    return *library;
}

}  // namespace word
