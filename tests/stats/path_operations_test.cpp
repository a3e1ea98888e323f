// The online mode's access to the tree by path texts: FBDatabaseManager's path operations.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <future>
#include <memory>
#include <mutex>
#include <optional>
#include <ostream>
#include <thread>
#include <vector>

#include "engine/db/embedded_tree_database.h"
#include "engine/db/tree_value.h"
#include "engine/platform/log_capture.h"
#include "stats/fb_database_manager.h"

namespace vorlin {
namespace {

using engine::DatabaseError;
using engine::DatabaseErrorCode;
using engine::Json;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::SizeIs;

// Fails every write and read with its error, on a thread of its own as a backend's worker
// would, and hands the test its listeners to deliver events to.
class FailingTreeDatabase : public engine::TreeDatabase {
  public:
    // The given error is the one every failing operation reports; listener events carry their own
    // error instead, passed to Deliver().
    explicit FailingTreeDatabase(DatabaseError error) : error_(std::move(error)) {}

    void Set(const engine::NodePath&, Json, engine::WriteHandlers handlers) override {
        // The success handler is dropped with the rest of the handlers, so a test can count on
        // zero successes.
        Fail(std::move(handlers.onFailure));
    }
    void Get(const engine::NodePath&, engine::ReadHandlers handlers) override {
        Fail(std::move(handlers.onFailure));
    }
    // The update is left unnamed and not run: the transaction fails before it sees a value.
    void Transact(const engine::NodePath&, engine::TransactionUpdate,
                  engine::TransactionHandlers handlers) override {
        Fail(std::move(handlers.onFailure));
    }
    // Returns the size after the push, so ids start at 1 and a listener's slot is its id minus 1.
    // Nothing is sent on subscribing; events come from Deliver().
    engine::ListenerId Listen(const engine::NodePath&, engine::ValueListener listener) override {
        std::lock_guard lock(mutex_);
        listeners_.push_back(std::move(listener));
        return listeners_.size();
    }
    void Unlisten(engine::ListenerId id) override {
        std::lock_guard lock(mutex_);
        // Empties the slot instead of erasing it. Erasing would shift the later listeners, and
        // their ids would point at the wrong slots. An id that was not handed out makes at()
        // throw.
        listeners_.at(id - 1) = {};
    }
    // Joins before returning, so a callback runs on a foreign thread yet has finished when Set or
    // Get returns. That is why WaitUntilIdle() has nothing to wait for.
    void Complete(std::function<void()> work) override { std::thread(std::move(work)).join(); }
    void WaitUntilIdle() override {}

    // The event to every listener still subscribed, on a thread of its own.
    void Deliver(const engine::ValueChange& change) {
        // Listeners are called from a copy, with the mutex released. Called under the lock, a
        // listener that came back to Listen or Unlisten from the worker thread would deadlock.
        std::vector<engine::ValueListener> listeners;
        {
            std::lock_guard lock(mutex_);
            listeners = listeners_;
        }
        // Capturing by reference holds because the temporary thread is joined before listeners and
        // change go out of scope.
        std::thread([&] {
            for (const engine::ValueListener& listener : listeners) {
                // A stopped listener's slot holds an empty function, and calling that would throw.
                if (listener) listener(change);
            }
        }).join();
    }

  private:
    void Fail(std::function<void(const DatabaseError&)> onFailure) {
        // The handler moves into the closure, since the caller's handlers are already given up. An
        // operation started without a fallback arrives here with an empty function, hence the
        // check.
        Complete([this, onFailure = std::move(onFailure)] {
            if (onFailure) onFailure(error_);
        });
    }

    DatabaseError error_;
    // Guards listeners_; error_ is not changed after construction and is read without it.
    std::mutex mutex_;
    std::vector<engine::ValueListener> listeners_;
};

// What the callbacks of one operation received, from whichever thread.
struct Outcome {
    // The callbacks below capture this, so an Outcome must outlive the operations it is passed to.
    // Tests read the fields without locking, once the work is known to be done.
    std::mutex mutex;
    int successes = 0;
    std::vector<Json> values;
    std::vector<DatabaseError> errors;
    // Filled by OnSuccess() alone, to show which thread the callback ran on.
    std::vector<std::thread::id> threads;

    std::function<void()> OnSuccess() {
        return [this] {
            std::lock_guard lock(mutex);
            ++successes;
            threads.push_back(std::this_thread::get_id());
        };
    }
    // An absent node is recorded too, as a null Json, so values counts answers and not just stored
    // values.
    std::function<void(const engine::Snapshot&)> OnSnapshot() {
        return [this](const engine::Snapshot& snapshot) {
            std::lock_guard lock(mutex);
            values.push_back(snapshot.Value());
        };
    }
    // Records the snapshot without looking at the event's error: an erroneous event wrongly passed
    // here would show up as an extra entry in values.
    std::function<void(const engine::ValueChange&)> OnChange() {
        return [this](const engine::ValueChange& change) {
            std::lock_guard lock(mutex);
            values.push_back(change.snapshot.Value());
        };
    }
    FBDatabaseManager::Fallback OnFailure() {
        return [this](const DatabaseError& error) {
            std::lock_guard lock(mutex);
            errors.push_back(error);
        };
    }
};

class PathOperationsTest : public ::testing::Test {
  protected:
    void SetUp() override { Use(std::make_shared<engine::EmbeddedTreeDatabase>()); }
    // Members are destroyed in reverse order, so database_ goes before manager. Without this reset
    // the manager's reference would outlast the database it came from.
    void TearDown() override { manager.reference.reset(); }

    // Also called by tests after SetUp() to swap the backend. The old database is destroyed by
    // emplace, so the manager's reference has to be taken anew from the new one.
    void Use(std::shared_ptr<engine::TreeDatabase> backend) {
        database_.emplace(std::move(backend));
        manager.reference = database_->Root();
    }

    FBDatabaseManager manager;
    // The whole tree as stored after all pending writes; null when nothing is stored. It blocks
    // until the read is answered, which keeps the captured promise alive, and passes no failure
    // handler, so it needs a backend that answers reads.
    Json Tree() {
        database_->WaitUntilIdle();
        std::promise<Json> read;
        database_->Root().GetValueOnce(
            [&](const engine::Snapshot& snapshot) { read.set_value(snapshot.Value()); });
        return read.get_future().get();
    }
    void Idle() { database_->WaitUntilIdle(); }
    engine::DatabaseReference Root() { return database_->Root(); }

  private:
    // Optional because the database is made in SetUp() and replaced in place by Use().
    std::optional<engine::Database> database_;
};

struct PathCase {
    const char* path;
    // The last segment, expected of refused paths as well: "MULTIPLAYER/" ends in an empty
    // segment, so its key is "".
    const char* key;
    bool refused;
};

// Found by GoogleTest through argument-dependent lookup; it makes a failing case show its path
// instead of the raw bytes of the struct.
void PrintTo(const PathCase& c, std::ostream* os) {
    *os << "\"" << c.path << "\"";
}

class ReferenceFromPathTest : public PathOperationsTest,
                              public ::testing::WithParamInterface<PathCase> {};

TEST_P(ReferenceFromPathTest, DescendsOneChildPerSegmentAndKeepsEmptyOnes) {
    const PathCase& c = GetParam();
    const engine::DatabaseReference node = manager.GetReferenceFromPath(c.path);
    EXPECT_EQ(node.Key(), c.key);
    // An empty segment dropped would land the value on another node.
    EXPECT_EQ(!node.Problem().empty(), c.refused) << node.Problem();
    // The path text is compared for accepted paths alone; for refused ones the key and the problem
    // are what counts.
    if (!c.refused) {
        EXPECT_EQ(node.Path(), c.path);
    }
}

// The refused cases put the empty segment in the middle, at the end, at the start and alone.
// "MULTIPLAYER/g.1" has no empty segment and is refused all the same, with its key kept as "g.1".
INSTANTIATE_TEST_SUITE_P(Cases, ReferenceFromPathTest,
                         ::testing::Values(PathCase{"MULTIPLAYER/games/g1/deck", "deck", false},
                                           PathCase{"MULTIPLAYER", "MULTIPLAYER", false},
                                           PathCase{"MULTIPLAYER/games//deck", "deck", true},
                                           PathCase{"MULTIPLAYER/", "", true},
                                           PathCase{"/MULTIPLAYER", "MULTIPLAYER", true},
                                           PathCase{"", "", true},
                                           PathCase{"MULTIPLAYER/g.1", "g.1", true}));

TEST_F(PathOperationsTest, ReferenceFromPathWalksTheTree) {
    manager.GetReferenceFromPath("MULTIPLAYER/games/g1/deck").SetValue("K-S,");
    // Each segment became one level of the tree, with the text at the last. Tree() waits for the
    // write, which was started without callbacks.
    EXPECT_EQ(Tree(), Json({{"MULTIPLAYER", {{"games", {{"g1", {{"deck", "K-S,"}}}}}}}}));
}

TEST_F(PathOperationsTest, PostToPathStoresTheTextLogsAndCallsBackOnTheDatabasesThread) {
    LogCapture log;
    Outcome outcome;
    manager.PostToPath("MULTIPLAYER/matchmaking/pA", "placeholder", outcome.OnSuccess(),
                       outcome.OnFailure());
    // Lets the first post finish before the second starts. Otherwise its success line could land
    // after the second POST line, and the exact order checked below would not be certain.
    Idle();
    // A text that looks like a number stays a text.
    manager.PostToPath("MULTIPLAYER/games/g1/moves", "42");
    const Json tree = Tree();
    EXPECT_EQ(engine::ValueAt(tree, {"MULTIPLAYER", "matchmaking", "pA"}), "placeholder");
    EXPECT_EQ(engine::ValueAt(tree, {"MULTIPLAYER", "games", "g1", "moves"}), Json("42"));
    EXPECT_EQ(outcome.successes, 1);
    EXPECT_THAT(outcome.errors, IsEmpty());
    ASSERT_THAT(outcome.threads, SizeIs(1));
    // The callback comes on another thread than the caller's, so code passed to PostToPath must do
    // its own locking, as Outcome does.
    EXPECT_NE(outcome.threads[0], std::this_thread::get_id());
    // The success line names the text that was posted, not the path.
    EXPECT_THAT(
        log.Lines(engine::LogLevel::info),
        ElementsAre("POST TO PATH MULTIPLAYER/matchmaking/pA placeholder",
                    "POST TO PATH SUCCESS FOR: placeholder",
                    "POST TO PATH MULTIPLAYER/games/g1/moves 42", "POST TO PATH SUCCESS FOR: 42"));
    EXPECT_THAT(log.Lines(engine::LogLevel::error), IsEmpty());
}

TEST_F(PathOperationsTest, APathWithAnEmptySegmentIsRefusedAndNothingIsWritten) {
    LogCapture log;
    Outcome outcome;
    manager.PostToPath("MULTIPLAYER/games//deck", "K-S,", outcome.OnSuccess(), outcome.OnFailure());
    manager.PostToPath("MULTIPLAYER/games//moves", "");  // nobody to tell
    // Null for the whole tree: not even the valid leading segments of the path were created.
    EXPECT_EQ(Tree(), Json());
    EXPECT_EQ(outcome.successes, 0);
    ASSERT_THAT(outcome.errors, SizeIs(1));
    EXPECT_EQ(outcome.errors[0].code, DatabaseErrorCode::invalidPath);
    // The fallback and the log get the same message, the log with a prefix. Contains leaves room
    // for the line of the second refused post.
    EXPECT_THAT(log.Lines(engine::LogLevel::error),
                Contains("PostToPath encountered an error: " + outcome.errors[0].message));
}

struct FailureCase {
    DatabaseErrorCode code;
    const char* message;
    // The error lines expected in the log. They are spelled out per case because a cancelled
    // operation has a line of its own, without the message.
    const char* postLine;
    const char* getLine;
};

void PrintTo(const FailureCase& c, std::ostream* os) {
    *os << c.message;
}

class FailedOperationTest : public PathOperationsTest,
                            public ::testing::WithParamInterface<FailureCase> {};

TEST_P(FailedOperationTest, GoesToTheFallbackWithItsErrorLine) {
    const FailureCase& c = GetParam();
    // Replaces the embedded database of SetUp(). This backend joins its worker inside each call,
    // so the outcomes below are read without Idle().
    Use(std::make_shared<FailingTreeDatabase>(DatabaseError{c.code, c.message}));
    LogCapture log;
    Outcome posted;
    Outcome read;
    manager.PostToPath("MULTIPLAYER/games/g1/moves", "pA:K-S;", posted.OnSuccess(),
                       posted.OnFailure());
    manager.GetFromPath("MULTIPLAYER/games/g1/moves", read.OnSnapshot(), read.OnFailure());
    // A missing fallback does not silence the failure: the post line is expected a second time in
    // the error log.
    manager.PostToPath("MULTIPLAYER/games/g1/moves", "pA:K-S;");  // no callbacks

    EXPECT_EQ(posted.successes, 0);
    ASSERT_THAT(posted.errors, SizeIs(1));
    EXPECT_EQ(posted.errors[0].code, c.code);
    EXPECT_THAT(read.values, IsEmpty());
    ASSERT_THAT(read.errors, SizeIs(1));
    EXPECT_EQ(read.errors[0].code, c.code);
    EXPECT_THAT(log.Lines(engine::LogLevel::error), ElementsAre(c.postLine, c.getLine, c.postLine));
    // "GetFromPath completed" is logged for a failed read as well, so it does not mean that a
    // value arrived. The line that does, "CALLBACK", is absent here, as is the success line of the
    // posts.
    EXPECT_THAT(log.Lines(engine::LogLevel::info),
                ElementsAre("POST TO PATH MULTIPLAYER/games/g1/moves pA:K-S;", "GetFromPath",
                            "GetFromPath completed: MULTIPLAYER/games/g1/moves",
                            "POST TO PATH MULTIPLAYER/games/g1/moves pA:K-S;"));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FailedOperationTest,
    ::testing::Values(FailureCase{DatabaseErrorCode::unavailable, "no answer in time",
                                  "PostToPath encountered an error: no answer in time",
                                  "GetFromPath encountered an error: no answer in time"},
                      FailureCase{DatabaseErrorCode::permission, "not permitted to this user",
                                  "PostToPath encountered an error: not permitted to this user",
                                  "GetFromPath encountered an error: not permitted to this user"},
                      FailureCase{DatabaseErrorCode::cancelled, "the database closed",
                                  "PostToPath was canceled.", "GetFromPath was canceled."}));

TEST_F(PathOperationsTest, GetFromPathHandsOverTheSnapshot) {
    // Written through the root and not with PostToPath, so the manager's read is tested apart from
    // its write and no post lines are logged.
    Root().Child("MULTIPLAYER/games/g1/moves").SetValue("pA:K-S;");
    Idle();
    LogCapture log;
    Outcome read;
    manager.GetFromPath("MULTIPLAYER/games/g1/moves", read.OnSnapshot(), read.OnFailure());
    // Keeps the first read's "CALLBACK" line ahead of the second read's "GetFromPath" line.
    Idle();
    manager.GetFromPath("MULTIPLAYER/games/g2/moves", read.OnSnapshot());
    Idle();
    // Nothing was written under g2: reading an absent node is a success with a null value, not an
    // error.
    EXPECT_THAT(read.values, ElementsAre(Json("pA:K-S;"), Json()));
    EXPECT_THAT(read.errors, IsEmpty());
    EXPECT_THAT(log.Lines(engine::LogLevel::info),
                ElementsAre("GetFromPath", "GetFromPath completed: MULTIPLAYER/games/g1/moves",
                            "CALLBACK", "GetFromPath",
                            "GetFromPath completed: MULTIPLAYER/games/g2/moves", "CALLBACK"));
}

TEST_F(PathOperationsTest, AListenerHearsTheValueOnceThenEveryChangeUntilStopped) {
    Root().Child("MULTIPLAYER/matchmaking/pA").SetValue("placeholder");
    Outcome heard;
    const FBDatabaseManager::Listener listener = manager.ListenForValueChanged(
        "MULTIPLAYER/matchmaking/pA", heard.OnChange(), heard.OnFailure());
    // The first value has to be delivered before the next write; otherwise the listener might hear
    // "g42" without "placeholder" before it.
    Idle();
    EXPECT_THAT(heard.values, ElementsAre(Json("placeholder")));
    Root().Child("MULTIPLAYER/matchmaking/pA").SetValue("g42");
    Idle();
    EXPECT_THAT(heard.values, ElementsAre(Json("placeholder"), Json("g42")));

    manager.StopListeningForValueChanged(listener);
    Root().Child("MULTIPLAYER/matchmaking/pA").SetValue("g43");
    Idle();
    // Still the two values from before the stop, although "g43" was written and the database is
    // idle again.
    EXPECT_THAT(heard.values, SizeIs(2));
    EXPECT_THAT(heard.errors, IsEmpty());
}

TEST_F(PathOperationsTest, AListenerOfARefusedPathHearsOneError) {
    LogCapture log;
    Outcome heard;
    // A listener handle comes back even for a refused path, so callers can stop it without
    // checking whether the subscription succeeded.
    const FBDatabaseManager::Listener listener = manager.ListenForValueChanged(
        "MULTIPLAYER/games//deck", heard.OnChange(), heard.OnFailure());
    Idle();
    EXPECT_THAT(heard.values, IsEmpty());
    ASSERT_THAT(heard.errors, SizeIs(1));
    EXPECT_EQ(heard.errors[0].code, DatabaseErrorCode::invalidPath);
    EXPECT_THAT(log.Lines(engine::LogLevel::error), Contains(heard.errors[0].message));
    manager.StopListeningForValueChanged(listener);  // nothing to stop
}

TEST_F(PathOperationsTest, EveryErroneousEventGoesToTheFallbackAndTheListenerStays) {
    // The test keeps its own share of the backend to call Deliver() on it. The error given here
    // stays unused because the test makes no reads or writes.
    auto backend = std::make_shared<FailingTreeDatabase>(
        DatabaseError{DatabaseErrorCode::unavailable, "unused"});
    Use(backend);
    LogCapture log;
    Outcome heard;
    const FBDatabaseManager::Listener listener = manager.ListenForValueChanged(
        "MULTIPLAYER/games/g1/moves", heard.OnChange(), heard.OnFailure());
    backend->Deliver({{}, DatabaseError{DatabaseErrorCode::unavailable, "watch lost"}});
    backend->Deliver({{}, DatabaseError{DatabaseErrorCode::permission, "not permitted"}});
    // Arrives after two errors, which shows that neither of them ended the subscription.
    backend->Deliver({engine::Snapshot("moves", "pA:K-S;"), std::nullopt});
    EXPECT_THAT(heard.values, ElementsAre(Json("pA:K-S;")));
    ASSERT_THAT(heard.errors, SizeIs(2));
    EXPECT_EQ(heard.errors[0].message, "watch lost");
    EXPECT_EQ(heard.errors[1].code, DatabaseErrorCode::permission);
    // A listener's errors are logged as the bare message, without the prefix that PostToPath and
    // GetFromPath put before theirs.
    EXPECT_THAT(log.Lines(engine::LogLevel::error), ElementsAre("watch lost", "not permitted"));

    manager.StopListeningForValueChanged(listener);
    // Stopping has emptied the listener's slot, so Deliver() skips it and the count of values
    // stays at 1.
    backend->Deliver({engine::Snapshot("moves", "pA:K-S;pB:Q-H;"), std::nullopt});
    EXPECT_THAT(heard.values, SizeIs(1));
}

}  // namespace
}  // namespace vorlin
