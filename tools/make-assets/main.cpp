// Writes the game's pictures and sounds into an assets folder: the 52 card faces, the card back,
// the pictures the layouts name and the nine sound effects; the faces also in four colours,
// and where an SVG deck is installed, the ".svglayer" files that draw the cards from it. Run by the
// build; nothing it makes is kept in the repository.
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <exception>
#include <filesystem>
#include <fstream>
#include <iostream>

#include "cards.h"
#include "pictures.h"
#include "sounds.h"
#include "svg_deck.h"
#include "wav_writer.h"

namespace {

// A picture's ".svglayer" file, or none: without the deck the PNG is all there is.
void WriteLayer(const std::filesystem::path& png, const std::optional<engine::SvgLayer>& layer) {
    const std::filesystem::path file = engine::SvgLayerFileOf(png);
    if (layer) {
        std::ofstream(file, std::ios::trunc) << engine::FormatSvgLayer(*layer);
    } else {
        std::filesystem::remove(file);
    }
}

int Generate(const std::filesystem::path& out, const std::filesystem::path& svgDecks) {
    assets::Fonts fonts;
    const std::optional<assets::SvgDeck> deck = assets::FindSvgDeck(svgDecks);
    int written = 0;
    const struct {
        const char* folder;
        assets::DeckColours colours;
    } decks[] = {{"Deck", assets::DeckColours::two}, {"DeckFourColour", assets::DeckColours::four}};
    for (const auto& [folder, colours] : decks) {
        for (const assets::CardFace& face : assets::AllCardFaces()) {
            const auto png = out / "Images" / folder / (face.value + "_" + face.suit + ".png");
            assets::DrawCardFace(fonts, face, colours).SavePng(png);
            std::optional<engine::SvgLayer> layer;
            if (deck && colours == assets::DeckColours::two) {
                layer = assets::FaceLayer(deck->twoColours, face);
            } else if (deck) {
                layer = assets::FaceLayer(deck->fourColours, face);
                layer->stylesheet = deck->fourColourStylesheet;
            }
            WriteLayer(png, layer);
            ++written;
        }
    }
    assets::DrawCardBack().SavePng(out / "Images" / "card_back.png");
    WriteLayer(out / "Images" / "card_back.png",
               deck ? std::optional(assets::BackLayer(deck->twoColours)) : std::nullopt);
    ++written;
    std::cout << "make-assets: "
              << (deck ? "cards from " + deck->twoColours.string()
                       : "no SVG deck in " + svgDecks.string() + ", the drawn cards only")
              << "\n";
    for (const assets::Picture& picture : assets::AllPictures()) {
        picture.draw(fonts).SavePng(out / "Images" / (picture.name + ".png"));
        const auto slice = out / "Images" / (picture.name + ".slice");
        if (picture.slice.empty()) {
            std::filesystem::remove(slice);
        } else {
            std::ofstream(slice, std::ios::trunc) << picture.slice << "\n";
        }
        ++written;
    }
    for (const assets::Sound& sound : assets::AllSounds()) {
        assets::WriteWav(out / "Audio" / (sound.name + ".wav"), sound.samples);
        ++written;
    }
    std::cout << "make-assets: " << written << " files in " << out.string() << "\n";
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: make-assets OUTPUT_DIR SVG_DECK_DIR\n";
        return 2;
    }
    if (TTF_Init() != 0) {
        std::cerr << "make-assets: cannot start SDL_ttf: " << TTF_GetError() << "\n";
        return 1;
    }
    IMG_Init(IMG_INIT_PNG);
    int status = 1;
    try {
        status = Generate(argv[1], argv[2]);
    } catch (const std::exception& error) {
        std::cerr << "make-assets: " << error.what() << "\n";
    }
    IMG_Quit();
    TTF_Quit();
    SDL_Quit();
    return status;
}
