#include <iostream>
#include <memory>
#include <string>

#include "batch.h"
#include "engine/prefs/prefs_store.h"

namespace {

int Usage() {
    std::cerr << "usage: vorlin-cli batch    answers rule questions, one JSON object per line\n";
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) return Usage();
    const std::string command = argv[1];
    // The tool never reads or changes the player's own preferences.
    engine::SetDefaultPrefs(std::make_unique<engine::PrefsStore>());
    if (command == "batch") return vorlin::cli::RunBatch(std::cin, std::cout);
    return Usage();
}
