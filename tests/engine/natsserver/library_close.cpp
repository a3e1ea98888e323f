// The NATS client library stays open while this binary runs (the server kit never closes it:
// others may use it); it is closed once, after the last test, so its threads end before exit.
#include <gtest/gtest.h>
#include <nats/nats.h>

namespace {

class CloseNatsLibrary : public ::testing::Environment {
  public:
    void TearDown() override { nats_CloseAndWait(5000); }
};

const auto* const kRegistered = ::testing::AddGlobalTestEnvironment(new CloseNatsLibrary);

}  // namespace
