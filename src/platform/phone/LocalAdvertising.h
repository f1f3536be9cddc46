#pragma once
#include <string>
#include <vector>

#include "platform/core/EngineSystem.h"
#include "platform/phone/Advertising.h"

// Test-mode interstitials on this device: ready once initialised, and each showing is recorded
// for the overlay that covers the game.
class LocalAdvertising : public Advertising, public EngineSystem {
public:
    LocalAdvertising();
    ~LocalAdvertising() override;

    void Initialize(const std::string& gameId, bool testMode) override;
    bool IsReady(const std::string& placement) const override;
    void Show(const std::string& placement) override;

    bool IsInitialized() const { return initialized; }
    bool IsTestMode() const { return testMode; }
    int ShownCount() const { return shown; }
    // A showing that the overlay has not taken yet.
    bool TakePendingShow();

    void Dump(nlohmann::json& out) const override;

private:
    bool initialized = false;
    bool testMode = false;
    int shown = 0;
    bool pending = false;
};
