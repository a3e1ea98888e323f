#pragma once

#include <functional>
#include <string>
#include <vector>

#include "glyphs.h"

namespace assets {

// A picture the layouts name, under "Images/". `slice` is the contents of its nine-slice file
// ("left top right bottom pixelsPerUnit"), empty when it stretches as a whole.
struct Picture {
    std::string name;
    std::function<Canvas(Fonts&)> draw;
    std::string slice;
};

// Pictures are drawn at two pixels per layout unit (crisp on high-DPI screens), except the
// full-screen felt.
std::vector<Picture> AllPictures();

}  // namespace assets
