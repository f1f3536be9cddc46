#pragma once
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/Registry.h"

// Captures the share screen to "shared img.png" in the cache folder and hands it, with a subject
// and a random boast text, to the share sheet.
class SocialShare : public Behaviour {
public:
    static constexpr const char* fileName = "shared img.png";
    static constexpr const char* subject = "Harvok 2020";

    void StartSSShare();
    std::string shareMessage() const;
    // The boast text for one draw from 0 to 5.
    static std::string MessageFor(int draw, int score);

    static void Describe(Registry<SocialShare>& r);

private:
    Sequence WaitBeforeSS();
    Sequence TakeSSAndShare();
    // The finished frame as the PNG in the cache folder; false, with the reason logged, when it fails.
    bool WritePicture();

    std::string picturePath;
};
