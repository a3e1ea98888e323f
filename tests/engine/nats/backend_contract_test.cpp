// What the callers rely on from the tree database, held to by both backends: the embedded tree
// and a NATS bucket on a real server.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <future>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/db/database.h"
#include "engine/db/embedded_tree_database.h"
#include "engine/nats/nats_tree_database.h"
#include "support/nats_fixture.h"

namespace engine {
namespace {

using namespace std::chrono_literals;

// Runs one set of checks against two tree databases, chosen by the test parameter: the embedded
// one, and one kept on a NATS server started once for the suite. The fixture opens a new Database
// for each test and points node_ at a child of "contract" named after the test. Set and Get turn
// the callback calls into blocking ones whose result carries failures and timeouts as text, so a
// plain comparison catches them. Events and ChildEvents record what listeners hear, and the tests
// wait for a number of events before they compare.
constexpr auto kBound = 10s;

enum class Backend { embedded, nats };

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// Backend; without it a failure would show the parameter as raw bytes.
void PrintTo(Backend backend, std::ostream* os) {
    *os << (backend == Backend::embedded ? "Embedded" : "Nats");
}

// The events one listener received, in order.
class Events {
  public:
    // The callback holds a bare pointer to this object, so the listener has to be removed before
    // the Events it feeds goes away.
    ValueListener Listener() {
        return [this](const ValueChange& change) {
            std::lock_guard lock(mutex_);
            // An error takes a place in the same list as a string, so it counts towards First and
            // shows up as a mismatch instead of as a missing event.
            values_.push_back(change.error ? Json("error: " + change.error->message)
                                           : change.snapshot.Value());
            arrived_.notify_all();
        };
    }
    // The first count events, once they are in (fewer when they do not come in time).
    std::vector<Json> First(std::size_t count) {
        std::unique_lock lock(mutex_);
        // The predicate looks at the size, so events that came before the wait count too. The
        // result is ignored: with two events in and a count of 3, this gives up after 10 s and the
        // std::min below returns the two.
        arrived_.wait_for(lock, kBound, [&] { return values_.size() >= count; });
        // A copy of the front of the list; nothing is consumed, so First(3) after First(2) starts
        // with the same two events.
        return std::vector<Json>(
            values_.begin(),
            values_.begin() + static_cast<std::ptrdiff_t>(std::min(count, values_.size())));
    }
    // Does not wait: it tells only what is in by now, so call it once something else has shown
    // that a further event would have come.
    std::vector<Json> All() {
        std::lock_guard lock(mutex_);
        return values_;
    }

  private:
    std::mutex mutex_;
    std::condition_variable arrived_;
    std::vector<Json> values_;
};

class BackendContract : public ::testing::TestWithParam<Backend> {
  protected:
    // Both parameters belong to one suite, so the server starts once for all of them, also when
    // only the embedded tests are selected.
    static void SetUpTestSuite() {
        server_ = std::make_unique<testing::nats::NatsTestServer>(
            testing::nats::NatsTestServer::Options{.bound = std::chrono::seconds(300)});
    }
    static void TearDownTestSuite() { server_.reset(); }

    void SetUp() override {
        if (GetParam() == Backend::embedded) {
            backend_ = std::make_shared<EmbeddedTreeDatabase>();
        } else {
            backend_ = std::make_shared<NatsTreeDatabase>(
                server_->SettingsFor<NatsSettings>(NatsRole::matchmaker));
        }
        database_.emplace(backend_);
        // Every test in a node of its own: the bucket is shared by the whole suite.
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        // GoogleTest names a parameterised test "Name/Nats", and a slash would add a level to the
        // path, so only the part before it is used. Without a slash, find gives npos and substr
        // keeps the whole name.
        node_ =
            database_->Root()
                .Child("contract")
                .Child(std::string(test->name()).substr(0, std::string(test->name()).find('/')));
    }

    // The Database goes first, while the fixture still holds its share of the backend, so the
    // backend outlives it.
    void TearDown() override {
        database_.reset();
        backend_.reset();
    }

    // The write's outcome: empty on success, else the error's message.
    static std::string Set(const DatabaseReference& node, Json value) {
        // Shared with both callbacks, so that an answer coming after the wait below has given up
        // still finds a live promise.
        auto done = std::make_shared<std::promise<std::string>>();
        node.SetValue(
            std::move(value), [done] { done->set_value(""); },
            [done](const DatabaseError& error) { done->set_value("failed: " + error.message); });
        // Taking the future after the call is fine even when a callback has already run: the
        // promise keeps the value.
        auto outcome = done->get_future();
        // Any text but the empty one is a failure to the callers, so a timeout fails their
        // ASSERT_EQ instead of blocking in get().
        if (outcome.wait_for(kBound) != std::future_status::ready) return "no answer";
        return outcome.get();
    }

    // Failure and timeout come back as strings in place of the value, while a node that holds
    // nothing reads as null; a test that expects null therefore also proves that the read was
    // answered.
    static Json Get(const DatabaseReference& node) {
        auto read = std::make_shared<std::promise<Json>>();
        node.GetValueOnce(
            [read](const Snapshot& snapshot) { read->set_value(snapshot.Value()); },
            [read](const DatabaseError& error) { read->set_value("failed: " + error.message); });
        auto value = read->get_future();
        if (value.wait_for(kBound) != std::future_status::ready) return "no answer";
        return value.get();
    }

    static std::unique_ptr<testing::nats::NatsTestServer> server_;
    std::shared_ptr<TreeDatabase> backend_;
    std::optional<Database> database_;
    DatabaseReference node_;
};

std::unique_ptr<testing::nats::NatsTestServer> BackendContract::server_;

TEST_P(BackendContract, TextsAndIntegersReadBackAsTheyWereSet) {
    // Holds pairs a store could mix up: the integer 41 beside the text "41", and the empty text
    // beside a child that was never set, which has to read as null.
    const struct {
        const char* child;
        Json value;
    } cases[] = {{"text", "placeholder"}, {"empty", ""},  {"integer", 41},
                 {"negative", -7},        {"flag", true}, {"digits", "41"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.child);
        ASSERT_EQ(Set(node_.Child(c.child), c.value), "");
        const Json back = Get(node_.Child(c.child));
        EXPECT_EQ(back, c.value);
        EXPECT_EQ(back.is_string(), c.value.is_string()) << back.dump();
        // Json compares numbers by value across their types, so 41.0 would equal 41 above; this is
        // what catches an integer that came back as a floating-point number.
        EXPECT_EQ(back.is_number_integer(), c.value.is_number_integer()) << back.dump();
    }
    EXPECT_EQ(Get(node_.Child("never")), Json());
}

TEST_P(BackendContract, ANodeWithChildrenReadsBackAsItsSubtree) {
    ASSERT_EQ(Set(node_.Child("playersIds"), Json::array({"Phone", "Editor"})), "");
    ASSERT_EQ(Set(node_.Child("deck"), "AS KD"), "");
    // An array does not come back as one: its elements become children named by their index, which
    // is why "playersIds/1" below is a path of its own.
    EXPECT_EQ(Get(node_.Child("playersIds")), Json({{"0", "Phone"}, {"1", "Editor"}}));
    EXPECT_EQ(Get(node_.Child("playersIds/1")), "Editor");
    EXPECT_EQ(Get(node_),
              Json({{"playersIds", {{"0", "Phone"}, {"1", "Editor"}}}, {"deck", "AS KD"}}));
}

TEST_P(BackendContract, SettingANodeReplacesWhatWasBelowIt) {
    ASSERT_EQ(Set(node_.Child("a"), Json({{"b", 1}, {"c", {{"d", 2}}}})), "");
    // The new value names only c, so both b and the old c/d have to go; a merge would leave b at
    // 1.
    ASSERT_EQ(Set(node_.Child("a"), Json({{"c", 3}})), "");
    EXPECT_EQ(Get(node_.Child("a")), Json({{"c", 3}}));
    // A leaf below a leaf: the leaf becomes a node.
    ASSERT_EQ(Set(node_.Child("a/c/e"), "x"), "");
    EXPECT_EQ(Get(node_.Child("a")), Json({{"c", {{"e", "x"}}}}));
    // Removing the last child removes the node, and nothing of the old leaf comes back.
    ASSERT_EQ(Set(node_.Child("a/c/e"), nullptr), "");
    EXPECT_EQ(Get(node_.Child("a")), Json());
    ASSERT_EQ(Set(node_.Child("a"), 5), "");
    EXPECT_EQ(Get(node_.Child("a")), 5);
    // A path that leads through a leaf reads as null, neither as an error nor as the 5 above it.
    EXPECT_EQ(Get(node_.Child("a/b")), Json());
}

TEST_P(BackendContract, TheFirstEventCarriesTheCurrentValueOrNone) {
    ASSERT_EQ(Set(node_.Child("held"), "placeholder"), "");
    Events held;
    Events empty;
    const DatabaseReference heldNode = node_.Child("held");
    const DatabaseReference emptyNode = node_.Child("empty");
    const ListenerId first = heldNode.AddValueListener(held.Listener());
    const ListenerId second = emptyNode.AddValueListener(empty.Listener());
    EXPECT_EQ(held.First(1), std::vector<Json>{"placeholder"});
    // An absent node also gets its opening event, with null, so a listener can tell "nothing
    // there" from "not answered yet".
    EXPECT_EQ(empty.First(1), std::vector<Json>{Json()});
    heldNode.RemoveValueListener(first);
    emptyNode.RemoveValueListener(second);
}

TEST_P(BackendContract, EveryChangeOfTheNodeOrBelowItIsOneEvent) {
    Events events;
    const ListenerId id = node_.AddValueListener(events.Listener());
    // The opening event has to be in before the first write; otherwise it could already carry that
    // write, and the counts below would be off by one.
    ASSERT_EQ(events.First(1), std::vector<Json>{Json()});
    ASSERT_EQ(Set(node_.Child("moves"), "K-S"), "");
    // The write went to a child, but the listener sits on the parent and gets the parent's whole
    // subtree.
    ASSERT_EQ(events.First(2).back(), Json({{"moves", "K-S"}}));
    ASSERT_EQ(Set(node_.Child("moves"), "K-S,Q-H>3-C"), "");
    ASSERT_EQ(events.First(3).back(), Json({{"moves", "K-S,Q-H>3-C"}}));
    // Replaces a node with children by a leaf; this too has to be a single event, with no null in
    // between for the removed "moves".
    ASSERT_EQ(Set(node_, "reset"), "");
    EXPECT_EQ(events.First(4).back(), "reset");
    // Setting the same value again changes nothing: no event for it.
    ASSERT_EQ(Set(node_, "reset"), "");
    // Makes the silence testable without waiting it out: had the repeated "reset" caused an event,
    // it would be the fifth, in the place where "last" is expected.
    ASSERT_EQ(Set(node_, "last"), "");
    EXPECT_EQ(events.First(5),
              (std::vector<Json>{Json(), Json({{"moves", "K-S"}}), Json({{"moves", "K-S,Q-H>3-C"}}),
                                 "reset", "last"}));
    node_.RemoveValueListener(id);
}

// A child listener's events as lines: "name = value", "name gone", "current" for the mark.
class ChildEvents {
  public:
    ChildListener Listener() {
        return [this](const ChildChange& change) {
            std::lock_guard lock(mutex_);
            // The error and the mark are looked at before the value, so a null value means a
            // removed child only when neither is set. Values are dumped as JSON, so texts appear
            // in quotes.
            lines_.push_back(change.error             ? "error: " + change.error->message
                             : change.currentDone     ? std::string("current")
                             : change.value.is_null() ? change.key + " gone"
                                                      : change.key + " = " + change.value.dump());
            arrived_.notify_all();
        };
    }
    // The first count lines, once they are in; those before the mark sorted, as they come in
    // no set order.
    std::vector<std::string> First(std::size_t count) {
        std::unique_lock lock(mutex_);
        arrived_.wait_for(lock, kBound, [&] { return lines_.size() >= count; });
        std::vector<std::string> lines(
            lines_.begin(),
            lines_.begin() + static_cast<std::ptrdiff_t>(std::min(count, lines_.size())));
        const auto mark = std::find(lines.begin(), lines.end(), "current");
        // Only the lines before the mark are sorted: p2, p1, current, p3 becomes p1, p2, current,
        // p3. Until the mark is in, find gives the end and all lines are sorted.
        std::sort(lines.begin(), mark);
        return lines;
    }

  private:
    std::mutex mutex_;
    std::condition_variable arrived_;
    std::vector<std::string> lines_;
};

TEST_P(BackendContract, AChildListenerHearsEachChildThenEachChildThatChanges) {
    ASSERT_EQ(Set(node_, Json::parse(R"({"p1": "placeholder", "p2": {"a": 1, "b": 2}})")), "");
    ChildEvents events;
    const ListenerId id = node_.AddChildListener(events.Listener());
    ASSERT_EQ(events.First(3), (std::vector<std::string>{R"(p1 = "placeholder")",
                                                         R"(p2 = {"a":1,"b":2})", "current"}));
    // A change deeper down is told as the direct child with its whole value, so p2 comes back with
    // the untouched "a" as well.
    ASSERT_EQ(Set(node_.Child("p2/b"), 3), "");
    ASSERT_EQ(Set(node_.Child("p1"), "placeholder"), "");  // no change: not told
    ASSERT_EQ(Set(node_.Child("p3"), "g1"), "");
    ASSERT_EQ(Set(node_.Child("p1"), nullptr), "");
    // The three opening lines and three changes. Had the unchanged p1 been told, it would take the
    // fifth place and push "p1 gone" out of the six.
    EXPECT_EQ(events.First(6),
              (std::vector<std::string>{R"(p1 = "placeholder")", R"(p2 = {"a":1,"b":2})", "current",
                                        R"(p2 = {"a":1,"b":3})", R"(p3 = "g1")", "p1 gone"}));
    node_.RemoveChildListener(id);

    // A node with nothing below it: only the mark.
    ChildEvents empty;
    const ListenerId none = node_.Child("none").AddChildListener(empty.Listener());
    EXPECT_EQ(empty.First(1), std::vector<std::string>{"current"});
    node_.Child("none").RemoveChildListener(none);
}

TEST_P(BackendContract, AnUnsubscribedListenerHearsNothingMore) {
    Events stopped;
    Events control;
    const ListenerId id = node_.AddValueListener(stopped.Listener());
    const ListenerId other = node_.AddValueListener(control.Listener());
    ASSERT_EQ(stopped.First(1).size(), 1u);
    // With both opening events in, the single event expected of the stopped listener at the end
    // can only be this one.
    ASSERT_EQ(control.First(1).size(), 1u);
    node_.RemoveValueListener(id);
    ASSERT_EQ(Set(node_, "after"), "");
    // The control listener sits on the same node, so its second event shows that the write reached
    // the listeners; only then does the count below mean something.
    ASSERT_EQ(control.First(2).back(), "after") << "the other listener heard it";
    EXPECT_EQ(stopped.All().size(), 1u);
    node_.RemoveValueListener(other);
}

TEST_P(BackendContract, AnEmptyNameIsRefusedAndNothingIsWritten) {
    // The double slash makes an empty name in the middle of the path. Building the reference does
    // not fail; the refusal comes through the error callback of the write or read.
    const DatabaseReference deck = node_.Child("games//deck");
    const std::string outcome = Set(deck, "AS KD");
    EXPECT_NE(outcome.find("failed: "), std::string::npos) << outcome;
    EXPECT_NE(outcome.find("empty node name"), std::string::npos) << outcome;
    // Checked on the test's own node, so that a half-made "games" would be seen too.
    EXPECT_EQ(Get(node_), Json());
    EXPECT_EQ(Get(deck), "failed: cannot use " + deck.Path() + ": an empty node name");
}

TEST_P(BackendContract, NamesKeysCannotHoldReadBackExactly) {
    // NATS reads > and * as wildcards in subjects, and its bucket keys cannot hold spaces or
    // letters such as Đ, so these names need another form in the bucket and must be turned back on
    // reading.
    const std::vector<std::string> names = {"2026-12-23 12:00:00",
                                            "2026-12-23 12:00:00 (2)",
                                            "Đorđe",
                                            "_",
                                            "0_1_0",
                                            "a>b*c",
                                            "x=y+z",
                                            "-"};
    // Each value is its own name, so two names that ended up in one place would show as a wrong or
    // missing entry.
    for (const std::string& name : names) ASSERT_EQ(Set(node_.Child(name), name), "") << name;
    Json expected = Json::object();
    for (const std::string& name : names) expected[name] = name;
    // Reading the parent makes the backend list the names itself; reading each child by name would
    // not show whether a name is turned back correctly.
    EXPECT_EQ(Get(node_), expected);
}

TEST_P(BackendContract, ATransactionCountsFromWhatIsStored) {
    const auto increment = [](const Json& current) -> std::optional<Json> {
        return current.is_null() ? 1 : current.get<int>() + 1;
    };
    const DatabaseReference counter = node_.Child("GAMES/STARTED/REGULAR");
    // The first round finds no value and writes 1, the second finds 1 and writes 2. The result is
    // taken from the snapshot handed to the callback, not from what the update returned.
    for (int expected : {1, 2}) {
        std::promise<Json> done;
        counter.RunTransaction(
            increment,
            [&](const Snapshot& value, bool written) {
                done.set_value(written ? value.Value() : Json("kept"));
            },
            [&](const DatabaseError& error) { done.set_value("failed: " + error.message); });
        auto result = done.get_future();
        ASSERT_EQ(result.wait_for(kBound), std::future_status::ready);
        EXPECT_EQ(result.get(), expected);
    }
    // Nothing from the update leaves the node as it is.
    std::promise<Json> kept;
    // An empty optional gives the transaction up, which is not an error: the success callback
    // still runs, with written false and the stored value, here the 2 from the loop.
    counter.RunTransaction([](const Json&) { return std::optional<Json>(); },
                           [&](const Snapshot& value, bool written) {
                               kept.set_value(written ? Json("written") : value.Value());
                           });
    auto result = kept.get_future();
    ASSERT_EQ(result.wait_for(kBound), std::future_status::ready);
    EXPECT_EQ(result.get(), 2);
}

// A counter another client set to an object: the update decides on the subtree, and a leaf it
// writes replaces the children; an update that writes nothing leaves them.
TEST_P(BackendContract, ATransactionOnANodeWithChildrenSeesTheSubtreeAndItsLeafReplacesThem) {
    const DatabaseReference counter = node_.Child("GAMES/ENDED/WIN");
    ASSERT_EQ(Set(counter, Json{{"a", 1}, {"b", Json{{"c", "x"}}}}), "");
    // Answers what the update function was given, not what was stored afterwards; the stored value
    // is checked with Get.
    const auto run = [&](std::optional<Json> next) {
        std::promise<Json> done;
        // Shared between the update function and the callback that reports it; if the update runs
        // more than once, the last value it saw stays.
        auto seen = std::make_shared<Json>();
        counter.RunTransaction(
            [seen, next](const Json& current) {
                *seen = current;
                return next;
            },
            [&](const Snapshot&, bool) { done.set_value(*seen); },
            [&](const DatabaseError& error) { done.set_value("failed: " + error.message); });
        auto result = done.get_future();
        return result.wait_for(kBound) == std::future_status::ready ? result.get()
                                                                    : Json("no answer");
    };
    EXPECT_EQ(run(std::nullopt), Json({{"a", 1}, {"b", {{"c", "x"}}}}));
    EXPECT_EQ(Get(counter), Json({{"a", 1}, {"b", {{"c", "x"}}}}));
    // Seeing the same subtree again shows that the run before wrote nothing; this one then puts
    // the leaf 1 in its place.
    EXPECT_EQ(run(Json(1)), Json({{"a", 1}, {"b", {{"c", "x"}}}}));
    EXPECT_EQ(Get(counter), 1);
    EXPECT_EQ(Get(counter.Child("a")), Json()) << "a child outlived the leaf written over it";
}

INSTANTIATE_TEST_SUITE_P(Backends, BackendContract,
                         ::testing::Values(Backend::embedded, Backend::nats), [](const auto& p) {
                             // Becomes the part after the slash in the test's name, which SetUp
                             // cuts off again; the names have to be unique within the suite.
                             return std::string(p.param == Backend::embedded ? "Embedded" : "Nats");
                         });

}  // namespace
}  // namespace engine
