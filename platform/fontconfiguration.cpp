#include "platform/fontconfiguration.h"

#include <fontconfig/fontconfig.h>

#include <mutex>
#include <system_error>

namespace {

// The loader of this run; made, waited for and ended on the main thread.
FontConfigurationLoader* running = nullptr;

// The interface fonts the windows name stand for installed fonts of the same
// metrics when the system has none of that name: "MS Sans Serif" is a bitmap
// font found only on Windows, and the metric-compatible sans serif keeps the
// designed captions within their controls. An accepted family comes after
// the one asked for, so an installed font of the name itself still wins.
// They are rules of this process's configuration, read where the system's
// own aliases are: a family the font database lacks is looked up once among
// the system's fonts, and the first found is the one shown.
constexpr char kInterfaceFontAliases[] = R"(<?xml version="1.0"?>
<fontconfig>
  <alias binding="same">
    <family>MS Sans Serif</family>
    <accept><family>Liberation Sans</family><family>Arial</family></accept>
  </alias>
  <alias binding="same">
    <family>Arial</family>
    <accept><family>Liberation Sans</family></accept>
  </alias>
  <alias binding="same">
    <family>Courier New</family>
    <accept><family>Liberation Mono</family></accept>
  </alias>
</fontconfig>
)";

std::once_flag configurationLoaded;

// Reads the system's configuration (kept by the library and handed to every
// later caller, the font database among them) and adds the interface fonts'
// aliases to it, once per process. A failed load is left to the font
// database to meet again.
void LoadConfiguration()
{
    std::call_once(configurationLoaded, [] {
        if (FcInit())
            FcConfigParseAndLoadFromMemory(FcConfigGetCurrent(),
                                           reinterpret_cast<const FcChar8*>(kInterfaceFontAliases),
                                           FcFalse);
    });
}

}  // namespace

FontConfigurationLoader::FontConfigurationLoader()
{
    try {
        thread_ = std::thread(LoadConfiguration);
    } catch (const std::system_error&) {
        return;
    }
    running = this;
}

FontConfigurationLoader::~FontConfigurationLoader()
{
    wait();
    if (running == this)
        running = nullptr;
}

void FontConfigurationLoader::wait()
{
    if (thread_.joinable())
        thread_.join();
}

void WaitForFontConfiguration()
{
    if (running)
        running->wait();
    LoadConfiguration();
}

void LoadFontConfigurationUnlessLoading()
{
    if (!running)
        LoadConfiguration();
}
