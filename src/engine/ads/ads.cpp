/*
 * Forwards the SDK calls and the test settings to the single house provider, which holds all their
 * state, so a setting made here affects every ad in the process.
 */
#include "engine/ads/ads.h"

#include "engine/ads/ads_testing.h"
#include "engine/ads/house_ad_provider.h"

namespace engine {

void Ads::Initialize(std::function<void()> onComplete) {
    HouseAdProvider::Instance().Initialize(std::move(onComplete));
}

bool Ads::IsInitialized() {
    return HouseAdProvider::Instance().IsInitialized();
}

void AdsTesting::SetFailure(AdFormat format, AdFailure failure) {
    HouseAdProvider::Instance().SetFailure(format, std::move(failure));
}

void AdsTesting::SetLoadLatencyMs(std::int64_t ms) {
    HouseAdProvider::Instance().SetLoadLatencyMs(ms);
}

void AdsTesting::SetRewardedSeconds(int seconds) {
    HouseAdProvider::Instance().SetRewardedSeconds(seconds);
}

void AdsTesting::HoldDeliveries() {
    HouseAdProvider::Instance().HoldDeliveries();
}

void AdsTesting::ReleaseDeliveries() {
    HouseAdProvider::Instance().ReleaseDeliveries();
}

void AdsTesting::Reset() {
    // Releasing comes first: while deliveries are held, WaitIdle returns with the queued ones
    // still waiting, and they would then arrive after the reset.
    HouseAdProvider::Instance().ReleaseDeliveries();
    HouseAdProvider::Instance().WaitIdle();
    HouseAdProvider::Instance().ResetSettings();
}

void AdsTesting::WaitIdle() {
    HouseAdProvider::Instance().WaitIdle();
}

}  // namespace engine
