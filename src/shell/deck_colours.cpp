/*
 * Switches card faces between the two picture sets by changing the folder in front of a shared
 * name, for one path or a whole tree of elements.
 */
#include "shell/deck_colours.h"

#include "engine/ui/element.h"

namespace vorlin {

namespace {

// The result points into picture and lives no longer than it. The folders' closing slash keeps the
// sets apart: "Images/DeckFourColour/x" does not start with "Images/Deck/".
std::string_view NameIn(std::string_view picture, const std::string& folder) {
    if (picture.size() <= folder.size() || !picture.starts_with(folder)) return {};
    return picture.substr(folder.size());
}

}  // namespace

std::string DeckColours::FacePicture(std::string_view twoColourPicture, bool fourColours) {
    const std::string_view name = NameIn(twoColourPicture, twoColourFolder);
    if (name.empty() || !fourColours) return std::string(twoColourPicture);
    return fourColourFolder + std::string(name);
}

void DeckColours::Show(engine::Element& root, bool fourColours) {
    if (const engine::Image* image = root.Get<engine::Image>()) {
        std::string_view name = NameIn(image->resourcePath, twoColourFolder);
        if (name.empty()) name = NameIn(image->resourcePath, fourColourFolder);
        if (!name.empty()) {
            const std::string& folder = fourColours ? fourColourFolder : twoColourFolder;
            // Built as a string of its own, because name still points into the path that is about
            // to be replaced.
            std::string picture = folder + std::string(name);
            if (picture != image->resourcePath) root.Edit<engine::Image>()->resourcePath = picture;
        }
    }
    for (std::size_t i = 0; i < root.ChildCount(); ++i) Show(root.Child(i), fourColours);
}

}  // namespace vorlin
