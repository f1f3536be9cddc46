#include "frontend/SocialShare.h"

#include <filesystem>
#include <optional>

#include "frontend/ShareScreen.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/device/Device.h"
#include "platform/phone/ShareSheet.h"
#include "platform/render/Capture.h"
#include "platform/store/SettingsStore.h"

namespace {
struct Boast {
    const char* first;
    const char* second;
};
// The score goes between the two parts, with nothing added.
constexpr Boast boasts[6] = {
    {"Woawiee this amazing game from google play, jippie! A true blessing from the gods. I scored ",
     " points in Harvok 2020!"},
    {"Did you ever hold a bananna to your ear and pretend it was a phone? Hihi, also i scored ",
     " points in Harvok 2020. You can download it from google play. Fun stuff, good times!"},
    {"My fellow American, i did not have.. relations with that woman. I did however download Harvok 2020 from the "
     "google play store for my Android mobile phone device and scored ",
     " points. Fantastic!"},
    {"Whoever gets a highscore of 1000 points wins a MILLION FICTIONAL DOLLARS!$$$ Transferred through the power of "
     "imagination. Incredible! So far i got ",
     "points. I'm getting close hihi. PS: found this game on google play, it's the best!"},
    {"Pew pew pew!! LAZER gun! I download this game from google play for mobile cellphone. ",
     " is the amount of points i have aquired while playing Harvok 2020. Points are good, i feel happy. Good Times!"},
    {"Did you ever play Harvok 2020, how did it make you feel? I scored ",
     " points, isn't that great? Jippie! I am the best!"},
};

// The frames drawn while it lives are for the picture; it ends with the sequence, however that ends.
struct PictureFrame {
    PictureFrame() { Capture::SetPictureFrame(true); }
    ~PictureFrame() { Capture::SetPictureFrame(false); }
    PictureFrame(const PictureFrame&) = delete;
    PictureFrame& operator=(const PictureFrame&) = delete;
};
}  // namespace

void SocialShare::StartSSShare() { StartSequence(WaitBeforeSS()); }

std::string SocialShare::MessageFor(int draw, int score) {
    const Boast& b = boasts[draw < 0 || draw > 5 ? 0 : draw];
    return b.first + std::to_string(score) + b.second;
}

std::string SocialShare::shareMessage() const {
    int draw = Random::Range(0, 6);
    return MessageFor(draw, SettingsStore::Main().GetInt("HighScore"));
}

Sequence SocialShare::WaitBeforeSS() {
    // Lets the share screen be drawn before it is captured.
    co_await Wait(0.4f);
    StartSequence(TakeSSAndShare());
}

Sequence SocialShare::TakeSSAndShare() {
    std::optional<PictureFrame> picture(std::in_place);
    co_await EndOfFrame();
    bool written = WritePicture();
    picture.reset();
    // The screen's controls were left out of the picture; the player needs them back either way.
    if (auto* screen = Object().GetComponent<ShareScreen>()) screen->ShowControls(true);
    if (written) ShareSheet::Current().Share({picturePath, subject, shareMessage()});
}

bool SocialShare::WritePicture() {
    std::string cache = Device::CacheDir();
    // Never a bare file name: that would land in whatever folder the game was started from.
    if (cache.empty()) {
        Log::Warning("the share picture has no cache folder to go to; nothing was shared");
        return false;
    }
    picturePath = (std::filesystem::path(cache) / fileName).string();
    if (!Capture::FrameToPng(picturePath)) {
        Log::Warning("the share picture could not be written to " + picturePath + "; nothing was shared");
        return false;
    }
    return true;
}

void SocialShare::Describe(Registry<SocialShare>& r) { r.Method("StartSSShare", &SocialShare::StartSSShare); }
HARVOK_REGISTER(SocialShare);
