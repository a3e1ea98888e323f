/*
 * Turns the value events of a node into events about its single children. ListenChildren builds on
 * Listen: it keeps the last value it heard and runs the differences between that and the new one
 * through the listener. The kept value starts as null, so the first event tells the children
 * already there as additions.
 */
#include "engine/db/child_changes.h"

#include <memory>

#include "engine/db/tree_database.h"

namespace engine {

const Json& ChildrenOf(const Json& value) {
    static const Json kNone = Json::object();
    return value.is_object() ? value : kNone;
}

// Both objects keep their children ordered by name: one pass over the two together.
std::vector<ChildChange> ChildChangesBetween(const Json& before, const Json& after) {
    const Json& old = ChildrenOf(before);
    const Json& now = ChildrenOf(after);
    std::vector<ChildChange> changes;
    auto was = old.begin();
    auto is = now.begin();
    while (was != old.end() || is != now.end()) {
        // A side that has run out lets the other go first, so key() is not called on an end
        // iterator. From {a, c} to {b, c}: a is told as gone, b as new, and c only if its value
        // differs.
        const int order = was == old.end() ? 1 : is == now.end() ? -1 : was.key().compare(is.key());
        if (order < 0) {
            changes.push_back(ChildChange::Of(was.key(), nullptr));
        } else if (order > 0 || was.value() != is.value()) {
            changes.push_back(ChildChange::Of(is.key(), is.value()));
        }
        if (order <= 0) ++was;
        if (order >= 0) ++is;
    }
    return changes;
}

// Told from the node's values: each event's differences from the one before.
ListenerId TreeDatabase::ListenChildren(const NodePath& path, ChildListener listener) {
    struct Seen {
        Json value;
        bool currentTold = false;
    };
    auto seen = std::make_shared<Seen>();
    return Listen(path, [seen, listener = std::move(listener)](const ValueChange& change) {
        if (change.error) {
            listener(ChildChange::Failed(*change.error));
            return;
        }
        for (const ChildChange& child : ChildChangesBetween(seen->value, change.snapshot.Value()))
            listener(child);
        seen->value = change.snapshot.Value();
        // Follows the first value that arrives, even one without children; an error before it does
        // not count.
        if (!seen->currentTold) {
            seen->currentTold = true;
            listener(ChildChange::CurrentDone());
        }
    });
}

}  // namespace engine
