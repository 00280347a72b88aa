#include "platform/word/ziplibrary.h"

#include "platform/basicerror.h"
#include "platform/word/worderrors.h"

#include <dlfcn.h>

#include <optional>

namespace word {

namespace {

// The run-time name of the libzip whose headers this is built against, as
// the build found it.
constexpr char kLibrary[] = LIBZIP_RUNTIME_NAME;

template <typename Function>
bool resolve(void* handle, const char* name, Function& function)
{
    function = reinterpret_cast<Function>(dlsym(handle, name));
    return function != nullptr;
}

// Empty when the library or one of the functions is missing; `why` then
// holds the loader's reason.
std::optional<ZipLibrary> load(QString& why)
{
    void* handle = dlopen(kLibrary, RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        why = QString::fromLocal8Bit(dlerror());
        return std::nullopt;
    }
    ZipLibrary z{};
    const bool found = resolve(handle, "zip_close", z.close) && resolve(handle, "zip_discard", z.discard)
        && resolve(handle, "zip_error_fini", z.error_fini) && resolve(handle, "zip_error_init", z.error_init)
        && resolve(handle, "zip_fclose", z.fclose) && resolve(handle, "zip_file_add", z.file_add)
        && resolve(handle, "zip_fopen_index", z.fopen_index) && resolve(handle, "zip_fread", z.fread)
        && resolve(handle, "zip_get_name", z.get_name) && resolve(handle, "zip_get_num_entries", z.get_num_entries)
        && resolve(handle, "zip_name_locate", z.name_locate)
        && resolve(handle, "zip_open_from_source", z.open_from_source)
        && resolve(handle, "zip_set_file_compression", z.set_file_compression)
        && resolve(handle, "zip_source_buffer", z.source_buffer)
        && resolve(handle, "zip_source_buffer_create", z.source_buffer_create)
        && resolve(handle, "zip_source_close", z.source_close) && resolve(handle, "zip_source_free", z.source_free)
        && resolve(handle, "zip_source_keep", z.source_keep) && resolve(handle, "zip_source_open", z.source_open)
        && resolve(handle, "zip_source_read", z.source_read) && resolve(handle, "zip_source_stat", z.source_stat)
        && resolve(handle, "zip_stat_index", z.stat_index) && resolve(handle, "zip_stat_init", z.stat_init);
    if (!found) {
        why = QString::fromLocal8Bit(dlerror());
        return std::nullopt;
    }
    return z;
}

}  // namespace

const ZipLibrary& Zip()
{
    static QString why;
    static const std::optional<ZipLibrary> library = load(why);
    if (!library)
        throw BasicError(WordError::CannotCreateObject,
                         QStringLiteral("The document library %1 cannot be loaded: %2")
                             .arg(QString::fromLatin1(kLibrary), why));
    return *library;
}

}  // namespace word
