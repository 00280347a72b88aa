#pragma once
// A home folder of the test program's own, for the whole run: HOME and every
// XDG folder point into a fresh temporary folder, which is removed at the
// end. Settings, caches and the profiles of programs the tests start (the
// office suite, its configuration service) land there, never in the user's
// home. The fonts' configuration `fontsConfig` (tests/support/fonts.conf)
// writes the font caches it makes into the home's cache folder as well,
// rather than into the system's, which a run as root could write.
// Standard library only, so that any test program can use it.

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <stdlib.h>

class TemporaryHome {
public:
    explicit TemporaryHome(const std::filesystem::path& fontsConfig)
    {
        std::string folder = (std::filesystem::temp_directory_path() / "test-home-XXXXXX").string();
        if (::mkdtemp(folder.data()) == nullptr) {
            std::perror("cannot make a temporary home folder");
            std::abort();
        }
        path_ = folder;
        set("HOME", path_);
        set("XDG_CONFIG_HOME", path_ / ".config");
        set("XDG_CACHE_HOME", path_ / ".cache");
        set("XDG_DATA_HOME", path_ / ".local/share");
        set("XDG_STATE_HOME", path_ / ".local/state");
        // Made with mode 0700, as the runtime folder must be.
        set("XDG_RUNTIME_DIR", path_);
        set("FONTCONFIG_FILE", fontsConfig);
    }
    ~TemporaryHome()
    {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    TemporaryHome(const TemporaryHome&) = delete;
    TemporaryHome& operator=(const TemporaryHome&) = delete;

    const std::filesystem::path& path() const { return path_; }

private:
    static void set(const char* name, const std::filesystem::path& value)
    {
        ::setenv(name, value.c_str(), 1);
    }

    std::filesystem::path path_;
};
