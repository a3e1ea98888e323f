#pragma once

#include <string>

#include "rules/game_type.h"
#include "shell/go_names.h"

namespace vorlin {

// The picture of the variant on the game screen's variant button.
inline const std::string& VariantPicture(GameType variant) {
    return variant == GameType::reverse ? GONames::reverseImage : GONames::regularImage;
}

}  // namespace vorlin
