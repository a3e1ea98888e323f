/*
 * Moves card elements between the deck and their slots with tweens. A dealt card passes through
 * steps that depend on one another: it is made or reused on a dealing layer under a numbered name,
 * parked on the deck, sent to a slot found by number, and later taken off the layer. Sending and
 * sorting look cards up by that name among the layer's children, so they find nothing before the
 * cards are made or after they are put away. Cards taken off go to a spare list that the next
 * dealing draws from, and delays and durations are all scaled by the current speed.
 */
#include "view/card_animations.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/screen/screen.h"
#include "engine/ui/element.h"
#include "engine/ui/tree_edit.h"
#include "rules/delays.h"
#include "rules/game_params.h"
#include "shell/go_names.h"
#include "view/board_view.h"
#include "view/card_pictures.h"

namespace vorlin {

namespace {

// Each seat is dealt in two packets, so the number of cards per player has to be even: with 7 the
// division gives 3, and the seventh card would never be sent.
constexpr int kCardsPerPacket = GameParams::numberOfCardsPerPlayer / 2;

std::string Numbered(const std::string& prefix, int number) {
    return prefix + std::to_string(number);
}

// The element's place in its parent's units.
engine::PositionTarget LocalPosition(engine::Element& element) {
    // The lambdas hold a plain pointer, which does not keep the element alive; the token handed
    // over with them tells whether it still exists.
    engine::Element* target = &element;
    return {[target] { return target->LocalPosition(); },
            [target](engine::Vec2 position) { target->SetLocalPosition(position); },
            element.AliveToken()};
}

}  // namespace

CardAnimations::CardAnimations(engine::Screen& screen, BoardView& board)
    : screen_(screen), board_(board), flights_(screen) {}

engine::Element& CardAnimations::DealingLayer(std::optional<Position> seat) {
    return seat ? *board_.Seat(*seat).dealingPHGO : *board_.TableDealingPHGO;
}

engine::Element& CardAnimations::Slots(std::optional<Position> seat) {
    return seat ? *board_.Seat(*seat).cardsPHGO : *board_.TableCardsPHGO;
}

engine::Element& CardAnimations::MakeAnimationCard(const Match& match, std::optional<Position> seat,
                                                   int index) {
    // The back stays for the top seat, and for an index past the cards the match holds at the
    // moment of the call. The cards must therefore already be in the match when their flying
    // copies are made.
    std::string picture = ImageNames::cardBack;
    const auto i = static_cast<std::size_t>(index);
    if (!seat && i < match.GetTableCards().size()) {
        picture = board_.FaceOf(match.GetTableCards()[i].card);
    } else if (seat == Position::bottom && i < match.GetPlayers().bottom.cards.size()) {
        picture = board_.FaceOf(match.GetPlayers().bottom.cards[i]);
    }
    engine::Element& card = TakeSpareCard(DealingLayer(seat));
    if (engine::Image* image = card.Edit<engine::Image>()) image->resourcePath = picture;
    // The name is rewritten even on a reused card, which still carries its number from the dealing
    // before.
    card.SetName(Numbered(GONames::animationCard, index));
    // Across the deck at -90 degrees: the dealing flight adds 90 and so ends at 0, upright.
    // Changing one of the two angles means changing the other.
    card.SetRotation(-90);
    return card;
}

engine::Element& CardAnimations::TakeSpareCard(engine::Element& layer) {
    if (spareCards_.empty()) return engine::Instantiate(*board_.PlayerCardTemplate, layer);
    // Ownership leaves the list before the emptied pointer is popped; popping first would destroy
    // the card.
    std::unique_ptr<engine::Element> card = std::move(spareCards_.back());
    spareCards_.pop_back();
    // As a copy of the template would come: unscaled, not under the pointer.
    card->SetScale({1, 1, 1});
    card->SetPointerLook(engine::PointerLook::normal);
    return engine::Reattach(std::move(card), layer);
}

void CardAnimations::PutAwayAnimationCards(std::optional<Position> seat) {
    engine::Element& layer = DealingLayer(seat);
    // Taking from the end empties the layer without skipping a child. Children 0, 1, 2, 3 go to
    // the spare list as 3, 2, 1, 0, and since spares are taken from the back, the former card 0 is
    // the first to be used again.
    while (layer.ChildCount() > 0) {
        spareCards_.push_back(engine::TakeOut(layer.Child(layer.ChildCount() - 1)));
    }
}

void CardAnimations::AddAnimationCardGO(const Match& match, std::optional<Position> seat,
                                        int index) {
    flights_.Park(MakeAnimationCard(match, seat, index), *board_.DeckGO);
}

void CardAnimations::AddAnimationCardsObjectsToDeck(const Match& match, int count,
                                                    std::optional<Position> seat) {
    // All are made before any is placed: one layout pass places them all.
    std::vector<engine::Element*> cards;
    // A negative count is held at 0, because cast to an unsigned size it would ask for an enormous
    // reservation. The loop below then makes no cards.
    cards.reserve(static_cast<std::size_t>(std::max(count, 0)));
    for (int index = 0; index < count; ++index) {
        cards.push_back(&MakeAnimationCard(match, seat, index));
    }
    for (engine::Element* card : cards) flights_.Park(*card, *board_.DeckGO);
}

void CardAnimations::AnimateCardsForDealing(std::optional<Position> seat, bool isLastBeforeReveal) {
    const int count = seat ? kCardsPerPacket : GameParams::numberOfInitialTableCards;
    engine::Element& slots = Slots(seat);
    engine::Element& layer = DealingLayer(seat);
    for (int i = 0; i < count; ++i) {
        // A seat's second packet continues where the first ended: with packets of three, i = 0, 1,
        // 2 gives cards and slots 3, 4, 5. The table has a single packet and counts from 0
        // whatever the flag says.
        const int k = seat && isLastBeforeReveal ? i + kCardsPerPacket : i;
        engine::Element* slot = slots.FindChild(Numbered(GONames::placeholderCard, k));
        // On the table the card flies to the image inside the placeholder, not to the placeholder
        // itself.
        if (slot != nullptr && !seat) slot = slot->FindChild(GONames::tableCardImage);
        engine::Element* card = layer.FindChild(Numbered(GONames::animationCard, k));
        if (slot == nullptr || card == nullptr) continue;  // a missing slot skips its flight
        // The delay counts from i and not from k, so the first card of a second packet also leaves
        // at once.
        const int delayMs = Paced(
            seat ? i * Delays::playerCardDealingStagger : i * Delays::tableCardDealing, speed_);
        const int flightMs = Paced(Delays::animatingDealing, speed_);
        // A quarter turn on the way: the card lies across the deck and straight in the hand.
        flights_.Fly(*card, *slot, delayMs, flightMs, 90.0f);
    }
}

// Card j was named by its place in the order dealt, and its new slot is the place of the same card
// in the sorted order. With 9, 3, 7 dealt and 3, 7, 9 sorted, card 0 flies to slot 2, card 1 to
// slot 0 and card 2 to slot 1. The flying cards must still be on the layer, so this comes before
// they are put away.
void CardAnimations::AnimateSortingPlayerCards(const Cards& dealt, const Cards& sorted) {
    engine::Element& layer = DealingLayer(Position::bottom);
    engine::Element& slots = Slots(Position::bottom);
    for (std::size_t j = 0; j < dealt.size(); ++j) {
        const auto i =
            static_cast<int>(std::find(sorted.begin(), sorted.end(), dealt[j]) - sorted.begin());
        engine::Element* card =
            layer.FindChild(Numbered(GONames::animationCard, static_cast<int>(j)));
        engine::Element* slot = slots.FindChild(Numbered(GONames::placeholderCard, i));
        if (card == nullptr || slot == nullptr) continue;
        flights_.Fly(*card, *slot, 0, Paced(Delays::sortingCards, speed_));
    }
}

void CardAnimations::AnimateDeckShuffle() {
    board_.SetDeckVisibility(true);
    engine::Element& deck = *board_.DeckGO;
    // In the deck's own units, so that a jump stays on the deck when the window changes shape.
    const float jump = deck.Size().y / 3 * 2;
    engine::Element& shuffling = deck.Require(GONames::shufflingCards);
    for (int pass = 0; pass < 2; ++pass) {
        for (int b = 0; b < 4; ++b) {
            engine::Element& card = shuffling.Require(Numbered(GONames::shuffleCardPrefix, b));
            // Card b of a pass starts b staggers after the pass does, which makes the cards rise
            // in a wave.
            const int delayMs =
                Paced(pass * Delays::shufflePass + b * Delays::shuffleCardStagger, speed_);
            const int jumpMs = Paced(Delays::shuffleJump, speed_);
            const engine::TweenTiming up{delayMs, jumpMs, engine::Easing::quadOut};
            // The fall is queued together with the rise and starts at the moment the rise ends, so
            // a jump takes twice jumpMs. It ends at local y 0, the resting height of the cards.
            const engine::TweenTiming down{delayMs + jumpMs, jumpMs, engine::Easing::quadOut};
            screen_.Tweens().MoveTo(LocalPosition(card), std::nullopt, jump, up);
            screen_.Tweens().MoveTo(LocalPosition(card), std::nullopt, 0, down);
        }
    }
}

}  // namespace vorlin
