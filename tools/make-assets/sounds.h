#pragma once

#include <string>
#include <vector>

namespace assets {

struct Sound {
    std::string name;  // under "Audio/"
    std::vector<float> samples;
};

// The nine effects, synthesised: short, soft at the edges, peaks below full scale.
std::vector<Sound> AllSounds();

}  // namespace assets
