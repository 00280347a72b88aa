#pragma once
// libzip, opened the first time a document is read or written rather than
// linked: the programs start without mapping it and the libraries it brings
// (libcrypto, libbz2), which a session that writes no document never needs.

#include <QString>

#include <zip.h>

#include <optional>

namespace word {

struct ZipLibrary {
    decltype(&::zip_close) close;
    decltype(&::zip_discard) discard;
    decltype(&::zip_error_fini) error_fini;
    decltype(&::zip_error_init) error_init;
    decltype(&::zip_fclose) fclose;
    decltype(&::zip_file_add) file_add;
    decltype(&::zip_fopen_index) fopen_index;
    decltype(&::zip_fread) fread;
    decltype(&::zip_get_name) get_name;
    decltype(&::zip_get_num_entries) get_num_entries;
    decltype(&::zip_name_locate) name_locate;
    decltype(&::zip_open_from_source) open_from_source;
    decltype(&::zip_set_file_compression) set_file_compression;
    decltype(&::zip_source_buffer) source_buffer;
    decltype(&::zip_source_buffer_create) source_buffer_create;
    decltype(&::zip_source_close) source_close;
    decltype(&::zip_source_free) source_free;
    decltype(&::zip_source_function) source_function;
    decltype(&::zip_source_keep) source_keep;
    decltype(&::zip_source_open) source_open;
    decltype(&::zip_source_read) source_read;
    decltype(&::zip_source_stat) source_stat;
    decltype(&::zip_stat_index) stat_index;
    decltype(&::zip_stat_init) stat_init;
};

// The functions of libzip, loaded on the first call. Throws BasicError
// (WordError::CannotCreateObject, with the loader's reason) when the library
// or one of its functions cannot be found.
const ZipLibrary& Zip();

// The functions of the libzip `fileName` (a run-time name the system finds,
// or a path); empty with the loader's reason in `why` when the library or
// one of its functions cannot be found.
std::optional<ZipLibrary> LoadZipLibrary(const QString& fileName, QString& why);

}  // namespace word
