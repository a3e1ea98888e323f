#include "stats/fb_database_manager.h"

namespace vorlin {

namespace {
FBDatabaseManager::Sink& CurrentSink() {
    static FBDatabaseManager::Sink sink;
    return sink;
}
}  // namespace

bool FBDatabaseManager::CanUseDatabase() {
    return CurrentSink().save && CurrentSink().increment;
}

void FBDatabaseManager::SaveToFirebase(const std::string& type, const std::string& value) {
    if (CanUseDatabase()) CurrentSink().save(type, value);
}

void FBDatabaseManager::IncrementFirebaseValue(const std::string& type) {
    if (CanUseDatabase()) CurrentSink().increment(type);
}

void FBDatabaseManager::SetSink(Sink sink) {
    CurrentSink() = std::move(sink);
}

}  // namespace vorlin
