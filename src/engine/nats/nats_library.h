#pragma once

namespace engine {

// The NATS client library is one per process: it starts with its first user and, when the last
// one goes, is closed and waited for, so that none of its threads outlives its users.
class NatsLibrary {
  public:
    // Held by every user of the library, for as long as it uses it.
    class Use {
      public:
        Use();
        ~Use();
        Use(const Use&) = delete;
        Use& operator=(const Use&) = delete;
    };
};

}  // namespace engine
