/*
 * Adds a layer over an existing tree database that passes calls, handlers and listener ids through
 * unchanged, so answers come straight from the wrapped tree.
 */
#pragma once

#include <memory>
#include <utility>

#include "engine/db/tree_database.h"

namespace testing::db {

// A backend that hands every operation to another: a test derives from it and changes only the
// operations it interferes with.
class ForwardingTreeDatabase : public engine::TreeDatabase {
  public:
    // The tree must not be null, as the methods dereference it unchecked; ownership is shared with
    // the caller.
    explicit ForwardingTreeDatabase(std::shared_ptr<engine::TreeDatabase> tree)
        : tree_(std::move(tree)) {}

    void Set(const engine::NodePath& path, engine::Json value,
             engine::WriteHandlers handlers) override {
        tree_->Set(path, std::move(value), std::move(handlers));
    }
    void Get(const engine::NodePath& path, engine::ReadHandlers handlers) override {
        tree_->Get(path, std::move(handlers));
    }
    void Transact(const engine::NodePath& path, engine::TransactionUpdate update,
                  engine::TransactionHandlers handlers) override {
        tree_->Transact(path, std::move(update), std::move(handlers));
    }
    // The id is the wrapped tree's own, which is why Unlisten can hand it back untranslated.
    engine::ListenerId Listen(const engine::NodePath& path,
                              engine::ValueListener listener) override {
        return tree_->Listen(path, std::move(listener));
    }
    void Unlisten(engine::ListenerId id) override { tree_->Unlisten(id); }
    void Complete(std::function<void()> work) override { tree_->Complete(std::move(work)); }
    // Waits for the wrapped tree alone: an override that holds work back itself must also wait for
    // that here.
    void WaitUntilIdle() override { tree_->WaitUntilIdle(); }

  protected:
    const std::shared_ptr<engine::TreeDatabase> tree_;
};

}  // namespace testing::db
