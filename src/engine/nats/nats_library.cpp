/*
 * Counts the library's users under one mutex, opening it for the first and closing it after the
 * last. The closing wait keeps the mutex, so a new user cannot reopen the library halfway through.
 */
#include "engine/nats/nats_library.h"

#include <nats/nats.h>

#include <mutex>

#include "engine/platform/log.h"

namespace engine {

namespace {
constexpr int64_t kCloseWaitMs = 5000;

std::mutex& UsersMutex() {
    static std::mutex mutex;
    return mutex;
}
int users = 0;
}  // namespace

NatsLibrary::Use::Use() {
    std::lock_guard lock(UsersMutex());
    if (users++ == 0 && nats_Open(-1) != NATS_OK) Log::Error("db: the NATS library did not open");
}

NatsLibrary::Use::~Use() {
    std::lock_guard lock(UsersMutex());
    if (--users > 0) return;
    if (nats_CloseAndWait(kCloseWaitMs) != NATS_OK) {
        Log::Error("db: the NATS library did not close in time");
    }
}

}  // namespace engine
