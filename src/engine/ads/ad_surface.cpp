/*
 * Keeps the living surfaces in binding order, newest at the back; one that goes is removed
 * wherever it stands, so screens may close in any order.
 */
#include "engine/ads/ad_surface.h"

#include <algorithm>
#include <vector>

namespace engine {

namespace {
std::vector<AdSurface*>& Bound() {
    static std::vector<AdSurface*> surfaces;
    return surfaces;
}
}  // namespace

AdSurface::AdSurface(Scene& scene, Scheduler& scheduler) : scene_(scene), scheduler_(scheduler) {
    Bound().push_back(this);
}

AdSurface::~AdSurface() {
    auto& bound = Bound();
    bound.erase(std::remove(bound.begin(), bound.end(), this), bound.end());
}

AdSurface* AdSurface::Current() {
    return Bound().empty() ? nullptr : Bound().back();
}

}  // namespace engine
