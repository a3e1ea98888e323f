#include "view/card_pictures.h"

#include "engine/ui/element.h"

namespace vorlin {

std::string FacePicture(const Card& card) {
    return Card::GetCardSpritePath(card).value_or(std::string());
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
