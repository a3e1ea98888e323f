#pragma once

#include <filesystem>

namespace engine {

// The nats-server program: the first on PATH, else /usr/sbin/nats-server (where the Debian
// package puts it, outside a normal user's PATH); empty when neither can be run.
std::filesystem::path FindNatsServerBinary();

}  // namespace engine
