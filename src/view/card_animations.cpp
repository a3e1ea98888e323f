// The deck shuffle, the dealing flights, the hand sort and the deck information.
#include "engine/screen/element_tweens.h"
#include "engine/screen/screen.h"
#include "engine/ui/element.h"
#include "engine/ui/tree_edit.h"
#include "game/game_vc.h"
#include "game/go_names.h"
#include "game/move_descriptions.h"
#include "rules/delays.h"
#include "rules/game_params.h"
#include "shell/sounds.h"
#include "shell/utils.h"
#include "text/translations.h"

namespace vorlin {

namespace {

constexpr int kCardsPerPacket = GameParams::numberOfCardsPerPlayer / 2;
constexpr int kPlayerCardStaggerMs = 100;
constexpr int kShuffleJumpMs = 300;
constexpr int kShufflePassMs = 600;
constexpr int kShuffleStaggerMs = 100;

std::string Numbered(const std::string& prefix, int number) {
    return prefix + std::to_string(number);
}

}  // namespace

void GameVC::AddAnimationCardGO(std::optional<Position> position, int index) {
    engine::Element* layer = !position                    ? TableDealingPHGO
                             : *position == Position::top ? TPDealingPHGO
                                                          : BPDealingPHGO;
    std::string picture = ImageNames::cardBack;
    const auto i = static_cast<std::size_t>(index);
    if (!position && i < tableCards.size()) {
        picture = Card::GetCardSpritePath(tableCards[i].card).value_or("");
    } else if (position == Position::bottom && i < players->bottom.cards.size()) {
        picture = Card::GetCardSpritePath(players->bottom.cards[i]).value_or("");
    }
    engine::Element& card = engine::Instantiate(*PlayerCardTemplate, *layer);
    if (engine::Image* image = card.Edit<engine::Image>()) image->resourcePath = picture;
    card.SetName(Numbered(GONames::animationCard, index));
    card.SetRotation(-90);
    card.SetScreenPosition(DeckGO->GetScreenPosition());
}

void GameVC::AddAnimationCardsObjectsToDeck(int count, std::optional<Position> position) {
    for (int index = 0; index < count; ++index) AddAnimationCardGO(position, index);
}

engine::Task GameVC::AnimateCardsForDealing(std::optional<Position> position,
                                            bool isLastBeforeReveal) {
    const int count = position ? kCardsPerPacket : GameParams::numberOfInitialTableCards;
    engine::Element& slots = !position                    ? *TableCardsPHGO
                             : *position == Position::top ? *TPCardsPHGO
                                                          : *BPCardsPHGO;
    engine::Element& layer = !position                    ? *TableDealingPHGO
                             : *position == Position::top ? *TPDealingPHGO
                                                          : *BPDealingPHGO;
    for (int i = 0; i < count; ++i) {
        const int k = position && isLastBeforeReveal ? i + kCardsPerPacket : i;
        engine::Element* slot = slots.FindChild(Numbered(GONames::placeholderCard, k));
        if (slot != nullptr && !position) slot = slot->FindChild(GONames::tableCardImage);
        engine::Element* card = layer.FindChild(Numbered(GONames::animationCard, k));
        if (slot == nullptr || card == nullptr) continue;  // a missing slot skips its flight
        const int delayMs = position ? i * kPlayerCardStaggerMs : i * Delays::tableCardDealing;
        const engine::Vec2 target = slot->GetScreenPosition();
        engine::MoveTo(screen, *card, target.x, target.y, delayMs, Delays::animatingDealing);
        engine::RotateBy(screen, *card, 0.25f, delayMs, Delays::animatingDealing);
    }
    if (position) {
        Sounds::PlaySound(Sounds::tripleDealingAudio);
        co_return;
    }
    for (int i = 0; i < GameParams::numberOfInitialTableCards; ++i) {
        Sounds::PlaySound(Sounds::singleDealingAudio);
        co_await WaitFor(Delays::tableCardDealing);
    }
}

void GameVC::AnimateSortingPlayerCards() {
    Sounds::PlaySound(Sounds::sortAudio);
    const Cards dealt = players->bottom.cards;
    players->bottom.SortCards();
    const Cards& sorted = players->bottom.cards;
    for (std::size_t j = 0; j < dealt.size(); ++j) {
        const auto i =
            static_cast<int>(std::find(sorted.begin(), sorted.end(), dealt[j]) - sorted.begin());
        engine::Element* card =
            BPDealingPHGO->FindChild(Numbered(GONames::animationCard, static_cast<int>(j)));
        engine::Element* slot = BPCardsPHGO->FindChild(Numbered(GONames::placeholderCard, i));
        if (card == nullptr || slot == nullptr) continue;
        const engine::Vec2 target = slot->GetScreenPosition();
        engine::MoveTo(screen, *card, target.x, target.y, 0, Delays::sortingCards);
    }
}

void GameVC::AnimateDeckShuffle() {
    SetDeckVisibility(true);
    const float height = Utils::GetPxHeight(*DeckGO);
    const float y0 = DeckGO->GetScreenPosition().y;
    engine::Element& shuffling = DeckGO->Require(GONames::shufflingCards);
    for (int pass = 0; pass < 2; ++pass) {
        for (int b = 0; b < 4; ++b) {
            engine::Element& card = shuffling.Require(Numbered(GONames::shuffleCardPrefix, b));
            const int delayMs = pass * kShufflePassMs + b * kShuffleStaggerMs;
            engine::MoveTo(screen, card, std::nullopt, y0 + (height / 3) * 2, delayMs,
                           kShuffleJumpMs);
            engine::MoveTo(screen, card, std::nullopt, y0, delayMs + kShuffleJumpMs,
                           kShuffleJumpMs);
        }
    }
    Sounds::PlaySound(Sounds::shuffleAudio);
}

std::string GameVC::GetDeckInfoMessage() const {
    std::string message;
    if (!deck.empty() || !moves.empty()) {
        constexpr std::size_t cardsPerDealing = GameParams::numberOfCardsPerPlayer * 2;
        message = isDealingCards ? Translations::Get(TranslationKey::currentDealing) + " " +
                                       std::to_string(currentDealing) + ".\n"
                                 : Translations::Get(TranslationKey::dealingsLeft) + " " +
                                       std::to_string(deck.size() / cardsPerDealing) + ".\n";
    }
    message += GetDealerMessage(playerOnGameTurn, *players);
    const std::string lastCard = GetLastCardInDeckMessage(deck);
    if (!lastCard.empty()) message += "\n" + lastCard;
    return message;
}

void GameVC::SetDeckButtonAction() {
    SetOnClickAction(DeckGO->Require(GONames::deckButton), [this] {
        Utils::ShowInfoAlert(Translations::Get(TranslationKey::deck), GetDeckInfoMessage(),
                             *AlertPanelGO, nullptr);
    });
}

}  // namespace vorlin
