#pragma once

#include <functional>
#include <optional>
#include <string>

namespace engine {

enum class NetworkReachability { notReachable, viaCarrierData, viaLocalAreaNetwork };

// What the platform reports about the device and the app. Start-up and tests may replace it.
struct PlatformValues {
    std::string deviceName;
    std::string deviceModel;
    // Absent: the system is asked at every call.
    std::optional<NetworkReachability> reachability;
    std::string appVersion;
    bool isAndroid = false;
    bool isEditor = false;  // running inside the development tools

    friend bool operator==(const PlatformValues&, const PlatformValues&) = default;
};

// Platform services. The device values may be read from any thread; the back key and the
// background hook belong to the main thread.
struct Platform {
    static std::string DeviceName();
    static std::string DeviceModel();
    static NetworkReachability Reachability();
    static std::string AppVersion();
    static bool IsAndroid();
    static bool IsEditor();

    // The values as read from this system when the process started.
    static PlatformValues SystemValues();
    static PlatformValues Values();
    // Replaces the values; returns the previous ones so a test can put them back.
    static PlatformValues SetValues(PlatformValues values);

    // The back key (Escape on a desktop). Input reports each key-down before the frame's
    // updates run; the frame loop ends every frame with EndFrame.
    static void NotifyBackKey();
    static void EndFrame();
    // True in the frame in which the back key went down, and in no later one.
    static bool IsBackButton();

    // Moves the app's whole task to the background without ending it. The window layer
    // installs how; until then the request is only logged. Returns the previous hook.
    using BackgroundHook = std::function<void()>;
    static BackgroundHook SetSendToBackgroundHook(BackgroundHook hook);
    static void SendAppToBackground();
};

}  // namespace engine
