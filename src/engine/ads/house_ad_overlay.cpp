/*
 * Builds the house ad from ordinary scene elements: a backdrop, a title, a message, a countdown
 * for the rewarded format and a close button. The name given to the overlay under the scene root
 * is also how IsHouseAdShowing finds it again, so no separate record of a showing ad is kept here.
 */
#include "engine/ads/house_ad_overlay.h"

#include "engine/ui/element.h"
#include "engine/ui/scene.h"
#include "engine/ui/tree_edit.h"

namespace engine {

namespace {
// Ads are not translated: the house ad speaks the brand's own words.
constexpr const char* kInterstitialMessage = "Two players, one deck, a race to 101.";
constexpr const char* kRewardedMessage = "Watch to the end to earn your reward.";

// Adds white text as a new child of the parent; position and size are in the parent's layout
// units.
Element& AddLabel(Element& parent, const std::string& name, Vec2 position, Vec2 size,
                  const std::string& text, float fontSize, bool bold) {
    Element& label = parent.AddChild(name);
    label.SetLocalPosition(position);
    label.SetSize(size);
    label.Add(
        Text{.text = text, .fontSize = fontSize, .color = {255, 255, 255, 255}, .bold = bold});
    return label;
}
}  // namespace

Element& BuildHouseAdOverlay(Scene& scene, AdFormat format, std::function<void()> onClose) {
    const bool rewarded = format == AdFormat::rewarded;
    Element& overlay =
        scene.Root().AddChild(rewarded ? HouseAdNames::rewarded : HouseAdNames::interstitial);
    // The whole screen, whatever its shape.
    overlay.SetStretch({true, true});
    // Without this, touches beside the close button could reach the game underneath.
    overlay.SetBlocksTouches(true);

    // Added before the labels and the button, so that they are drawn over it.
    Element& backdrop = overlay.AddChild(HouseAdNames::backdrop);
    backdrop.SetStretch({true, true});
    backdrop.Add(Image{.resourcePath = "Images/backdrop", .tint = {16, 48, 40, 255}});

    // As wide as a phone held upright allows: longer texts wrap.
    AddLabel(overlay, HouseAdNames::title, {0, 110}, {420, 90}, "Vorlin", 72, true);
    AddLabel(overlay, HouseAdNames::message, {0, 10}, {420, 80},
             rewarded ? kRewardedMessage : kInterstitialMessage, 26, false);
    // The label starts empty; whoever shows the rewarded ad finds it by name and fills it in.
    if (rewarded) AddLabel(overlay, HouseAdNames::countdown, {0, -90}, {160, 80}, "", 56, true);

    Element& close = overlay.AddChild(HouseAdNames::closeButton);
    close.SetAnchor(Alignment::upperRight);
    close.SetLocalPosition({-40, -40});
    close.SetSize({48, 48});
    close.Add(Image{.resourcePath = "Images/close"});
    close.Add(Button{});
    // An empty onClose is allowed: the button then just removes the overlay.
    close.SetOnClick([&overlay, onClose = std::move(onClose)] {
        Destroy(overlay);
        if (onClose) onClose();
    });
    return overlay;
}

// Either format counts, so CheckShow refuses an interstitial while a rewarded ad is up, and the
// reverse.
bool IsHouseAdShowing(Scene& scene) {
    return scene.Root().FindChild(HouseAdNames::interstitial) != nullptr ||
           scene.Root().FindChild(HouseAdNames::rewarded) != nullptr;
}

}  // namespace engine
