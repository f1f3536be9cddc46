#pragma once
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/Handle.h"
#include "platform/core/Registry.h"

// Shows a test interstitial on every (adPlayCount + 1)-th exit from a finished game, counted in
// the stored settings across launches.
class AdsManager : public Behaviour {
public:
    static inline Handle<AdsManager> instance;
    static constexpr const char* placement = "video";

    int adPlayCount = 1;
    bool runAds = true;

    void Awake() override;
    void Start() override;
    void ShowAd();
    void InitializeAds();

    static void Describe(Registry<AdsManager>& r);

private:
    std::string googlePlayID = "harvok2020-local-ads";
};
