#include "platform/fontconfiguration.h"

#include <fontconfig/fontconfig.h>

#include <system_error>

namespace {

// The loader of this run; made, waited for and ended on the main thread.
FontConfigurationLoader* running = nullptr;

}  // namespace

FontConfigurationLoader::FontConfigurationLoader()
{
    try {
        // The configuration is the library's own, kept once loaded and
        // handed to every later caller: the font database reads it from
        // there. A failed load is left to the font database to meet again.
        thread_ = std::thread([] { FcInit(); });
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
}
