/*
 * Decides which element paths to touch next by looking at the current screen. NextTouches checks
 * for whatever covers the game first, then for the user's turn, and names the situation it finds
 * with a short string. Decided turns that string into a pause, so NextTouches has to be called
 * repeatedly and mostly answers with an empty list.
 */
#include "stand_in_player.h"

#include "ai/move_as_computer.h"
#include "engine/ads/house_ad_overlay.h"
#include "game/game_vc.h"

namespace vorlin::app {

namespace {

bool Shown(engine::Scene& scene, const std::string& path) {
    const engine::Element* element = scene.Find(path);
    return element && element->IsActiveInHierarchy();
}

// Builds an index path, for example "TableCards/#2" for index 2.
std::string Child(const char* container, std::size_t index) {
    return std::string(container) + "/#" + std::to_string(index);
}

std::vector<std::string> PlayTurn(const Match& match, RandomEngine& random) {
    const TouchedMove move = ChooseMoveAsTheComputer(
        match.GetPlayers().bottom.cards, match.GetMappedTableCards(), match.GetVariant(), random);
    std::vector<std::string> touches;
    for (std::size_t position : move.tablePositions)
        touches.push_back(Child("TableCards", position));
    // The hand card comes last because touching it plays the move, and the table cards must be
    // selected by then.
    touches.push_back(Child("BPCards", move.handPosition));
    return touches;
}

}  // namespace

// A new situation restarts the wait. One first seen at 1000 ms gives true from 1400 on, and if it
// persists, true again from 1800.
bool StandInPlayer::Decided(const std::string& situation) {
    const std::int64_t now = clock_.NowMs();
    if (situation != situation_) {
        situation_ = situation;
        since_ = now;
    }
    if (now - since_ < kThinkMs) return false;
    // Once acted on, the same situation waits its turn again (the touches take a frame).
    since_ = now;
    return true;
}

std::vector<std::string> StandInPlayer::NextTouches() {
    engine::Screen* screen = app_.Current();
    if (!screen) return {};
    engine::Scene& scene = screen->GetScene();
    const std::string houseAd = engine::HouseAdNames::interstitial;
    if (Shown(scene, houseAd)) {
        if (!Decided("ad")) return {};
        return {houseAd + "/" + engine::HouseAdNames::closeButton};
    }
    if (Shown(scene, "AlertPanel")) {
        if (!Decided("alert")) return {};
        return {"AlertPanel/AlertPopup/Buttons/OKButton"};
    }
    if (Shown(scene, "EndPanel")) {
        if (!Decided("end")) return {};
        return {Shown(scene, "EndPanel/NewGameButton") ? "EndPanel/NewGameButton"
                                                       : "EndPanel/NewDeckButton"};
    }
    const GameVC* game = screen->FindController<GameVC>();
    const Cards* hand = game != nullptr ? &game->GetMatch().GetPlayers().bottom.cards : nullptr;
    if (!game || !game->IsChoosingCardEnabled() || hand->empty()) {
        // The result is ignored; the call replaces the remembered situation, so the next turn
        // waits its full pause.
        Decided("waiting");
        return {};
    }
    // The hand size tells successive turns apart: "turn 3" after "turn 4" starts a new pause.
    if (!Decided("turn " + std::to_string(hand->size()))) return {};
    return PlayTurn(game->GetMatch(), random_);
}

}  // namespace vorlin::app
