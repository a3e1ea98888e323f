// vorlin-cli db dump [PATH]: the embedded statistics tree as JSON, read without touching it.
#include <cstring>
#include <iostream>

#include "commands.h"
#include "engine/db/tree_file.h"

namespace vorlin::cli {

int RunDbDumpCommand(int argc, char** argv) {
    if (argc < 1 || argc > 2 || std::strcmp(argv[0], "dump") != 0) {
        std::cerr << "usage: vorlin-cli db dump [PATH]\n";
        return 2;
    }
    const std::filesystem::path file = argc == 2 ? argv[1] : engine::DefaultDatabasePath();
    if (file.empty()) {
        std::cerr << "db dump: no database file (set VORLIN_DB_FILE or HOME)\n";
        return 1;
    }
    const engine::TreeFileRead read = engine::ReadTreeFile(file);
    if (read.missing) {
        std::cout << "{}\n";
        return 0;
    }
    // A damaged file is reported and left where it is, as it is: dump only reads.
    if (!read.error.empty()) {
        std::cerr << "db dump: " << file.string() << " is unusable: " << read.error << "\n";
        return 1;
    }
    std::cout << engine::SerializeTree(read.tree);
    return 0;
}

}  // namespace vorlin::cli
