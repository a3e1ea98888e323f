// A child listener on the bucket keeps the node's children itself: what it hears when the node
// turns from children to a leaf and back, and that one removed from inside its handler hears
// nothing more, not even the rest of the children it was being told.
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <future>
#include <mutex>
#include <string>
#include <vector>

#include "engine/db/database.h"
#include "engine/nats/nats_tree_database.h"
#include "support/nats_fixture.h"

namespace engine {
namespace {

using namespace std::chrono_literals;

// The lines a child listener heard: "name = value", "name gone", "current".
class Lines {
  public:
    void Add(const ChildChange& change) {
        std::lock_guard lock(mutex_);
        lines_.push_back(change.currentDone       ? std::string("current")
                         : change.value.is_null() ? change.key + " gone"
                                                  : change.key + " = " + change.value.dump());
        arrived_.notify_all();
    }
    std::vector<std::string> First(std::size_t count) {
        std::unique_lock lock(mutex_);
        arrived_.wait_for(lock, 10s, [&] { return lines_.size() >= count; });
        return lines_;
    }
    std::vector<std::string> All() {
        std::lock_guard lock(mutex_);
        return lines_;
    }

  private:
    std::mutex mutex_;
    std::condition_variable arrived_;
    std::vector<std::string> lines_;
};

class ChildListenerOnNats : public testing::nats::NatsSingleNodeTest {
  protected:
    void SetUp() override {
        testing::nats::NatsSingleNodeTest::SetUp();
        database_.emplace(std::make_shared<NatsTreeDatabase>(
            Nats().SettingsFor<NatsSettings>(NatsRole::matchmaker)));
    }
    void TearDown() override {
        database_.reset();
        testing::nats::NatsSingleNodeTest::TearDown();
    }
    DatabaseReference Node(const std::string& path) { return database_->Root().Child(path); }
    void Set(const std::string& path, Json value) {
        std::promise<void> done;
        Node(path).SetValue(
            std::move(value), [&] { done.set_value(); },
            [&](const DatabaseError& error) {
                ADD_FAILURE() << error.message;
                done.set_value();
            });
        ASSERT_EQ(done.get_future().wait_for(10s), std::future_status::ready);
    }

    std::optional<Database> database_;
};

TEST_F(ChildListenerOnNats, ALeafInPlaceOfTheChildrenIsNoChild) {
    Set("queue", Json{{"p1", 1}, {"p2", 2}});
    Lines lines;
    const ListenerId id =
        Node("queue").AddChildListener([&](const ChildChange& change) { lines.Add(change); });
    ASSERT_EQ(lines.First(3), (std::vector<std::string>{"p1 = 1", "p2 = 2", "current"}));
    Set("queue", "closed");
    ASSERT_EQ(lines.First(5).size(), 5u);
    Set("queue/p3", 3);
    EXPECT_EQ(lines.First(6), (std::vector<std::string>{"p1 = 1", "p2 = 2", "current", "p1 gone",
                                                        "p2 gone", "p3 = 3"}));
    Node("queue").RemoveChildListener(id);
}

TEST_F(ChildListenerOnNats, OneRemovedInItsHandlerHearsNothingMore) {
    Set("queue", Json{{"p1", 1}, {"p2", 2}, {"p3", 3}});
    Lines removed;
    std::promise<ListenerId> ownId;
    std::shared_future<ListenerId> id = ownId.get_future().share();
    const DatabaseReference queue = Node("queue");
    ownId.set_value(queue.AddChildListener([&, id](const ChildChange& change) {
        removed.Add(change);
        queue.RemoveChildListener(id.get());
    }));
    ASSERT_EQ(removed.First(1).size(), 1u);
    // Another listener hears a later change: by then the first would have too.
    Lines control;
    const ListenerId other =
        queue.AddChildListener([&](const ChildChange& change) { control.Add(change); });
    ASSERT_EQ(control.First(4).back(), "current");
    Set("queue/p4", 4);
    ASSERT_EQ(control.First(5).back(), "p4 = 4");
    EXPECT_EQ(removed.All().size(), 1u);
    queue.RemoveChildListener(other);
}

}  // namespace
}  // namespace engine
