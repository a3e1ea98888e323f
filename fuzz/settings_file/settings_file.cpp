// The settings file an implementer or a user leaves in the configuration folder: any content
// gives settings, the file's own or the built-in ones, and never an exception.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/platform/log.h"
#include "fuzz_check.h"
#include "settings/app_settings.h"

namespace {

std::filesystem::path SettingsPath() {
    return std::filesystem::temp_directory_path() /
           ("vorlin-fuzz-settings-" + std::to_string(::getpid()) + ".json");
}

const std::filesystem::path& SettingsFile() {
    static const std::filesystem::path file = [] {
        // A bad file logs a line each time: nothing to see here.
        engine::Log::SetSink([](engine::LogLevel, std::string_view) {});
        // The fuzzer ends by exit(): the file goes with the process. (The path is made anew
        // there, as this one may be gone by then.)
        std::atexit([] {
            std::error_code ignored;
            std::filesystem::remove(SettingsPath(), ignored);
        });
        return SettingsPath();
    }();
    return file;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    {
        std::ofstream out(SettingsFile(), std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    const vorlin::AppSettings settings = vorlin::AppSettings::FromFile(SettingsFile());
    if (settings.onlineDatabase) {
        fuzz::Check(!settings.onlineDatabase->servers.empty(), "an online database has servers");
    }
    return 0;
}
