// Writes the game's pictures and sounds into an assets folder: the 52 card faces, the card back,
// the pictures the layouts name and the nine sound effects. Run by the build; nothing it makes
// is kept in the repository.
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
#include "wav_writer.h"

namespace {

int Generate(const std::filesystem::path& out) {
    assets::Fonts fonts;
    int written = 0;
    for (const assets::CardFace& face : assets::AllCardFaces()) {
        assets::DrawCardFace(fonts, face)
            .SavePng(out / "Images" / "Deck" / (face.value + "_" + face.suit + ".png"));
        ++written;
    }
    assets::DrawCardBack().SavePng(out / "Images" / "card_back.png");
    ++written;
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
    if (argc != 2) {
        std::cerr << "usage: make-assets OUTPUT_DIR\n";
        return 2;
    }
    if (TTF_Init() != 0) {
        std::cerr << "make-assets: cannot start SDL_ttf: " << TTF_GetError() << "\n";
        return 1;
    }
    IMG_Init(IMG_INIT_PNG);
    int status = 1;
    try {
        status = Generate(argv[1]);
    } catch (const std::exception& error) {
        std::cerr << "make-assets: " << error.what() << "\n";
    }
    IMG_Quit();
    TTF_Quit();
    SDL_Quit();
    return status;
}
