#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/Handle.h"
#include "platform/core/Registry.h"

// Keeps the three best scores in the stored settings and reports the exact-score achievements.
// Created once and kept across scene loads.
class HighScoreManager : public Behaviour {
public:
    static inline Handle<HighScoreManager> instance;

    void Awake() override;
    void Start() override;

    void UpdateHighScore(int _score);
    void HighDrinkScore(int _score);
    void HighKillScore(int _score);

    static void Describe(Registry<HighScoreManager>& r);
};
