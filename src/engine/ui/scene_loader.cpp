/*
 * Turns the JSON text of a scene into a Scene and gives up with an exception at the first fault it
 * finds. LoadScene reads the file and passes its bytes to ParseScene, which parses them under a
 * depth limit and then drives a SceneReader. The order matters: the tree is built first, then the
 * references between elements are checked, and last the shape layouts are read against the
 * finished tree. The element path is handed down through the read functions so that a message can
 * name the place, and keys left out keep the defaults of the engine types.
 */
#include "engine/ui/scene_loader.h"

#include <algorithm>
#include <cstddef>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "engine/platform/bounded_json.h"
#include "engine/platform/stored_file.h"

namespace engine {

namespace {

using nlohmann::json;

// The screens need a handful of levels; every pass over the tree (layout, drawing, touches)
// recurses once per level, so a file nested thousands deep would overflow the stack.
constexpr std::ptrdiff_t kMaxDepth = 64;

// Reads one scene file; every fault names the file and the element path it was found at.
class SceneReader {
  public:
    // The source is only a label that Fail puts before its messages; the reader opens nothing
    // itself.
    explicit SceneReader(std::string source) : source_(std::move(source)) {}

    void ReadTop(const json& top, Element& root) {
        if (!top.is_object()) Fail("", "the file must hold an object");
        // "comment" is accepted here and never read, so a file can carry notes. Elements, layouts
        // and overrides take it too, but inner blocks such as "image" or "text" refuse it.
        CheckKeys(top, "", {"children", "comment", "layouts"});
        ReadChildren(top, "", root);
    }

    // After the tree: an override's path must name an element and the blocks it changes.
    std::vector<ShapeLayout> ReadShapeLayouts(const json& top, Element& root) const {
        std::vector<ShapeLayout> layouts;
        // An empty result makes SetShapeLayouts fall back to one default layout. A "layouts" key
        // with an empty array is refused instead of being taken to mean the same.
        if (!top.contains("layouts")) return layouts;
        const json& list = top["layouts"];
        if (!list.is_array() || list.empty()) Fail("", "\"layouts\" must be a non-empty array");
        for (std::size_t i = 0; i < list.size(); ++i) {
            const std::string where = "layouts[" + std::to_string(i) + "]";
            if (!list[i].is_object()) Fail(where, "a layout must be an object");
            // The list being built is also the `earlier` argument, so layout 2 sees only layouts 0
            // and 1. A "base" therefore cannot point forward or at itself, and no cycle can form.
            layouts.push_back(ReadShapeLayout(list[i], where, root, layouts));
        }
        return layouts;
    }

    // Button paths and scroll contents are checked once the whole tree stands.
    void CheckReferences(Element& element, const std::string& path, Element& root) {
        // Action paths are looked up from the root, while a scroll view names its parts among its
        // own children. Neither can be checked during reading: a button may name an element that
        // comes later in the file.
        if (const Button* button = element.Get<Button>()) {
            for (const LayoutAction& action : button->layoutActions) {
                try {
                    root.Require(action.path);
                } catch (const std::runtime_error& e) {
                    // The lookup's message speaks of the missing target; Fail adds the file and
                    // the button that holds the action, which is where the mistake has to be
                    // corrected.
                    Fail(path, std::string("onClick: ") + e.what());
                }
            }
        }
        if (const ScrollView* view = element.Get<ScrollView>()) {
            if (!element.FindChild(view->content)) {
                Fail(path, "scrollView content \"" + view->content + "\" is not a child");
            }
            // An empty indicator means the view has none, so it is skipped. The content has no
            // such exception and must be found.
            if (!view->indicator.empty() && !element.FindChild(view->indicator)) {
                Fail(path, "scrollView indicator \"" + view->indicator + "\" is not a child");
            }
        }
        for (std::size_t i = 0; i < element.ChildCount(); ++i) {
            Element& child = element.Child(i);
            // One call per level, which is bounded because ReadChildren has already refused a tree
            // deeper than kMaxDepth.
            CheckReferences(child, Join(path, child.Name()), root);
        }
    }

  private:
    // `earlier`: the layouts before this one, which "base" may name.
    ShapeLayout ReadShapeLayout(const json& object, const std::string& where, Element& root,
                                const std::vector<ShapeLayout>& earlier) const {
        CheckKeys(object, where, {"name", "comment", "base", "size", "maxAspect", "elements"});
        ShapeLayout layout;
        if (object.contains("name")) layout.name = ReadString(object, "name", where);
        if (object.contains("base")) {
            const std::string base = ReadString(object, "base", where);
            // The first match wins, so when two earlier layouts share a name, "base" means the one
            // nearer the start of the list.
            const auto found = std::find_if(earlier.begin(), earlier.end(),
                                            [&](const ShapeLayout& l) { return l.name == base; });
            if (found == earlier.end()) Fail(where, "no earlier layout \"" + base + "\"");
            // The base's changes first: this layout's own come later and win.
            layout.overrides = found->overrides;
            // Only the overrides and the design size are inherited. A layout that leaves out
            // "maxAspect" gets the default of ShapeLayout, not the value of its base.
            layout.designSize = found->designSize;
        }
        if (object.contains("size")) layout.designSize = ReadVec2(object, "size", where);
        // Tested after both possible sources, the base and this layout's own "size". One bad axis
        // is enough: [800, 0] is refused.
        if (layout.designSize.x <= 0 || layout.designSize.y <= 0) {
            Fail(where, "a layout's \"size\" must be positive");
        }
        if (object.contains("maxAspect")) layout.maxAspect = ReadNumber(object, "maxAspect", where);
        if (!object.contains("elements")) return layout;
        const json& elements = object["elements"];
        if (!elements.is_object()) Fail(where, "\"elements\" must map paths to overrides");
        // nlohmann::json keeps an object's keys sorted, so the overrides are added in the order of
        // their paths, not in the order written in the file.
        for (const auto& item : elements.items()) {
            const std::string path = where + "/" + item.key();
            const Element* element = root.Find(item.key());
            if (!element) Fail(path, "no such element in the tree");
            if (!item.value().is_object()) Fail(path, "an override must be an object");
            // An element changed by both the base and this layout gets two entries, the base's
            // first. They are not merged here.
            layout.overrides.push_back(ReadOverride(item.value(), item.key(), path, *element));
        }
        return layout;
    }

    // Sets only the fields whose keys are present. `elementPath` is stored and finds the element
    // later; `path` also carries the layout's index, as in "layouts[1]/menu/title", and serves the
    // messages alone.
    ElementOverride ReadOverride(const json& object, const std::string& elementPath,
                                 const std::string& path, const Element& element) const {
        CheckKeys(object, path,
                  {"comment", "position", "size", "rotation", "scale", "anchor", "stretch", "text",
                   "layout"});
        ElementOverride override;
        override.path = elementPath;
        if (object.contains("position")) override.position = ReadVec2(object, "position", path);
        if (object.contains("size")) override.size = ReadVec2(object, "size", path);
        if (object.contains("rotation")) override.rotation = ReadNumber(object, "rotation", path);
        if (object.contains("scale")) override.scale = ReadScale(object["scale"], path);
        if (object.contains("anchor")) override.anchor = ReadAlignment(object, "anchor", path);
        if (object.contains("stretch")) override.stretch = ReadSides(object, "stretch", path);
        if (object.contains("text")) {
            const json& block = Block(object, "text", path);
            CheckKeys(block, path, {"fontSize", "alignment"}, "text");
            // An override can change a text but not add one, so an element without a text is an
            // error here. The same holds for "layout" below.
            if (!element.Get<Text>()) Fail(path, "the element has no text to change");
            if (block.contains("fontSize")) override.fontSize = ReadNumber(block, "fontSize", path);
            if (block.contains("alignment")) {
                override.textAlignment = ReadAlignment(block, "alignment", path);
            }
        }
        if (object.contains("layout")) {
            const Layout* base = element.Get<Layout>();
            if (!base) Fail(path, "the element has no layout to change");
            // Starts from the element's layout in the tree, so the override holds a complete
            // Layout. If the tree has a spacing of [4, 4] and the block gives only "padding", the
            // result keeps [4, 4].
            override.layout = ReadLayout(Block(object, "layout", path), path, *base);
        }
        return override;
    }

    // An empty path stands for the file as a whole, and the message then names no element. Being
    // noreturn, it lets functions such as ReadScale and ReadSides end in a call to it without
    // returning a value.
    [[noreturn]] void Fail(const std::string& path, const std::string& reason) const {
        if (path.empty()) throw std::runtime_error(source_ + ": " + reason);
        throw std::runtime_error(source_ + ": element \"" + path + "\": " + reason);
    }

    static std::string Join(const std::string& parent, const std::string& name) {
        return parent.empty() ? name : parent + "/" + name;
    }

    // Refusing unknown keys turns a misspelling into an error instead of a setting that silently
    // has no effect: "colour" in a text block gives: unknown key "colour" in "text". `block` only
    // adds that last part. Callers make sure first that the value is an object.
    void CheckKeys(const json& object, const std::string& path,
                   std::initializer_list<std::string_view> allowed,
                   const std::string& block = {}) const {
        for (const auto& item : object.items()) {
            bool known = false;
            for (std::string_view key : allowed) known = known || item.key() == key;
            if (known) continue;
            Fail(path, "unknown key \"" + item.key() + "\"" +
                           (block.empty() ? "" : " in \"" + block + "\""));
        }
    }

    void ReadChildren(const json& object, const std::string& path, Element& parent) {
        if (!object.contains("children")) return;
        const json& children = object["children"];
        if (!children.is_array()) Fail(path, "\"children\" must be an array");
        // Names hold no '/': the path tells the depth.
        const auto depth = path.empty() ? 0 : std::count(path.begin(), path.end(), '/') + 1;
        // The root's path is empty and has depth 0; "a/b" holds one slash and has depth 2. An
        // element at depth 64 may exist, but it may not have children of its own. An empty array
        // passes at any depth.
        if (!children.empty() && depth >= kMaxDepth) {
            Fail(path, "elements nest deeper than " + std::to_string(kMaxDepth) + " levels");
        }
        for (std::size_t i = 0; i < children.size(); ++i) {
            const json& child = children[i];
            // Until the name is known to be good, messages give the position, as in
            // "menu/children[2]". After that the path uses the name.
            const std::string where = Join(path, "children[" + std::to_string(i) + "]");
            if (!child.is_object()) Fail(where, "an element must be an object");
            if (!child.contains("name") || !child["name"].is_string()) {
                Fail(where, "\"name\" must be a text");
            }
            const std::string name = child["name"].get<std::string>();
            // A slash inside a name would be taken for a separator in paths, and would also make
            // the depth counted above too large.
            if (name.empty() || name.find('/') != std::string::npos) {
                Fail(where, "the name must be non-empty and hold no '/'");
            }
            // Children are added in the order of the file. That order decides where a layout
            // container places them and which of two overlapping buttons is on top, so sorting
            // them would change the screen.
            ReadElement(child, Join(path, name), parent.AddChild(name));
        }
    }

    void ReadElement(const json& object, const std::string& path, Element& element) {
        // "name" has been used by ReadChildren already and is listed only so that it passes the
        // check. Keys left out call no setter, so the element keeps what AddChild gave it.
        CheckKeys(object, path,
                  {"name", "comment", "position", "size", "rotation", "scale", "active", "template",
                   "blocksTouches", "fit", "anchor", "stretch", "image", "text", "button", "layout",
                   "scrollView", "children"});
        if (object.contains("position"))
            element.SetLocalPosition(ReadVec2(object, "position", path));
        if (object.contains("size")) element.SetSize(ReadVec2(object, "size", path));
        if (object.contains("rotation")) element.SetRotation(ReadNumber(object, "rotation", path));
        if (object.contains("scale")) element.SetScale(ReadScale(object["scale"], path));
        if (object.contains("active")) element.SetActive(ReadBool(object, "active", path));
        if (object.contains("template")) element.SetTemplate(ReadBool(object, "template", path));
        if (object.contains("blocksTouches")) {
            element.SetBlocksTouches(ReadBool(object, "blocksTouches", path));
        }
        if (object.contains("fit")) element.SetFit(ReadSides(object, "fit", path));
        if (object.contains("anchor")) element.SetAnchor(ReadAlignment(object, "anchor", path));
        if (object.contains("stretch")) element.SetStretch(ReadSides(object, "stretch", path));
        if (object.contains("image")) element.Add(ReadImage(Block(object, "image", path), path));
        if (object.contains("text")) element.Add(ReadText(Block(object, "text", path), path));
        if (object.contains("button")) element.Add(ReadButton(Block(object, "button", path), path));
        // No starting layout is passed, so keys left out get the defaults of Layout, unlike in an
        // override.
        if (object.contains("layout")) element.Add(ReadLayout(Block(object, "layout", path), path));
        if (object.contains("scrollView")) {
            element.Add(ReadScrollView(Block(object, "scrollView", path), path));
        }
        // Recurses by way of ReadChildren, which checks the depth before it adds anything.
        ReadChildren(object, path, element);
    }

    // This and the readers below need the key to be present: on a const json, operator[] with a
    // missing key is undefined behaviour. That is why callers ask contains first. The reference
    // returned points into the parsed document and is valid only as long as that is.
    const json& Block(const json& object, const char* key, const std::string& path) const {
        const json& block = object[key];
        if (!block.is_object()) Fail(path, std::string("\"") + key + "\" must be an object");
        return block;
    }

    float ReadNumber(const json& object, const char* key, const std::string& path) const {
        const json& value = object[key];
        // Whole numbers pass as well, so 12 and 12.5 are both accepted.
        if (!value.is_number()) Fail(path, std::string("\"") + key + "\" must be a number");
        return value.get<float>();
    }

    bool ReadBool(const json& object, const char* key, const std::string& path) const {
        const json& value = object[key];
        if (!value.is_boolean()) Fail(path, std::string("\"") + key + "\" must be true or false");
        return value.get<bool>();
    }

    std::string ReadString(const json& object, const char* key, const std::string& path) const {
        const json& value = object[key];
        if (!value.is_string()) Fail(path, std::string("\"") + key + "\" must be a text");
        return value.get<std::string>();
    }

    // Answers instead of failing, so that ReadScale can try two lengths in turn. The length must
    // match exactly: [1, 2, 3] is not taken as a pair with a number to spare.
    bool IsNumbers(const json& value, std::size_t count) const {
        if (!value.is_array() || value.size() != count) return false;
        for (const json& item : value) {
            if (!item.is_number()) return false;
        }
        return true;
    }

    Vec2 ReadVec2(const json& object, const char* key, const std::string& path) const {
        const json& value = object[key];
        if (!IsNumbers(value, 2)) Fail(path, std::string("\"") + key + "\" must be [x, y]");
        return {value[0].get<float>(), value[1].get<float>()};
    }

    // A number for both axes, or [x, y].
    Vec2 ReadSpacing(const json& object, const std::string& path) const {
        const json& value = object["spacing"];
        // 8 becomes {8, 8}, which suits a row, a column and a grid alike, whichever axis they use.
        if (value.is_number()) return {value.get<float>(), value.get<float>()};
        return ReadVec2(object, "spacing", path);
    }

    Vec3 ReadScale(const json& value, const std::string& path) const {
        // A single number scales z as well: 2 gives {2, 2, 2}, while [2, 2] gives {2, 2, 1}.
        if (value.is_number()) return {value.get<float>(), value.get<float>(), value.get<float>()};
        if (IsNumbers(value, 2)) return {value[0].get<float>(), value[1].get<float>(), 1};
        if (IsNumbers(value, 3)) {
            return {value[0].get<float>(), value[1].get<float>(), value[2].get<float>()};
        }
        Fail(path, "\"scale\" must be a number, [x, y] or [x, y, z]");
    }

    // "none", "width", "height" or "both" (fit and stretch).
    ContentFit ReadSides(const json& object, const char* key, const std::string& path) const {
        const std::string sides = ReadString(object, key, path);
        // Not the same as leaving the key out: in an override, "none" sets the field and can
        // switch off a stretch the tree has, while a missing key leaves it alone.
        if (sides == "none") return {};
        if (sides == "width") return {true, false};
        if (sides == "height") return {false, true};
        if (sides == "both") return {true, true};
        Fail(path, std::string("\"") + key + "\" must be none, width, height or both, not \"" +
                       sides + "\"");
    }

    // [r, g, b], [r, g, b, a] (0-255), "#RRGGBB" or "#RRGGBBAA".
    Color ReadColor(const json& object, const char* key, const std::string& path) const {
        const json& value = object[key];
        const std::string what = std::string("\"") + key + "\"";
        if (value.is_string()) return ParseHexColor(value.get<std::string>(), what, path);
        if (!value.is_array() || (value.size() != 3 && value.size() != 4)) {
            Fail(path, what + " must be [r, g, b], [r, g, b, a] or \"#RRGGBB\"");
        }
        // Alpha starts at 255, so a colour with three channels is opaque: [255, 0, 0] gives {255,
        // 0, 0, 255}.
        std::uint8_t channels[4] = {0, 0, 0, 255};
        for (std::size_t i = 0; i < value.size(); ++i) {
            // The type is tested before the value is read, so 255.0 is refused although it is in
            // range.
            if (!value[i].is_number_integer() || value[i].get<int>() < 0 ||
                value[i].get<int>() > 255) {
                Fail(path, what + " channels must be integers 0-255");
            }
            channels[i] = static_cast<std::uint8_t>(value[i].get<int>());
        }
        return {channels[0], channels[1], channels[2], channels[3]};
    }

    Color ParseHexColor(const std::string& text, const std::string& what,
                        const std::string& path) const {
        // Needs a '#' and then six or eight hex digits, nothing else. The conversion below relies
        // on this: std::stoi would throw its own exception on other characters, without naming the
        // file or the element.
        const bool shaped =
            (text.size() == 7 || text.size() == 9) && text[0] == '#' &&
            text.find_first_not_of("0123456789abcdefABCDEF", 1) == std::string::npos;
        if (!shaped) Fail(path, what + " must look like \"#RRGGBB\" or \"#RRGGBBAA\"");
        auto channel = [&](std::size_t i) {
            // Channel i starts at character 1 + 2 * i, past the '#'. In "#1A2B3C", channel 1 is
            // the two characters from index 3, "2B", which is 43.
            return static_cast<std::uint8_t>(std::stoi(text.substr(1 + 2 * i, 2), nullptr, 16));
        };
        return {channel(0), channel(1), channel(2),
                text.size() == 9 ? channel(3) : std::uint8_t{255}};
    }

    Alignment ReadAlignment(const json& object, const char* key, const std::string& path) const {
        const std::string name = ReadString(object, key, path);
        const auto alignment = ParseAlignment(name);
        if (!alignment) Fail(path, "unknown alignment \"" + name + "\"");
        return *alignment;
    }

    Image ReadImage(const json& block, const std::string& path) const {
        CheckKeys(block, path, {"resource", "tint"}, "image");
        Image image;
        if (block.contains("resource")) image.resourcePath = ReadString(block, "resource", path);
        if (block.contains("tint")) image.tint = ReadColor(block, "tint", path);
        return image;
    }

    Text ReadText(const json& block, const std::string& path) const {
        CheckKeys(block, path, {"text", "fontSize", "color", "alignment", "wrap", "bold"}, "text");
        Text text;
        if (block.contains("text")) text.text = ReadString(block, "text", path);
        if (block.contains("fontSize")) text.fontSize = ReadNumber(block, "fontSize", path);
        if (block.contains("color")) text.color = ReadColor(block, "color", path);
        if (block.contains("alignment")) text.alignment = ReadAlignment(block, "alignment", path);
        if (block.contains("wrap")) text.wrap = ReadBool(block, "wrap", path);
        if (block.contains("bold")) text.bold = ReadBool(block, "bold", path);
        return text;
    }

    Button ReadButton(const json& block, const std::string& path) const {
        CheckKeys(block, path, {"onClick"}, "button");
        Button button;
        // A button without "onClick" is still a button and can be clicked; it just has no layout
        // actions.
        if (!block.contains("onClick")) return button;
        const json& actions = block["onClick"];
        if (!actions.is_array()) Fail(path, "\"onClick\" must be an array");
        // Actions keep the order they have in the file.
        for (const json& action : actions) button.layoutActions.push_back(ReadAction(action, path));
        return button;
    }

    LayoutAction ReadAction(const json& action, const std::string& path) const {
        // With exactly one key, begin() below is the whole action. An empty object, or one with
        // both "show" and "hide", is refused, as the order of two keys in one object would not be
        // kept.
        if (!action.is_object() || action.size() != 1) {
            Fail(path,
                 "an onClick action must be one of {\"show\": path}, {\"hide\": path}, "
                 "{\"toggle\": path}");
        }
        const std::string key = action.begin().key();
        const json& target = action.begin().value();
        LayoutAction result;
        if (key == "show") {
            result.kind = LayoutAction::Kind::show;
        } else if (key == "hide") {
            result.kind = LayoutAction::Kind::hide;
        } else if (key == "toggle") {
            result.kind = LayoutAction::Kind::toggle;
        } else {
            Fail(path, "unknown onClick action \"" + key + "\"");
        }
        // Only the type is checked here; CheckReferences looks the path up once the tree is
        // complete.
        if (!target.is_string()) Fail(path, "the path of \"" + key + "\" must be a text");
        result.path = target.get<std::string>();
        return result;
    }

    // Over `layout`: what the block leaves out stays as it is there.
    Layout ReadLayout(const json& block, const std::string& path, Layout layout = {}) const {
        // `layout` is a copy, so an override built from an element's layout leaves that element
        // unchanged.
        CheckKeys(block, path,
                  {"kind", "spacing", "padding", "childAlignment", "cellSize", "constraint",
                   "constraintCount"},
                  "layout");
        if (block.contains("kind")) {
            const std::string kind = ReadString(block, "kind", path);
            const auto parsed = ParseLayoutKind(kind);
            if (!parsed) Fail(path, "unknown layout kind \"" + kind + "\"");
            // Changing only the kind keeps both parts of the spacing. A row with [10, 0] turned
            // into a column has no gap, because a column uses y.
            layout.kind = *parsed;
        }
        if (block.contains("spacing")) layout.spacing = ReadSpacing(block, path);
        if (block.contains("padding")) layout.padding = ReadPadding(block["padding"], path);
        if (block.contains("childAlignment")) {
            layout.childAlignment = ReadAlignment(block, "childAlignment", path);
        }
        if (block.contains("cellSize")) layout.cellSize = ReadVec2(block, "cellSize", path);
        if (block.contains("constraint")) {
            const std::string constraint = ReadString(block, "constraint", path);
            const auto parsed = ParseGridConstraint(constraint);
            if (!parsed) Fail(path, "unknown grid constraint \"" + constraint + "\"");
            layout.constraint = *parsed;
        }
        if (block.contains("constraintCount")) {
            const json& count = block["constraintCount"];
            // A grid needs at least one column or row. Fractions are refused, and so is 2.0, since
            // it is not stored as an integer.
            if (!count.is_number_integer() || count.get<int>() < 1) {
                Fail(path, "\"constraintCount\" must be a whole number of at least 1");
            }
            layout.constraintCount = count.get<int>();
        }
        return layout;
    }

    // A number for all four sides, or {"left", "right", "top", "bottom"}.
    Padding ReadPadding(const json& value, const std::string& path) const {
        if (value.is_number()) {
            const auto p = value.get<float>();
            return {p, p, p, p};
        }
        if (!value.is_object()) Fail(path, "\"padding\" must be a number or an object");
        CheckKeys(value, path, {"left", "right", "top", "bottom"}, "padding");
        // Starts from zero, not from the padding the layout already had: in an override, {"left":
        // 4} also sets the other three sides to 0.
        Padding padding;
        if (value.contains("left")) padding.left = ReadNumber(value, "left", path);
        if (value.contains("right")) padding.right = ReadNumber(value, "right", path);
        if (value.contains("top")) padding.top = ReadNumber(value, "top", path);
        if (value.contains("bottom")) padding.bottom = ReadNumber(value, "bottom", path);
        return padding;
    }

    ScrollView ReadScrollView(const json& block, const std::string& path) const {
        CheckKeys(block, path,
                  {"content", "horizontal", "vertical", "normalizedPosition", "indicator"},
                  "scrollView");
        ScrollView view;
        // The one key a block must have. The name is kept as text, because the view's children
        // have not been read yet; CheckReferences tests it later.
        if (!block.contains("content")) Fail(path, "a scrollView needs \"content\"");
        view.content = ReadString(block, "content", path);
        if (block.contains("horizontal")) view.horizontal = ReadBool(block, "horizontal", path);
        if (block.contains("vertical")) view.vertical = ReadBool(block, "vertical", path);
        if (block.contains("normalizedPosition")) {
            view.normalizedPosition = ReadVec2(block, "normalizedPosition", path);
        }
        if (block.contains("indicator")) view.indicator = ReadString(block, "indicator", path);
        return view;
    }

    std::string source_;
};

}  // namespace

std::unique_ptr<Scene> ParseScene(const std::string& name, std::string_view text,
                                  const std::string& source, Vec2 screenSize) {
    // Elements are read one call per level: a file nested beyond the limit is refused first.
    // An element level is two of JSON (the element and its children), and the elements' own
    // limit is checked as they are read.
    const BoundedJson parsed = ParseBoundedJson(text, 2 * static_cast<std::size_t>(kMaxDepth) + 8);
    // The limit comes to 2 * 64 + 8 = 136 levels. An element at depth 64 is JSON level 129,
    // counting the file's object as 1, and an action inside its button reaches 132, so a tree
    // within the elements' own limit is not refused here.
    if (parsed.tooDeep) throw std::runtime_error(source + ": " + parsed.error);
    if (!parsed.error.empty()) throw std::runtime_error(source + ": invalid JSON");
    const json& top = parsed.value;
    // The scene is created first because the reader adds elements straight to its root. If a later
    // step throws, the unique_ptr frees the half-built tree and the caller gets no scene.
    auto scene = std::make_unique<Scene>(name, screenSize);
    SceneReader reader(source);
    reader.ReadTop(top, scene->Root());
    reader.CheckReferences(scene->Root(), "", scene->Root());
    // Comes last because SetShapeLayouts takes the tree as it stands for the common base of the
    // layouts. An element changed after this would not be part of the captured values.
    scene->SetShapeLayouts(reader.ReadShapeLayouts(top, scene->Root()));
    return scene;
}

std::filesystem::path SceneFile(const std::filesystem::path& assetsDir, const std::string& name) {
    // "menu" gives scenes/menu.json under the assets directory.
    return assetsDir / "scenes" / (name + ".json");
}

std::unique_ptr<Scene> LoadScene(const std::string& name, const std::filesystem::path& assetsDir,
                                 Vec2 screenSize) {
    const std::filesystem::path file = SceneFile(assetsDir, name);
    const FileRead read = ReadWholeFile(file);
    // A missing file is an error like a failed read; no empty scene is returned in its place.
    if (read.missing) throw std::runtime_error(file.string() + ": cannot read the scene file");
    if (!read.error.empty()) {
        throw std::runtime_error(file.string() + ": cannot read the scene file: " + read.error);
    }
    // The file's path becomes the source, so faults found while parsing name the file too.
    return ParseScene(name, read.bytes, file.string(), screenSize);
}

}  // namespace engine
