#include "view/card_flights.h"

#include <algorithm>
#include <cstdint>
#include <optional>

#include "engine/screen/screen.h"
#include "engine/ui/element.h"
#include "engine/ui/scene.h"

namespace vorlin {

struct CardFlights::Flight {
    engine::Element* card;
    const engine::Scene* scene;  // the card's
    std::weak_ptr<const bool> alive;
    const engine::Element* from;
    const engine::Element* to;
    float share = 0;  // of the way from `from` to `to`
    // The turn of this flight, from the angle the card had when it set out.
    float turn = 0;
    std::optional<float> turnFrom{};
    // Where the card lies at either end, in its parent's units, as last read, and the layout
    // pass they were read after: a frame of the flight reads them again only when the layout
    // ran again (or the screen changed size: PlaceAll). Between the two the way is a straight
    // line in the parent's units as on the screen.
    engine::Vec2 start{};
    engine::Vec2 end{};
    std::optional<std::uint64_t> endsReadAt{};

    void ReadEnds() {
        const engine::Vec2 first = from->GetScreenPosition();  // lays out what is pending first
        const engine::Vec2 last = to ? to->GetScreenPosition() : first;
        card->SetScreenPosition(first);
        start = card->LocalPosition();
        card->SetScreenPosition(last);
        end = card->LocalPosition();
        endsReadAt = scene ? scene->LayoutPasses() : 0;
    }

    void Place() {
        if (alive.expired()) return;
        if (scene == nullptr || scene->IsLayoutPending() || endsReadAt != scene->LayoutPasses()) {
            ReadEnds();
        }
        card->SetLocalPosition(start + (end - start) * share);
    }

    // One step of the flight: the share of the way, and the turn with it.
    void Step(float newShare) {
        share = newShare;
        if (turn != 0 && !alive.expired()) {
            if (!turnFrom) turnFrom = card->Rotation();
            card->SetRotation(*turnFrom + turn * share);
        }
        Place();
    }

    void SetEnds(const engine::Element* newFrom, const engine::Element* newTo) {
        from = newFrom;
        to = newTo;
        endsReadAt.reset();
    }
};

CardFlights::CardFlights(engine::Screen& screen) : screen_(screen) {
    screen_.GetScene().AddShapeListener(alive_, [this] { PlaceAll(); });
}

std::shared_ptr<CardFlights::Flight> CardFlights::Find(const engine::Element& card) {
    for (const auto& flight : flights_) {
        if (flight->card == &card && !flight->alive.expired()) return flight;
    }
    return nullptr;
}

void CardFlights::Park(engine::Element& card, const engine::Element& from) {
    std::erase_if(flights_, [](const auto& flight) { return flight->alive.expired(); });
    auto flight =
        std::make_shared<Flight>(Flight{&card, card.GetScene(), card.AliveToken(), &from, nullptr});
    flights_.push_back(flight);
    flight->Place();
}

void CardFlights::Fly(engine::Element& card, const engine::Element& to, int delayMs, int durationMs,
                      float turnDegrees) {
    std::shared_ptr<Flight> flight = Find(card);
    if (!flight) {
        Park(card, to);
        flight = flights_.back();
    }
    // A landed card sets out from the slot it lies on.
    flight->SetEnds(flight->to ? flight->to : flight->from, &to);
    flight->share = 0;
    // A turn under way when the card is sent on ends where it was going.
    if (flight->turnFrom) card.SetRotation(*flight->turnFrom + flight->turn);
    flight->turn = turnDegrees;
    flight->turnFrom.reset();
    // The tween drives the share of the way.
    engine::PositionTarget target{[flight] {
                                      return engine::Vec2{flight->share, 0};
                                  },
                                  [flight](engine::Vec2 value) { flight->Step(value.x); },
                                  card.AliveToken()};
    screen_.Tweens().MoveTo(std::move(target), 1.0f, std::nullopt,
                            {delayMs, durationMs, engine::Easing::quadOut});
}

void CardFlights::PlaceAll() {
    for (const auto& flight : flights_) {
        flight->endsReadAt.reset();  // the screen changed size: every end moved
        flight->Place();
    }
}

}  // namespace vorlin
