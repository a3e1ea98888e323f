#pragma once

#include <string>

namespace engine {

// 22 random letters and digits (about 130 bits): a name no one else picks, for an inbox or a
// consumer.
std::string RandomToken();

}  // namespace engine
