#include "view/card_pictures.h"

#include "engine/ui/element.h"
#include "settings/player_prefs_utils.h"
#include "shell/deck_colours.h"

namespace vorlin {

std::string FacePicture(const Card& card) {
    const std::optional<std::string> picture = Card::GetCardSpritePath(card);
    if (!picture) return {};
    return DeckColours::FacePicture(*picture, PlayerPrefsUtils::UsesFourColourDeck());
}

void SetCardPicture(engine::Element& element, const std::string& resourcePath) {
    engine::Image* image = element.Edit<engine::Image>();
    if (image == nullptr) {
        element.Add(engine::Image{resourcePath});
    } else {
        image->resourcePath = resourcePath;
    }
}

}  // namespace vorlin
