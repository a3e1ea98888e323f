#pragma once

#include <functional>
#include <string>

#include "engine/ads/ad_types.h"

namespace engine {

class Element;
class Scene;

// The element names of a house ad on screen, for tests and tools that read it back.
struct HouseAdNames {
    static inline const std::string interstitial = "HouseInterstitial";
    static inline const std::string rewarded = "HouseRewarded";
    static inline const std::string backdrop = "Backdrop";
    static inline const std::string title = "Title";
    static inline const std::string message = "Message";
    static inline const std::string countdown = "Countdown";  // rewarded only
    static inline const std::string closeButton = "CloseButton";
};

// Builds a house ad as the scene root's last child: drawn over everything and taking every
// touch. Touching its close button removes the overlay, then runs onClose.
Element& BuildHouseAdOverlay(Scene& scene, AdFormat format, std::function<void()> onClose);

// Whether a house ad is on screen in the scene.
bool IsHouseAdShowing(Scene& scene);

}  // namespace engine
