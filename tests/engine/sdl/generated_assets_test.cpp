// The pictures and sounds make-assets wrote into the build tree.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "engine/sdl/nine_slice.h"
#include "engine/sdl/resource_locator.h"

namespace engine {
namespace {

const std::filesystem::path kGenerated = VORLIN_GENERATED_ASSETS_DIR;
const std::filesystem::path kSources = VORLIN_ASSETS_DIR;

// A file that cannot be opened reads as an empty string, which ReadWav turns away by its length.
std::string ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Walks the element and its children depth first; the set keeps one entry for a resource named
// twice. The contains checks come first because operator[] on a const json must not be given a
// missing key.
void CollectResources(const nlohmann::json& element, std::set<std::string>& found) {
    if (element.contains("image") && element["image"].contains("resource")) {
        found.insert(element["image"]["resource"].get<std::string>());
    }
    if (element.contains("children")) {
        for (const auto& child : element["children"]) CollectResources(child, found);
    }
}

SDL_Rect PngSize(const std::filesystem::path& file) {
    SDL_Surface* surface = IMG_Load(file.c_str());
    // A missing or undecodable picture counts as 0 x 0, so the size checks in the tests fail on it
    // without a case of their own.
    if (!surface) return {};
    const SDL_Rect size{0, 0, surface->w, surface->h};
    SDL_FreeSurface(surface);
    return size;
}

TEST(GeneratedAssets, EveryCardHasAFaceAndTheBackIsThere) {
    const char* values[] = {"ace",   "two",  "three", "four", "five",  "six", "seven",
                            "eight", "nine", "ten",   "jack", "queen", "king"};
    const char* suits[] = {"spades", "hearts", "diamonds", "clubs"};
    for (const char* deck : {"Deck", "DeckFourColour"}) {
        int faces = 0;
        for (const char* suit : suits) {
            for (const char* value : values) {
                const auto file =
                    kGenerated / "Images" / deck / (std::string(value) + "_" + suit + ".png");
                const SDL_Rect size = PngSize(file);
                EXPECT_EQ(size.w, 140) << file;
                EXPECT_EQ(size.h, 200) << file;
                // Adds 1 for a picture that loaded: 4 suits of 13 values reach 52 only if none is
                // missing.
                faces += size.w > 0;
            }
        }
        EXPECT_EQ(faces, 52) << deck;
    }
    EXPECT_EQ(PngSize(kGenerated / "Images" / "card_back.png").h, 200);
}

TEST(GeneratedAssets, EveryPictureALayoutNamesExists) {
    std::set<std::string> named;
    for (const auto& entry : std::filesystem::directory_iterator(kSources / "scenes")) {
        if (entry.path().extension() != ".json") continue;
        CollectResources(nlohmann::json::parse(ReadFile(entry.path())), named);
    }
    // With no names collected, the loop below would check nothing and pass.
    ASSERT_FALSE(named.empty());
    const ResourceLocator locator({kGenerated, kSources});
    for (const std::string& resource : named) {
        const auto file = locator.Find(resource, {"png"});
        EXPECT_TRUE(file) << resource << " is named by a layout and never made";
        // EXPECT_TRUE does not end the test, so this keeps an empty result from being dereferenced
        // while the remaining names are still checked.
        if (file) {
            EXPECT_GT(PngSize(*file).w, 0) << resource;
        }
    }
}

TEST(GeneratedAssets, SliceFilesAreValid) {
    int slices = 0;
    for (const auto& entry : std::filesystem::directory_iterator(kGenerated / "Images")) {
        if (entry.path().extension() != ".slice") continue;
        ++slices;
        const auto slice = ParseNineSlice(ReadFile(entry.path()));
        ASSERT_TRUE(slice) << entry.path();
        auto picture = entry.path();
        picture.replace_extension(".png");
        const SDL_Rect size = PngSize(picture);
        // Strictly less, so something is left between the borders to stretch: 8 + 8 fits a picture
        // 24 wide but not one 16 wide.
        EXPECT_LT(slice->left + slice->right, static_cast<float>(size.w)) << picture;
        EXPECT_LT(slice->top + slice->bottom, static_cast<float>(size.h)) << picture;
    }
    EXPECT_GE(slices, 3);
}

struct Wav {
    int channels = 0;
    int rate = 0;
    int bits = 0;
    std::vector<float> samples;
};

// Reads size bytes as a little-endian number, from the last byte to the first: 44 AC 00 00 becomes
// 0xAC44, which is 44100. A range past the end throws, since at() checks it.
std::uint32_t Le(const std::string& bytes, std::size_t at, int size) {
    std::uint32_t value = 0;
    for (int i = size - 1; i >= 0; --i) {
        value = value << 8 | static_cast<std::uint8_t>(bytes.at(at + static_cast<std::size_t>(i)));
    }
    return value;
}

Wav ReadWav(const std::filesystem::path& file) {
    const std::string bytes = ReadFile(file);
    Wav wav;
    // Only the plain 44-byte header is accepted. Anything else returns a Wav with 0 channels, on
    // which the ASSERT_EQ in the sound test stops.
    if (bytes.size() < 44 || bytes.compare(0, 4, "RIFF") != 0 ||
        bytes.compare(8, 8, "WAVEfmt ") != 0) {
        return wav;
    }
    wav.channels = static_cast<int>(Le(bytes, 22, 2));
    wav.rate = static_cast<int>(Le(bytes, 24, 4));
    wav.bits = static_cast<int>(Le(bytes, 34, 2));
    const std::uint32_t data = Le(bytes, 40, 4);
    // The stated length must account for the whole rest of the file, so a cut-off file or a
    // further chunk after the samples gives an empty Wav.
    if (bytes.compare(36, 4, "data") != 0 || 44 + data != bytes.size()) return {};
    // Two bytes make a sample, and the cast to int16_t brings back the sign: 0x4000 becomes 0.5
    // and 0x8000 becomes -1.
    for (std::size_t at = 44; at + 1 < bytes.size(); at += 2) {
        wav.samples.push_back(static_cast<float>(static_cast<std::int16_t>(Le(bytes, at, 2))) /
                              32768);
    }
    return wav;
}

TEST(GeneratedAssets, TheNineSoundsAreShortSoftEdgedClips) {
    for (const char* clip : {"button", "singleDealing", "tripleDealing", "error", "move", "points",
                             "shuffle", "sort", "swipe"}) {
        const Wav wav = ReadWav(kGenerated / "Audio" / (std::string(clip) + ".wav"));
        ASSERT_EQ(wav.channels, 1) << clip;
        EXPECT_EQ(wav.rate, 44100) << clip;
        EXPECT_EQ(wav.bits, 16) << clip;
        // With one channel asserted above, samples over rate is the length: at 44100 a second the
        // bounds below are 1323 and 66150 samples.
        const double seconds = static_cast<double>(wav.samples.size()) / wav.rate;
        EXPECT_GT(seconds, 0.03) << clip;
        EXPECT_LT(seconds, 1.5) << clip;
        float peak = 0;
        for (float s : wav.samples) peak = std::max(peak, std::fabs(s));
        EXPECT_GT(peak, 0.2f) << clip << " is audible";
        EXPECT_LT(peak, 0.9f) << clip << " never clips";
        EXPECT_LT(std::fabs(wav.samples.back()), 0.01f) << clip << " ends without a click";
    }
}

}  // namespace
}  // namespace engine
