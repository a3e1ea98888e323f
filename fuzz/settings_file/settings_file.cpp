// The settings file an implementer or a user leaves in the configuration folder: any content
// gives settings, the file's own or the built-in ones, and never an exception.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>

#include "engine/platform/log.h"
#include "fuzz_check.h"
#include "settings/app_settings.h"

namespace {

const std::filesystem::path& SettingsFile() {
    static const std::filesystem::path file = [] {
        // A bad file logs a line each time: nothing to see here.
        engine::Log::SetSink([](engine::LogLevel, std::string_view) {});
        return std::filesystem::temp_directory_path() /
               ("vorlin-fuzz-settings-" + std::to_string(::getpid()) + ".json");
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
