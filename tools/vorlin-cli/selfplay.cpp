#include "commands.h"

#include <iostream>

namespace vorlin::cli {

int RunSelfPlayCommand(int, char**) {
    std::cerr << "selfplay: not built yet\n";
    return 2;
}

}  // namespace vorlin::cli
