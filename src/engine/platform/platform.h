#pragma once

#include <functional>
#include <string>

namespace engine {

enum class NetworkReachability { notReachable, viaCarrierData, viaLocalAreaNetwork };

// What the device tells about itself, and the back key. Values can be replaced (tests, the
// window layer); reading is cheap and happens on the main thread.
struct Platform {
    static std::string DeviceName();
    static std::string DeviceModel();
    static NetworkReachability Reachability();
    static std::string AppVersion();
    static bool IsAndroid();
    static bool IsEditor();

    static void SetDeviceName(std::string name);
    static void SetDeviceModel(std::string model);
    static void SetReachability(NetworkReachability reachability);
    static void SetAppVersion(std::string version);
    static void SetIsAndroid(bool isAndroid);

    // The back key: reported by input when it goes down, true for the rest of that frame.
    static void NotifyBackKey();
    static bool IsBackButton();
    // Called by the frame loop when a frame ends: the back key of that frame is spent.
    static void EndFrame();

    // Moves the app to the background (the window layer installs how).
    static void SendAppToBackground();
    static void SetSendToBackground(std::function<void()> action);
};

}  // namespace engine
