// Thumbs and eyes on every shape of both screens. The rule: a design unit is one dp on a phone
// of 160 dpi, so everything touchable is at least 48 units a side (48 dp, about 7.6 mm held at
// that density), and every text at least 15 units (16 pixels on a 480 x 800 phone, the smallest
// the layouts are drawn for). Every popup and every item is shown, and cards are dealt to the
// hands and the table, so nothing hidden at load escapes.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/ui/components.h"
#include "engine/ui/element.h"
#include "engine/ui/scene_loader.h"
#include "engine/ui/tree_edit.h"

namespace vorlin {
namespace {

using engine::Element;
using engine::Vec2;

constexpr float kThumbUnits = 48;
constexpr float kSmallestTextUnits = 15;

struct Shape {
    const char* scene;
    const char* name;
    Vec2 pixels;
};

void PrintTo(const Shape& shape, std::ostream* os) {
    *os << shape.scene << " " << shape.name;
}

std::vector<Shape> AllShapes() {
    const std::vector<std::pair<const char*, Vec2>> windows = {
        {"Phone9x21", {1080, 2520}},     {"Phone9x195", {1080, 2340}},
        {"Phone9x16", {1080, 1920}},     {"Phone3x5", {480, 800}},
        {"Tablet3x4", {768, 1024}},      {"Square", {800, 800}},
        {"Classic4x3", {800, 600}},      {"Tablet10", {800, 1280}},
        {"Wide3x2", {1080, 720}},        {"Wide16x10", {1280, 800}},
        {"Wide16x9", {1280, 720}},       {"FullHd", {1920, 1080}},
        {"Ultrawide21x9", {2560, 1080}}, {"PhoneSideways", {2340, 1080}}};
    std::vector<Shape> shapes;
    for (const char* scene : {"GameScene", "HomeScene"}) {
        for (const auto& [name, pixels] : windows) shapes.push_back({scene, name, pixels});
    }
    return shapes;
}

class TouchAndTextSizes : public testing::TestWithParam<Shape> {
  protected:
    void SetUp() override {
        scene = engine::LoadScene(GetParam().scene, VORLIN_ASSETS_DIR, GetParam().pixels);
        scene->Root().ForEach([](Element& e) {
            if (!e.IsTemplate()) e.SetActive(true);
        });
        if (Element* hand = scene->Find("BPCards")) {
            for (int i = 0; i < 6; ++i)
                engine::Instantiate(scene->Require("PlayerCardTemplate"), *hand);
            for (int i = 0; i < 4; ++i) {
                engine::Instantiate(scene->Require("TableCardTemplate"),
                                    scene->Require("TableCards"));
            }
        }
        scene->UpdateLayout();
    }

    Vec2 Units(const Element& e) const {
        const float perUnit = scene->PixelsPerUnit().x;
        return {e.GetScreenSize().x / perUnit, e.GetScreenSize().y / perUnit};
    }

    bool Shown(const Element& e) const {
        for (const Element* at = &e; at != nullptr; at = at->Parent()) {
            if (at->IsTemplate()) return false;
        }
        return true;
    }

    std::unique_ptr<engine::Scene> scene;
};

TEST_P(TouchAndTextSizes, EveryButtonIsAThumbWide) {
    scene->Root().ForEach([&](Element& e) {
        if (!Shown(e) || e.Get<engine::Button>() == nullptr) return;
        const Vec2 size = Units(e);
        EXPECT_GE(size.x, kThumbUnits - 0.01f) << e.Path() << " is " << size.x << " wide";
        EXPECT_GE(size.y, kThumbUnits - 0.01f) << e.Path() << " is " << size.y << " tall";
    });
}

TEST_P(TouchAndTextSizes, EveryTextIsReadable) {
    scene->Root().ForEach([&](Element& e) {
        const engine::Text* text = e.Get<engine::Text>();
        if (!Shown(e) || text == nullptr) return;
        const float units = text->fontSize * e.GetWorldScale().y;
        EXPECT_GE(units, kSmallestTextUnits - 0.01f) << e.Path();
    });
}

INSTANTIATE_TEST_SUITE_P(Shapes, TouchAndTextSizes, testing::ValuesIn(AllShapes()),
                         [](const auto& shape) {
                             return std::string(shape.param.scene) + "_" + shape.param.name;
                         });

}  // namespace
}  // namespace vorlin
