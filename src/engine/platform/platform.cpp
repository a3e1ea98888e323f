/*
 * Keeps one process-wide set of platform values, which starts as what the system reported and can
 * be swapped whole. The getters read it under one mutex, through a full copy or a single field, so
 * a reader does not see half of a replacement. Reachability falls back to the system's current
 * answer when the set holds none. The background hook sits outside that mutex.
 */
#include "engine/platform/platform.h"

#include <mutex>
#include <utility>

#include "engine/platform/log.h"
#include "engine/platform/system_info.h"

namespace engine {

namespace {

std::mutex& ValuesMutex() {
    static std::mutex mutex;
    return mutex;
}
PlatformValues& CurrentValues() {
    // Filled on first use, which happens with ValuesMutex held; SystemValues takes no lock of its
    // own, so this cannot deadlock.
    static PlatformValues values = Platform::SystemValues();
    return values;
}
PlatformValues Snapshot() {
    std::lock_guard lock(ValuesMutex());
    return CurrentValues();
}
// One field, without copying the texts (asked every frame).
template <class Field>
Field Read(Field PlatformValues::*field) {
    std::lock_guard lock(ValuesMutex());
    return CurrentValues().*field;
}

Platform::BackgroundHook& Hook() {
    static Platform::BackgroundHook hook;
    return hook;
}

}  // namespace

PlatformValues Platform::SystemValues() {
    // Built on the first call, so a host name changed later is not picked up. An absent
    // reachability leaves the answer to SystemReachability.
    static const PlatformValues system{
        .deviceName = SystemDeviceName(),
        .deviceModel = SystemDeviceModel(),
        .reachability = std::nullopt,
        .appVersion = kAppVersion,
        .isAndroid = kIsAndroid,
        .isEditor = false,
    };
    return system;
}

PlatformValues Platform::Values() {
    return Snapshot();
}

PlatformValues Platform::SetValues(PlatformValues values) {
    std::lock_guard lock(ValuesMutex());
    return std::exchange(CurrentValues(), std::move(values));
}

std::string Platform::DeviceName() {
    return Snapshot().deviceName;
}
std::string Platform::DeviceModel() {
    return Snapshot().deviceModel;
}
NetworkReachability Platform::Reachability() {
    return Snapshot().reachability.value_or(SystemReachability());
}
std::string Platform::AppVersion() {
    return Snapshot().appVersion;
}
bool Platform::IsAndroid() {
    return Read(&PlatformValues::isAndroid);
}
bool Platform::IsEditor() {
    return Read(&PlatformValues::isEditor);
}

Platform::BackgroundHook Platform::SetSendToBackgroundHook(BackgroundHook hook) {
    return std::exchange(Hook(), std::move(hook));
}

void Platform::SendAppToBackground() {
    if (Hook()) {
        Hook()();
    } else {
        Log::Info("Sending the app to the background is not available here.");
    }
}

}  // namespace engine
