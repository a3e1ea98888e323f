/*
 * Checks how a preload picks pictures from a scene's JSON and hands them over decoded.
 * NamedInScene lists the resources; a PicturePreload built from a locator and a scene file then
 * gives each picture out through Take, and null means the caller gets nothing from it. The tests
 * write small PNG files of different sizes into a temporary directory, so the size of a surface
 * tells which picture came back.
 */
#include "engine/sdl/picture_preload.h"

#include <SDL_image.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "sdl_test_support.h"

namespace engine::test {
namespace {

void WritePng(const std::filesystem::path& file, int w, int h) {
    std::filesystem::create_directories(file.parent_path());
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(surface, nullptr, 0xFF336699);
    IMG_SavePNG(surface, file.c_str());
    SDL_FreeSurface(surface);
}

TEST(PicturePreload, NamesThePicturesOfImagesInTheOrderTheSceneFirstNamesThem) {
    // Covers the cases that could upset the list: a nested image, a text whose value is the word
    // resource, a second mention of felt, and an image with no resource. Only felt and card may
    // come out, in that order.
    const std::string scene = R"({"children": [
        {"name": "Felt", "image": {"resource": "Images/felt"}},
        {"name": "Plate", "text": {"text": "resource"}, "children": [
            {"name": "Card", "image": {"resource": "Images/card"}},
            {"name": "Again", "image": {"resource": "Images/felt", "tint": [1, 2, 3, 4]}}]},
        {"name": "Nameless", "image": {}}]})";
    EXPECT_EQ(PicturePreload::NamedInScene(scene),
              (std::vector<std::string>{"Images/felt", "Images/card"}));
    EXPECT_TRUE(PicturePreload::NamedInScene("{ not json").empty());
}

// Each picture of the scene is handed out once, decoded as the cache would load it; pictures
// drawn from SVG layers, and what the scene does not name, are left to the cache.
TEST(PicturePreload, HandsOutEachDecodedPictureOnce) {
    const std::filesystem::path root = UniqueTempDir("preload");
    WritePng(root / "Images" / "felt.png", 12, 7);
    WritePng(root / "Images" / "card.png", 4, 6);
    // card now has both a PNG and a layer file. The layer file decides, so Take returns null for
    // it although the PNG could be decoded.
    std::ofstream(root / "Images" / "card.svglayer") << "document /nowhere.svg\n";
    WritePng(root / "Images" / "other.png", 3, 3);
    std::ofstream(root / "scene.json")
        << R"({"children": [{"name": "A", "image": {"resource": "Images/felt"}},
                            {"name": "B", "image": {"resource": "Images/card"}},
                            {"name": "C", "image": {"resource": "Images/missing"}}]})";
    {
        PicturePreload preload(ResourceLocator({root}), root / "scene.json");
        const SurfacePtr felt = preload.Take("Images/felt");
        ASSERT_NE(felt, nullptr);
        EXPECT_EQ(felt->w, 12);
        EXPECT_EQ(felt->h, 7);
        EXPECT_EQ(preload.Take("Images/felt"), nullptr);
        EXPECT_EQ(preload.Take("Images/card"), nullptr);
        EXPECT_EQ(preload.Take("Images/missing"), nullptr);
        EXPECT_EQ(preload.Take("Images/other"), nullptr);
    }
    // A preload dropped at once ends without waiting for the rest.
    { PicturePreload dropped(ResourceLocator({root}), root / "scene.json"); }
    // Both preloads have left their scopes by now, so neither is still using the directory when it
    // is deleted.
    std::filesystem::remove_all(root);
}

}  // namespace
}  // namespace engine::test
