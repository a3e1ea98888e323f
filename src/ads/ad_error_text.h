#pragma once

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
    }
    // The text, leaving it empty.
    std::string Take() {
        std::lock_guard lock(mutex_);
        return std::exchange(text_, {});
    }
    bool IsEmpty() const {
        std::lock_guard lock(mutex_);
        return text_.empty();
    }

  private:
    mutable std::mutex mutex_;
    std::string text_;
};

}  // namespace vorlin
