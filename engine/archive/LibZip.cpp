// SPDX-License-Identifier: MIT
#include "engine/archive/LibZip.h"

#include <dlfcn.h>

namespace velmora::engine {

namespace {

// Opens libzip at run time and fills a table of function pointers from it. One process-wide Loaded
// object holds the table, the flag that an attempt was made and its outcome. load() makes that
// attempt on its first call and later returns the stored outcome, while get() hands out the table
// without checking it, so load() must come first and return nothing.
struct Loaded {
    LibZip functions{};
    bool tried = false;
    std::optional<std::string> error;
};

Loaded& loaded()
{
    static Loaded library;
    return library;
}

// Function is deduced from the slot, so each pointer gets the type libzip's header declares. Only
// the first missing name is kept, as the error message names one.
template <typename Function> void bind(void* handle, const char* name, Function& slot, std::string& missing)
{
    slot = reinterpret_cast<Function>(dlsym(handle, name));
    if (!slot && missing.empty())
        missing = name;
}

} // namespace

std::optional<std::string> LibZip::load()
{
    Loaded& library = loaded();
    if (library.tried)
        return library.error;
    // Set before the attempt, so a failure is remembered and not retried.
    library.tried = true;
    // The build names the library by the file name its package installs (VELMORA_LIBZIP_SONAME).
    void* handle = dlopen(VELMORA_LIBZIP_SONAME, RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        // dlerror() clears its message when read, so it is called once and the result kept; it may
        // be null.
        const char* reason = dlerror();
        library.error = std::string("cannot load the archive library " VELMORA_LIBZIP_SONAME ": ") +
                        (reason ? reason : "unknown reason");
        return library.error;
    }
    LibZip& f = library.functions;
    std::string missing;
    bind(handle, "zip_open", f.open, missing);
    bind(handle, "zip_close", f.close, missing);
    bind(handle, "zip_discard", f.discard, missing);
    bind(handle, "zip_strerror", f.strerror, missing);
    bind(handle, "zip_error_init_with_code", f.errorInitWithCode, missing);
    bind(handle, "zip_error_strerror", f.errorStrerror, missing);
    bind(handle, "zip_error_fini", f.errorFini, missing);
    bind(handle, "zip_get_num_entries", f.getNumEntries, missing);
    bind(handle, "zip_stat_index", f.statIndex, missing);
    bind(handle, "zip_file_get_external_attributes", f.fileGetExternalAttributes, missing);
    bind(handle, "zip_fopen_index", f.fopenIndex, missing);
    bind(handle, "zip_fread", f.fread, missing);
    bind(handle, "zip_fclose", f.fclose, missing);
    bind(handle, "zip_file_strerror", f.fileStrerror, missing);
    bind(handle, "zip_source_file", f.sourceFile, missing);
    bind(handle, "zip_source_free", f.sourceFree, missing);
    bind(handle, "zip_file_add", f.fileAdd, missing);
    bind(handle, "zip_set_file_compression", f.setFileCompression, missing);
    bind(handle, "zip_file_set_external_attributes", f.fileSetExternalAttributes, missing);
    if (!missing.empty())
        library.error = "the archive library " VELMORA_LIBZIP_SONAME " has no " + missing;
    return library.error;
}

const LibZip& LibZip::get()
{
    return loaded().functions;
}

} // namespace velmora::engine
