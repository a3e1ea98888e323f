// vorlin-cli db dump [PATH]: the embedded statistics tree as JSON, read without touching it.
#include <cstring>
#include <iostream>
#include <string>
#include <utility>

#include "commands.h"
#include "engine/db/tree_file.h"
#include "named_input.h"

namespace vorlin::cli {

namespace {

engine::TreeFileRead ReadNamedTree(const std::string& name) {
    engine::FileRead input = ReadNamedInput(name);
    engine::TreeFileRead read{input.missing, input.denied, {}, std::move(input.error)};
    if (read.missing || !read.error.empty()) return read;
    engine::ParsedTree parsed = engine::ParseTree(input.bytes);
    read.tree = std::move(parsed.tree);
    read.error = std::move(parsed.error);
    return read;
}

}  // namespace

int RunDbDumpCommand(int argc, char** argv) {
    if (argc < 1 || argc > 2 || std::strcmp(argv[0], "dump") != 0) {
        std::cerr << "usage: vorlin-cli db dump [PATH]\n";
        return 2;
    }
    const std::string file = argc == 2 ? argv[1] : engine::DefaultDatabasePath().string();
    if (file.empty()) {
        std::cerr << "db dump: no database file (set VORLIN_DB_FILE or HOME)\n";
        return 1;
    }
    // The user's own file is read as the app reads it; a PATH named here may also be a pipe or
    // "-" for standard input.
    const engine::TreeFileRead read = argc == 2 ? ReadNamedTree(file) : engine::ReadTreeFile(file);
    if (read.missing) {
        std::cout << "{}\n";
        return 0;
    }
    // A damaged file is reported and left where it is, as it is: dump only reads.
    if (!read.error.empty()) {
        std::cerr << "db dump: " << InputLabel(file) << " is unusable: " << read.error << "\n";
        return 1;
    }
    std::cout << engine::SerializeTree(read.tree);
    return 0;
}

}  // namespace vorlin::cli
