#pragma once

#include <filesystem>

namespace engine {

// The nats-server program: $VORLIN_NATS_SERVER when set, else the one scripts/setup unpacks into
// build/deps/nats-server, else the first on PATH, else /usr/sbin/nats-server (where the Debian
// package puts it, outside a normal user's PATH); empty when none can be run.
std::filesystem::path FindNatsServerBinary();

}  // namespace engine
