#pragma once

#include <cstdint>
#include <mutex>

namespace vorlin {

// A setting read at every text, card and sound, kept until its store changes. Safe to read from
// several threads.
template <class T>
class CachedSetting {
  public:
    template <class Read>
    T Get(std::uint64_t generation, const Read& read) const {
        std::lock_guard lock(mutex_);
        if (seen_ != generation) {
            value_ = read();
            seen_ = generation;
        }
        return value_;
    }

  private:
    mutable std::mutex mutex_;
    mutable std::uint64_t seen_ = 0;  // no generation is 0
    mutable T value_{};
};

}  // namespace vorlin
