#pragma once
#include <cstdint>
#include <string>

#include "platform/phone/LocalServicesScreen.h"

// The achievements screen of the local game services: a card for every achievement of the game's
// catalogue, unlocked (with when) or locked.
class LocalAchievementsScreen : public LocalServicesScreen {
public:
    static inline Handle<LocalAchievementsScreen> instance;

    Handle<GameObject> achievementsPage;

    LocalAchievementsScreen();
    void Awake() override;

    // Seconds since 1970 as local "YYYY-MM-DD HH:MM".
    static std::string LocalTime(int64_t seconds);

    static void Describe(Registry<LocalAchievementsScreen>& r);

private:
    const Handle<GameObject>& Page() const override { return achievementsPage; }
    void Fill(const LocalGameServices& services) override;
};
