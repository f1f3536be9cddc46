#pragma once
#include <string>

// The phone's advertising service as the game sees it: interstitial placements by name.
class Advertising {
public:
    virtual ~Advertising() = default;
    static Advertising& Current();

    virtual void Initialize(const std::string& gameId, bool testMode) = 0;
    virtual bool IsReady(const std::string& placement) const = 0;
    // Full screen over the game; the outcome is not reported.
    virtual void Show(const std::string& placement) = 0;

protected:
    static void SetCurrent(Advertising* provider);
};
