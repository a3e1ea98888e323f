#pragma once

#include <atomic>
#include <mutex>
#include <string>
#include <utility>

namespace vorlin {

// The last advertising error text: set by the SDK's thread, taken by the frame update. A newer
// text replaces one not yet taken.
class AdErrorText {
  public:
    void Set(std::string text) {
        std::lock_guard lock(mutex_);
        text_ = std::move(text);
        set_.store(!text_.empty());
    }
    // The text, leaving it empty.
    std::string Take() {
        if (!set_.load()) return {};  // asked every frame: no lock while nothing came
        std::lock_guard lock(mutex_);
        set_.store(false);
        return std::exchange(text_, {});
    }
    bool IsEmpty() const {
        std::lock_guard lock(mutex_);
        return text_.empty();
    }

  private:
    mutable std::mutex mutex_;
    std::string text_;
    std::atomic<bool> set_{false};
};

}  // namespace vorlin
