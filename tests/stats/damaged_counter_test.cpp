// A counter that holds something no count is, as a damaged file or another client can leave it:
// the increment counts it from 0, says so once in the log and counts on from there, on the file
// and on a NATS bucket alike.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <tuple>

#include "engine/db/database.h"
#include "engine/db/embedded_tree_database.h"
#include "engine/nats/nats_tree_database.h"
#include "engine/prefs/prefs_test_support.h"
#include "stats/fb_database_manager.h"
#include "support/nats_fixture.h"

namespace vorlin {
namespace {

using engine::Json;
using ::testing::AllOf;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using namespace std::chrono_literals;

// Bounds the waits in Set, Get and Increment, so a backend that gives no answer fails the test
// instead of hanging it.
constexpr auto kBound = 10s;

enum class Backend { file, nats };

struct DamagedCase {
    const char* name;
    Json stored;
};

// Two of the large values sit just past a limit: 18446744073709551616 is 2^64, one more than an
// unsigned 64-bit integer holds, and 9223372036854775808 is 2^63, one more than a signed one
// holds.
const DamagedCase kDamagedCases[] = {
    {"Word", "abc"},
    {"Fraction", 1.5},
    {"Flag", true},
    {"Node", Json{{"a", 1}}},
    {"List", Json::array({3, 4})},  // the tree keeps it as a node of "0" and "1"
    {"Beyond64BitsAsFloat", 1e30},
    {"TwoTo64", Json::parse("18446744073709551616")},
    {"BeyondInt64", std::uint64_t{9223372036854775808u}},
    {"BeyondInt64Text", "99999999999999999999999"},
    {"Negative", -5},
    {"NegativeText", "-5"},
};

void PrintTo(Backend backend, std::ostream* os) {
    *os << (backend == Backend::file ? "File" : "Nats");
}
void PrintTo(const DamagedCase& c, std::ostream* os) {
    *os << c.stored.dump();
}

using Param = std::tuple<Backend, DamagedCase>;

// Gives names such as Nats_Fraction. Counter() uses the same text as its node, so the name in each
// case must be unique, and GoogleTest takes just letters, digits and underscores in it.
std::string NameOf(const ::testing::TestParamInfo<Param>& info) {
    const auto& [backend, c] = info.param;
    return std::string(backend == Backend::file ? "File" : "Nats") + "_" + c.name;
}

class DamagedCounterTest : public ::testing::TestWithParam<Param> {
  protected:
    // One server serves the whole suite. It is started even when just the file cases run, since
    // this happens before a parameter is known.
    static void SetUpTestSuite() {
        server_ = std::make_unique<testing::nats::NatsTestServer>(
            testing::nats::NatsTestServer::Options{.bound = std::chrono::seconds(300)});
    }
    static void TearDownTestSuite() { server_.reset(); }

    void SetUp() override {
        if (std::get<Backend>(GetParam()) == Backend::file) {
            database_.emplace(
                std::make_shared<engine::EmbeddedTreeDatabase>(folder_.Path() / "statistics.json"));
        } else {
            database_.emplace(std::make_shared<engine::NatsTreeDatabase>(
                server_->SettingsFor<engine::NatsSettings>(engine::NatsRole::player)));
        }
    }
    void TearDown() override { database_.reset(); }

    // A counter of the test's own: the bucket is shared by the whole suite.
    engine::DatabaseReference Counter() const {
        // The 0 fills the index of the parameter info, which NameOf does not read. The file case
        // of Word gets Android/1_0_0/DAMAGED/File_Word.
        return database_->Root().Child("Android/1_0_0/DAMAGED").Child(NameOf({GetParam(), 0}));
    }

    // The write's outcome: empty on success, else the error's message.
    static std::string Set(const engine::DatabaseReference& node, Json value) {
        // Both callbacks share ownership of the promise: after a timeout this function has
        // returned, and a late answer still needs a promise to set.
        auto done = std::make_shared<std::promise<std::string>>();
        node.SetValue(
            std::move(value), [done] { done->set_value(""); },
            [done](const engine::DatabaseError& error) {
                done->set_value("failed: " + error.message);
            });
        auto outcome = done->get_future();
        if (outcome.wait_for(kBound) != std::future_status::ready) return "no answer";
        return outcome.get();
    }

    // A failure or a timeout comes back as a text, so a comparison with a count fails and shows
    // the reason.
    static Json Get(const engine::DatabaseReference& node) {
        auto read = std::make_shared<std::promise<Json>>();
        node.GetValueOnce(
            [read](const engine::Snapshot& snapshot) { read->set_value(snapshot.Value()); },
            [read](const engine::DatabaseError& error) {
                read->set_value("failed: " + error.message);
            });
        auto value = read->get_future();
        if (value.wait_for(kBound) != std::future_status::ready) return "no answer";
        return value.get();
    }

    // The increment goes on in the background; waiting for idle lets the next Get see its result.
    void Increment(const engine::DatabaseReference& node) const {
        IncrementCounter(node);
        ASSERT_TRUE(database_->WaitUntilIdleFor(kBound));
    }

  private:
    static std::unique_ptr<testing::nats::NatsTestServer> server_;
    engine::testing::TempFolder folder_;
    std::optional<engine::Database> database_;
};

std::unique_ptr<testing::nats::NatsTestServer> DamagedCounterTest::server_;

TEST_P(DamagedCounterTest, CountsFromZeroAndIsLoggedOnce) {
    const DamagedCase& c = std::get<DamagedCase>(GetParam());
    const engine::DatabaseReference counter = Counter();
    ASSERT_EQ(Set(counter, c.stored), "");
    // Read back, since the log is matched against the form the tree holds, which can differ from
    // what was stored, as with List.
    const Json damaged = Get(counter);

    // Capturing starts after the damaged value is stored and spans both increments. The
    // one-element match below therefore also shows that the second, from 1 to 2, logs no error.
    engine::testing::LogCapture log;
    Increment(counter);
    const Json first = Get(counter);
    EXPECT_EQ(first, 1);
    // JSON numbers compare by value, so 1.0 would pass the line above; the type needs a check of
    // its own.
    EXPECT_TRUE(first.is_number_integer()) << first.dump();
    Increment(counter);
    EXPECT_EQ(Get(counter), 2) << "the repaired counter does not count on";
    EXPECT_THAT(log.errors,
                ElementsAre(AllOf(HasSubstr(counter.Path()), HasSubstr(damaged.dump()))))
        << "the damage is logged once, naming the counter and what it held";
}

// The 11 values run on both backends, which makes 22 tests.
INSTANTIATE_TEST_SUITE_P(Cases, DamagedCounterTest,
                         ::testing::Combine(::testing::Values(Backend::file, Backend::nats),
                                            ::testing::ValuesIn(kDamagedCases)),
                         NameOf);

}  // namespace
}  // namespace vorlin
