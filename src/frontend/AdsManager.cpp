#include "frontend/AdsManager.h"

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
    auto& store = SettingsStore::Main();
    if (adPlayCount == 0) {
        if (ads.IsReady(placement)) ads.Show(placement);
        return;
    }
    if (!store.HasKey("AdCount")) {
        store.SetInt("AdCount", 1);
        return;
    }
    int count = store.GetInt("AdCount");
    if (count < 0) {
        // A count below zero would put the next advertisement off for billions of requests.
        Log::Warning("the stored AdCount " + std::to_string(count) + " is below zero; counting from 0");
        count = 0;
    }
    if (count < adPlayCount) {
        store.SetInt("AdCount", count + 1);
        return;
    }
    if (ads.IsReady(placement)) ads.Show(placement);
    store.SetInt("AdCount", 0);
}

void AdsManager::Describe(Registry<AdsManager>& r) {
    r.Field("googlePlayID", &AdsManager::googlePlayID)
        .Field("adPlayCount", &AdsManager::adPlayCount, {0, 100})
        .Field("runAds", &AdsManager::runAds)
        .Method("ShowAd", &AdsManager::ShowAd)
        .Method("InitializeAds", &AdsManager::InitializeAds);
}
HARVOK_REGISTER(AdsManager);
