#pragma once

// Reading and writing the tree from a test, blocking until the backend has answered.
#include <chrono>
#include <future>
#include <memory>
#include <string>
#include <string_view>

#include "engine/db/database.h"

namespace vorlin::matchmaker::testing {

inline constexpr auto kAnswerBound = std::chrono::seconds(20);

// The node's value; "failed: ..." when the read failed or did not end in time.
inline engine::Json Read(const engine::Database& database, std::string_view path) {
    auto read = std::make_shared<std::promise<engine::Json>>();
    database.Root().Child(path).GetValueOnce(
        [read](const engine::Snapshot& snapshot) { read->set_value(snapshot.Value()); },
        [read](const engine::DatabaseError& error) {
            read->set_value("failed: " + error.message);
        });
    auto answer = read->get_future();
    if (answer.wait_for(kAnswerBound) != std::future_status::ready) return "failed: no answer";
    return answer.get();
}

// Whether the write succeeded in time.
inline bool Write(const engine::Database& database, std::string_view path, engine::Json value) {
    auto written = std::make_shared<std::promise<bool>>();
    database.Root().Child(path).SetValue(
        std::move(value), [written] { written->set_value(true); },
        [written](const engine::DatabaseError&) { written->set_value(false); });
    auto answer = written->get_future();
    return answer.wait_for(kAnswerBound) == std::future_status::ready && answer.get();
}

}  // namespace vorlin::matchmaker::testing
