#pragma once
// The system's font configuration, with aliases for the interface fonts the
// windows name ("MS Sans Serif", "Arial", "Courier New"), loaded on a thread
// of its own while a program starts. Reading it (every configuration file
// parsed, the font caches opened) is the largest single step before the
// first window can show any text, and nothing before the first text needs
// it: making the application object, reading the settings and the window's
// menu bar go on meanwhile on the main thread.

#include <thread>

class FontConfigurationLoader {
public:
    // Starts reading the configuration; where no thread can be started the
    // first text reads it on the main thread as it otherwise would.
    FontConfigurationLoader();
    // Waits for the reading to end.
    ~FontConfigurationLoader();

    FontConfigurationLoader(const FontConfigurationLoader&) = delete;
    FontConfigurationLoader& operator=(const FontConfigurationLoader&) = delete;

    void wait();

private:
    std::thread thread_;
};

// Waits until the loader running, if any, has read the configuration, and
// reads it here where none runs. Called before the first text is measured: a
// text measured earlier would read the whole configuration a second time
// beside the loader, without the interface fonts' aliases.
void WaitForFontConfiguration();

// Reads the configuration now unless a loader is reading it, so that no
// text is measured without the aliases. Called as the application starts.
void LoadFontConfigurationUnlessLoading();
