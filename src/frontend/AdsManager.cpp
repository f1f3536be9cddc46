#include "frontend/AdsManager.h"

#include <optional>

#include "platform/core/Log.h"
#include "platform/core/Singleton.h"
#include "platform/phone/Advertising.h"
#include "platform/store/SettingsStore.h"

void AdsManager::Awake() {
    DontDestroyOnLoad();
    RegisterSingleton(instance, this, DuplicatePolicy::RemoveObject);
}

void AdsManager::Start() { InitializeAds(); }

void AdsManager::InitializeAds() { Advertising::Current().Initialize(googlePlayID, true); }

void AdsManager::ShowAd() {
    auto& ads = Advertising::Current();
    if (adPlayCount == 0) {
        if (ads.IsReady(placement)) ads.Show(placement);
        return;
    }
    // Read and counted in one go in the store: another launch of the game on the same folder may
    // count too, and neither request may be lost.
    int limit = adPlayCount;
    int count = SettingsStore::Main().UpdateInt("AdCount", [limit](std::optional<int> stored) {
        if (!stored) return 1;
        int counted = *stored;
        if (counted < 0) {
            // A count below zero would put the next advertisement off for billions of requests.
            Log::Warning("the stored AdCount " + std::to_string(counted) + " is below zero; counting from 0");
            counted = 0;
        }
        return counted < limit ? counted + 1 : 0;
    });
    // Only a count that reached adPlayCount starts again from 0.
    if (count == 0 && ads.IsReady(placement)) ads.Show(placement);
}

void AdsManager::Describe(Registry<AdsManager>& r) {
    r.Field("googlePlayID", &AdsManager::googlePlayID)
        .Field("adPlayCount", &AdsManager::adPlayCount, {0, 100})
        .Field("runAds", &AdsManager::runAds)
        .Method("ShowAd", &AdsManager::ShowAd)
        .Method("InitializeAds", &AdsManager::InitializeAds);
}
HARVOK_REGISTER(AdsManager);
