#pragma once

namespace engine {

// Whether this run lost a write of the player's data. A store that cannot write its file keeps
// its values in memory only and says so here, so that the player can be told, once a run, that
// progress is not being saved. Any thread.
struct UnsavedWrites {
    // Also wakes the frame loop, so that a notice waiting for it is shown at once.
    static void Note();
    static bool Any();
    // True the first time it is asked after a write was lost, false ever after in this run: the
    // player hears of it once, not at every failed write.
    static bool TakeNotice();
    // Forgets the run's lost writes (tests).
    static void Reset();
};

}  // namespace engine
