/*
 * Checks how a resource name without an extension is turned into a file under an ordered list of
 * roots. Each test gets a fresh tree with a build and a source folder that share one picture, so
 * the path found shows which root answered.
 */
#include "engine/sdl/resource_locator.h"

#include <gtest/gtest.h>

#include <fstream>

#include "sdl_test_support.h"

namespace engine {
namespace {

class ResourceLocatorTest : public testing::Test {
  protected:
    void SetUp() override {
        root = test::UniqueTempDir("locator");
        Touch(root / "build" / "Images" / "Deck" / "ace_spades.png");
        Touch(root / "build" / "Audio" / "button.wav");
        Touch(root / "source" / "Images" / "card_back.png");
        Touch(root / "source" / "Images" / "Deck" / "ace_spades.png");
        Touch(root / "source" / "Audio" / "button.ogg");
    }
    void TearDown() override { std::filesystem::remove_all(root); }

    static void Touch(const std::filesystem::path& file) {
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file) << "x";
    }

    std::filesystem::path root;
};

TEST_F(ResourceLocatorTest, PathsGetTheirExtensionAndTheFirstRootWins) {
    const ResourceLocator locator({root / "build", root / "source"});
    EXPECT_EQ(locator.Find("Images/Deck/ace_spades", {"png"}),
              root / "build" / "Images" / "Deck" / "ace_spades.png");
    EXPECT_EQ(locator.Find("Images/card_back", {"png"}),
              root / "source" / "Images" / "card_back.png");
    // Build holds only the wav and source only the ogg, so the lookup after this one, limited to
    // ogg, has to pass over the first root.
    EXPECT_EQ(locator.Find("Audio/button", {"wav", "ogg"}),
              root / "build" / "Audio" / "button.wav");
    EXPECT_EQ(locator.Find("Audio/button", {"ogg"}), root / "source" / "Audio" / "button.ogg");
    EXPECT_FALSE(locator.Find("Images/Deck/king_clubs", {"png"}));
    EXPECT_FALSE(locator.Find("Images/card_back", {"jpg"}));
    EXPECT_FALSE(locator.Find("Images/Deck", {"png"})) << "a folder is no resource";
}

TEST_F(ResourceLocatorTest, NothingOutsideTheRootsIsFound) {
    const ResourceLocator locator({root / "build"});
    // With .png added, this path leads from build to a picture that exists, so an empty result
    // means the name was refused, not that the file was absent.
    EXPECT_FALSE(locator.Find("../source/Images/card_back", {"png"}));
    // Joining an absolute path with std::filesystem discards the root before it, so this name too
    // would reach a real picture.
    EXPECT_FALSE(locator.Find((root / "source" / "Images" / "card_back").string(), {"png"}));
    EXPECT_FALSE(locator.Find("", {"png"}));
}

}  // namespace
}  // namespace engine
