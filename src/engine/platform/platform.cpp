#include "engine/platform/platform.h"

#include <sys/utsname.h>
#include <unistd.h>

#include <mutex>

#include "engine/platform/log.h"

namespace engine {

namespace {

struct State {
    std::string deviceName;
    std::string deviceModel;
    NetworkReachability reachability = NetworkReachability::viaLocalAreaNetwork;
    std::string appVersion = "0.1.0";
    bool isAndroid = false;
    bool backKeyThisFrame = false;
    std::function<void()> sendToBackground;
};

std::string HostName() {
    char name[256] = {};
    return gethostname(name, sizeof name - 1) == 0 && name[0] != '\0' ? name : "desktop";
}

std::string MachineModel() {
    utsname info{};
    if (uname(&info) != 0) return "unknown";
    return std::string(info.sysname) + " " + info.machine;
}

State& Current() {
    static State state = [] {
        State initial;
        initial.deviceName = HostName();
        initial.deviceModel = MachineModel();
        return initial;
    }();
    return state;
}

}  // namespace

std::string Platform::DeviceName() {
    return Current().deviceName;
}
std::string Platform::DeviceModel() {
    return Current().deviceModel;
}
NetworkReachability Platform::Reachability() {
    return Current().reachability;
}
std::string Platform::AppVersion() {
    return Current().appVersion;
}
bool Platform::IsAndroid() {
    return Current().isAndroid;
}
bool Platform::IsEditor() {
    return false;
}

void Platform::SetDeviceName(std::string name) {
    Current().deviceName = std::move(name);
}
void Platform::SetDeviceModel(std::string model) {
    Current().deviceModel = std::move(model);
}
void Platform::SetReachability(NetworkReachability reachability) {
    Current().reachability = reachability;
}
void Platform::SetAppVersion(std::string version) {
    Current().appVersion = std::move(version);
}
void Platform::SetIsAndroid(bool isAndroid) {
    Current().isAndroid = isAndroid;
}

void Platform::NotifyBackKey() {
    Current().backKeyThisFrame = true;
}
bool Platform::IsBackButton() {
    return Current().backKeyThisFrame;
}
void Platform::EndFrame() {
    Current().backKeyThisFrame = false;
}

void Platform::SendAppToBackground() {
    if (Current().sendToBackground) {
        Current().sendToBackground();
    } else {
        Log::Info("the app would move to the background here");
    }
}

void Platform::SetSendToBackground(std::function<void()> action) {
    Current().sendToBackground = std::move(action);
}

}  // namespace engine
