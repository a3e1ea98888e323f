/*
 * Keeps in one place the names by which elements are looked up, the path of the card back and the
 * layout's reference size. The names must match those in the scenes: one changed on one side only
 * still compiles, and the lookup misses when it runs.
 */
#pragma once

#include <string>

namespace vorlin {

// Names of the child elements the game screen looks up. A prefixed name is followed directly by
// the decimal number.
struct GONames {
    static inline const std::string placeholderCard = "PlaceholderCard";
    static inline const std::string animationCard = "AnimationCard";
    static inline const std::string shufflingCards = "ShufflingCards";
    static inline const std::string deckLabel = "DeckLabel";
    static inline const std::string deckCardImage = "DeckImage";
    static inline const std::string deckButton = "DeckButton";
    // Joined with a number, 3 for example, this gives "ShuffleCard3", with no separator or leading
    // zero.
    static inline const std::string shuffleCardPrefix = "ShuffleCard";
    static inline const std::string menuList = "Menu";
    static inline const std::string menuTitleContainer = "MenuTitleContainer";
    static inline const std::string menuTitle = "MenuTitle";
    static inline const std::string menuBackgroundButton = "MenuBackgroundButton";
    static inline const std::string horizontalNotches = "HorizontalNotches";
    static inline const std::string horizontalNotchPrefix = "HorizontalNotch";
    static inline const std::string verticalNotch = "VerticalNotch";
    static inline const std::string playerName = "Name";
    static inline const std::string takenCardsGridContainer = "GridContainer";
    static inline const std::string takenCardsGrid = "Grid";
    static inline const std::string takenCardsCloseButton = "CloseButton";
    // The same text as tableCardImage, but a constant of its own: changing one does not change the
    // other.
    static inline const std::string playerDeckCardImage = "Image";
    static inline const std::string tableCardImage = "Image";
    static inline const std::string cardIndicator = "Indicator";
    // The alert names are joined with slashes into paths such as "AlertPopup/Title" and
    // "AlertPopup/Buttons/OKButton".
    static inline const std::string alertPopup = "AlertPopup";
    static inline const std::string alertTitle = "Title";
    static inline const std::string alertMessage = "Message";
    static inline const std::string alertButtons = "Buttons";
    static inline const std::string alertOK = "OKButton";
    static inline const std::string alertYes = "YesButton";
    static inline const std::string alertNo = "NoButton";
    static inline const std::string regularImage = "RegularImage";
    static inline const std::string reverseImage = "ReverseImage";
    static inline const std::string winnerIndicator = "WinnerIndicator";
};

struct ImageNames {
    // A picture path, not an element name. It lies outside both deck folders, so switching the
    // deck colours leaves it alone.
    static inline const std::string cardBack = "Images/card_back";
};

// The reference screen size the layout is designed for.
struct UISizes {
    // Floats keep the fraction when a scale is worked out: 1000 / refWidth is 1.25, where whole
    // numbers would give 1.
    static constexpr float refWidth = 800;
    static constexpr float refHeight = 600;
};

}  // namespace vorlin
