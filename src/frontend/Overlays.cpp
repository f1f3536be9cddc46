/*
 * Polls the platform's advertising, share and game services systems once a frame and turns their
 * requests into screens. The systems own the requests, while the fields here remember what is on
 * screen, so that opening and closing happen on a change. Closing the share panel or a services
 * page therefore tells the system first, as a request left standing would open the screen again.
 * An ad works differently: once taken it lives in adShowing, and EndAd puts back the pause and
 * sound state that ShowAd noted.
 */
#include "frontend/Overlays.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <map>
#include <vector>

#include "frontend/GPGSIds.h"
#include "frontend/OverlayPicture.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Clock.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Singleton.h"
#include "platform/input/Input.h"
#include "platform/phone/LocalAdvertising.h"
#include "platform/phone/LocalGameServices.h"
#include "platform/phone/LocalShareSheet.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIText.h"

namespace {
// The position is the card number: entry 0 fills Card0 and entry 10 fills Card10. A new entry
// needs one more card in the template, and reordering moves the texts between cards. The id is
// what FillAchievements looks up among the unlocked ones.
constexpr Overlays::AchievementEntry achievements[] = {
    {GPGSIds::achievement_classic, "First Round", "Play the arcade round"},
    {GPGSIds::achievement_69, "Nice", "Score exactly 69 in the arcade round"},
    {GPGSIds::achievement_highscore_250, "Warming Up", "Reach 250 points in the arcade round"},
    {GPGSIds::achievement_highscore_500, "Heavy Hitter", "Reach 500 points in the arcade round"},
    {GPGSIds::achievement_highscore_1000, "Legend of Harvok", "Reach 1000 points in the arcade round"},
    {GPGSIds::achievement_unlockalien, "Close Encounter", "Choose the alien look"},
    {GPGSIds::achievement_drink_250, "Thirsty", "Reach 250 drink points in the bonus game"},
    {GPGSIds::achievement_drink_500, "Bottomless", "Reach 500 drink points in the bonus game"},
    {GPGSIds::achievement_666, "Number of the Beast", "Reach 666 kills in the bonus game"},
    {GPGSIds::achievement_1000kill, "Unstoppable", "Reach 1000 kills in the bonus game"},
    {GPGSIds::achievement_kill_all_bosses, "Boss Slayer", "Defeat every boss of the bonus game"},
};
// The position is the panel number, Board0 to Board2, in the same order as the numbers
// PlayService::BoardId takes.
constexpr Overlays::BoardEntry boards[] = {
    {GPGSIds::leaderboard_high_score, "High score"},
    {GPGSIds::leaderboard_drink_score, "Drink points"},
    {GPGSIds::leaderboard_kill_score, "Kills"},
};
// Longer names are cut to fit the leaderboards' name column.
constexpr size_t maxNameChars = 12;
// A name of 12 characters stays whole; one of 13 keeps its first 10 and gets three dots.
constexpr size_t cutNameChars = 10;

constexpr Color gold{1, 0.85f, 0.3f, 1};
constexpr Color ink{0.95f, 0.93f, 0.85f, 1};
constexpr Color grey{0.55f, 0.55f, 0.6f, 1};
constexpr Color unlockedCard{0.22f, 0.18f, 0.09f, 1};
constexpr Color lockedCard{0.12f, 0.12f, 0.16f, 1};
constexpr Color closeReady{1, 1, 1, 1};
constexpr Color closeWaiting{0.45f, 0.45f, 0.5f, 1};

LocalGameServices* GameServicesSystem() { return Engine::Current().GetSystem<LocalGameServices>(); }

// Skips the call when the state already matches, so callers may repeat themselves; an empty handle
// is ignored.
void Show(const Handle<GameObject>& object, bool on) {
    if (GameObject* o = object.Get(); o && o->ActiveSelf() != on) o->SetActive(on);
}

// A missing parent, child or label is passed over without a warning. A null color leaves the
// label's own colour as it is.
void SetText(GameObject* parent, const std::string& path, const std::string& text, const Color* color = nullptr) {
    GameObject* child = parent ? parent->FindChild(path) : nullptr;
    UIText* label = child ? child->GetComponent<UIText>() : nullptr;
    if (!label) return;
    label->text = text;
    if (color) label->color = *color;
}

void SetText(const Handle<UIText>& label, const std::string& text) {
    if (UIText* t = label.Get()) t->text = text;
}

void SetImageColor(GameObject* object, Color color) {
    if (auto* image = object ? object->GetComponent<UIImage>() : nullptr) image->color = color;
}

// Child objects named "<prefix><n>", warning once for each one the template lacks.
GameObject* Numbered(GameObject* parent, const char* prefix, size_t n) {
    // Static because open pages are refilled every frame: without this memory a missing child
    // would be logged each time.
    static std::map<std::string, bool> warned;
    if (!parent) return nullptr;
    std::string name = prefix + std::to_string(n);
    GameObject* child = parent->FindChild(name);
    // The key holds the parent's name, so Row3 missing from Board0 and from Board1 gives two
    // warnings. The first lookup inserts false, which lets the warning through once.
    if (!child && !warned[parent->name + "/" + name]) {
        warned[parent->name + "/" + name] = true;
        Log::Warning("the overlays have no " + parent->Path() + "/" + name + "; it is left out");
    }
    return child;
}
}  // namespace

std::span<const Overlays::AchievementEntry> Overlays::AchievementList() { return achievements; }
std::span<const Overlays::BoardEntry> Overlays::BoardList() { return boards; }

std::string Overlays::PlayerName() {
    const char* user = std::getenv("USER");
    // An empty variable counts as an unset one, here and in the fallback to "You".
    if (!user || !*user) user = std::getenv("USERNAME");
    std::string name = user && *user ? user : "You";
    // Counted in UTF-8 characters: continuation bytes are 10xxxxxx.
    auto isLead = [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; };
    size_t chars = static_cast<size_t>(std::count_if(name.begin(), name.end(), isLead));
    if (chars > maxNameChars) {
        size_t cut = 0;
        // Stops on the first byte of the eleventh character, so the ten before it keep all their
        // bytes and none is split. For "abcdefghijklm" cut ends at 10, giving "abcdefghij...".
        for (size_t seen = 0; cut < name.size(); ++cut)
            if (isLead(name[cut]) && seen++ == cutNameChars) break;
        name = name.substr(0, cut) + "...";
    }
    return name;
}

std::string Overlays::LocalTime(int64_t seconds) {
    std::time_t t = static_cast<std::time_t>(seconds);
    std::tm local{};
    // Copied at once, because localtime hands out shared storage that a later call may overwrite.
    // It returns null for a time it cannot convert.
    if (const std::tm* converted = std::localtime(&t)) local = *converted;
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M", &local);
    return text;
}

void Overlays::Awake() {
    // ShowAd pauses the engine, and the countdown that ends the ad runs from Update, so Update
    // must go on during a pause.
    SetRunsWhilePaused(true);
    // A second instance leaves here, before it is kept across scenes or touches its screens.
    if (!RegisterSingleton(instance, this, DuplicatePolicy::RemoveObject)) return;
    DontDestroyOnLoad();
    Show(servicesScreen, false);
    Show(adScreen, false);
    Show(shareScreen, false);
}

void Overlays::OnDestroy() {
    // Going away in the middle of an ad would otherwise leave the game and sound paused. EndAd is
    // used because CloseAd refuses before the wait is over; the instance check keeps a duplicate
    // out of this.
    if (instance.Get() == this && adShowing) EndAd();
}

// The key is read last, so that it acts on the screens as this frame's requests have left them.
void Overlays::Update() {
    UpdateAd();
    UpdateShare();
    UpdateServices();
    if (Input::GetKeyDown("escape")) HandleBackKey();
}

// Escape (the gamepad's Start) closes the top-most screen that may be closed now.
void Overlays::HandleBackKey() {
    // The ad takes the key even when it is too early to close, so a screen beneath it does not
    // close instead.
    if (adShowing) {
        CloseAd();
        return;
    }
    if (shareShowing) {
        CloseShare();
        return;
    }
    if (!shownScreen.empty()) CloseScreen();
}

// ---- Achievements and leaderboards -------------------------------------------------------------

void Overlays::UpdateServices() {
    LocalGameServices* services = GameServicesSystem();
    // With no game services the request reads as empty, which closes a page that is still open.
    std::string requested = services ? services->RequestedScreen() : std::string();
    if (!requested.empty() && requested != "achievements" && requested != "leaderboards") {
        Log::Warning("no overlay screen is called '" + requested + "'");
        // Cleared at its source, or the same warning would come back every frame. From here on the
        // unknown name counts as no request.
        services->ClearRequestedScreen();
        requested.clear();
    }
    // One comparison covers opening, closing and switching straight from one page to the other.
    if (requested != shownScreen) ShowServices(requested);
    // Kept current while open: scores posted after sign-in show up at once.
    if (shownScreen == "achievements") FillAchievements();
    if (shownScreen == "leaderboards") FillLeaderboards();
}

// An empty name hides the root and both pages; the title set then is not seen.
void Overlays::ShowServices(const std::string& screen) {
    shownScreen = screen;
    Show(servicesScreen, !screen.empty());
    Show(achievementsPage, screen == "achievements");
    Show(leaderboardsPage, screen == "leaderboards");
    SetText(servicesTitle, screen == "achievements" ? "ACHIEVEMENTS" : "LEADERBOARDS");
}

void Overlays::CloseScreen() {
    // The request goes first: if it stayed, the next UpdateServices would find it different from
    // the empty shownScreen and open the page again.
    if (LocalGameServices* services = GameServicesSystem()) services->ClearRequestedScreen();
    ShowServices({});
}

void Overlays::FillAchievements() {
    LocalGameServices* services = GameServicesSystem();
    if (!services) return;
    std::map<std::string, int64_t> unlocked;
    // Maps each id to its unlock time; if an id came twice, the later entry would win.
    for (const auto& u : services->Achievements()) unlocked[u.id] = u.unlockedAt;
    GameObject* page = achievementsPage.Get();
    size_t count = 0;
    for (size_t i = 0; i < std::size(achievements); ++i) {
        GameObject* card = Numbered(page, "Card", i);
        if (!card) continue;
        const AchievementEntry& a = achievements[i];
        auto it = unlocked.find(a.id);
        bool open = it != unlocked.end();
        count += open;
        SetImageColor(card, open ? unlockedCard : lockedCard);
        SetImageColor(card->FindChild("Badge"), open ? gold : grey);
        SetText(card, "Badge/Mark", open ? "\u2605" : "?");
        SetText(card, "Title", a.title, open ? &gold : &ink);
        SetText(card, "Description", a.description);
        // The time is read only for an unlocked entry, since the iterator points at nothing
        // otherwise.
        SetText(card, "Status", open ? "Unlocked " + LocalTime(it->second) : "Locked", open ? &gold : &grey);
    }
    SetText(servicesSubtitle, std::to_string(count) + " of " + std::to_string(std::size(achievements)) + " unlocked");
}

void Overlays::FillLeaderboards() {
    LocalGameServices* services = GameServicesSystem();
    if (!services) return;
    std::string player = PlayerName();
    GameObject* page = leaderboardsPage.Get();
    for (size_t b = 0; b < std::size(boards); ++b) {
        GameObject* board = Numbered(page, "Board", b);
        if (!board) continue;
        // Shown in the order the services return them: the rank is the position plus one, with no
        // sorting here.
        std::vector<int64_t> scores = services->Scores(boards[b].id);
        SetText(board, "Title", boards[b].title);
        if (GameObject* empty = board->FindChild("Empty")) empty->SetActive(scores.empty());
        for (size_t k = 0; k < static_cast<size_t>(boardRows); ++k) {
            GameObject* row = Numbered(board, "Row", k);
            if (!row) continue;
            // With 3 scores, Row0 to Row2 show ranks 1 to 3 and Row3 to Row9 are hidden. Rows are
            // switched back on as scores arrive, and scores past boardRows are not shown.
            row->SetActive(k < scores.size());
            if (k >= scores.size()) continue;
            SetText(row, "Rank", std::to_string(k + 1) + ".");
            SetText(row, "Name", player);
            SetText(row, "Score", std::to_string(scores[k]));
        }
    }
    SetText(servicesSubtitle, "Player: " + player);
}

// ---- The test interstitial ---------------------------------------------------------------------

void Overlays::UpdateAd() {
    auto* ads = GetEngine().GetSystem<LocalAdvertising>();
    // TakePendingShow is asked before adShowing is checked, so it is called during an ad too; a
    // true answer then starts no second ad and leaves the running countdown alone.
    if (ads && ads->TakePendingShow() && !adShowing) ShowAd();
    if (!adShowing) return;
    // Held paused while showing, whatever else resumed the game or the sound meanwhile.
    if (!GetEngine().IsPaused()) GetEngine().SetPaused(true);
    if (auto* audio = AudioSystem::Active(); audio && !audio->IsPaused()) audio->Pause(true);
    UpdateAdCountdown();
}

void Overlays::ShowAd() {
    adShowing = true;
    // Real time, because the wait has to run on while the game is paused.
    adShownAt = Clock::RealSeconds();
    adScene = GetEngine().ActiveSceneIndex();
    // Both earlier states must be read before the pauses below, or EndAd would restore the ad's
    // own pause and the game would stay stopped.
    pausedBefore = GetEngine().IsPaused();
    auto* audio = AudioSystem::Active();
    soundPausedBefore = audio && audio->IsPaused();
    GetEngine().SetPaused(true);
    if (audio) audio->Pause(true);
    Show(adScreen, true);
    // Sets the text and the locked button at once, so the screen does not open with those of the
    // previous ad.
    UpdateAdCountdown();
}

bool Overlays::AdCanClose() const { return adShowing && Clock::RealSeconds() - adShownAt >= adSeconds; }

void Overlays::UpdateAdCountdown() {
    bool ready = AdCanClose();
    // Rounded up so that a started second still counts: with adSeconds at 3, 0.4 s after opening
    // leaves 2.6 and shows 3, and 2.1 s leaves 0.9 and shows 1.
    int left = static_cast<int>(std::ceil(adSeconds - (Clock::RealSeconds() - adShownAt)));
    SetText(adCountdown,
            ready ? "You can close this ad now" : "You can close this ad in " + std::to_string(left) + " s");
    if (UIButton* close = adClose.Get()) {
        // CloseAd checks the time again itself, so the rule does not depend on the button's state.
        close->interactable = ready;
        close->normalColor = ready ? closeReady : closeWaiting;
        SetText(&close->Object(), "Label", ready ? "CLOSE  X" : "WAIT " + std::to_string(left));
    }
}

void Overlays::CloseAd() {
    if (AdCanClose()) EndAd();
}

// Ends the ad without asking about the wait; CloseAd is the path that asks.
void Overlays::EndAd() {
    adShowing = false;
    Show(adScreen, false);
    // A pause from before the ad stays only while its scene does.
    GetEngine().SetPaused(pausedBefore && adScene == GetEngine().ActiveSceneIndex());
    if (auto* audio = AudioSystem::Active()) audio->Pause(soundPausedBefore);
}

// ---- The share panel ---------------------------------------------------------------------------

void Overlays::UpdateShare() {
    auto* share = GetEngine().GetSystem<LocalShareSheet>();
    // Null stands for both no share system and no open request, so either one closes the panel
    // below.
    const auto* request = share && share->Open() ? &*share->Open() : nullptr;
    if (!request) {
        if (shareShowing) {
            shareShowing = false;
            Show(shareScreen, false);
            if (auto* picture = sharePicture.Get()) picture->Clear();
        }
        return;
    }
    // The request count tells a new request from the one on screen. The picture is thus loaded
    // once per request and not every frame, while a request that replaces another still refreshes
    // the panel.
    if (shareShowing && shownShareRequest == share->RequestCount()) return;
    shareShowing = true;
    shownShareRequest = share->RequestCount();
    Show(shareScreen, true);
    if (auto* picture = sharePicture.Get()) picture->Load(request->filePath);
    SetText(shareSubject, request->subject);
    SetText(shareText, request->text);
    SetText(sharePath, "Picture: " + request->filePath);
}

void Overlays::CloseShare() {
    if (auto* share = GetEngine().GetSystem<LocalShareSheet>()) share->Close();
    // Run now so that the panel follows the closed request at once, without waiting for the next
    // Update.
    UpdateShare();
}

// Binds the screen handles, adSeconds and the three close methods by name. Running state such as
// adShowing and pausedBefore is left out.
void Overlays::Describe(Registry<Overlays>& r) {
    r.Field("servicesScreen", &Overlays::servicesScreen)
        .Field("servicesTitle", &Overlays::servicesTitle)
        .Field("servicesSubtitle", &Overlays::servicesSubtitle)
        .Field("achievementsPage", &Overlays::achievementsPage)
        .Field("leaderboardsPage", &Overlays::leaderboardsPage)
        .Field("adScreen", &Overlays::adScreen)
        .Field("adCountdown", &Overlays::adCountdown)
        .Field("adClose", &Overlays::adClose)
        .Field("adSeconds", &Overlays::adSeconds)
        .Field("shareScreen", &Overlays::shareScreen)
        .Field("sharePicture", &Overlays::sharePicture)
        .Field("shareSubject", &Overlays::shareSubject)
        .Field("shareText", &Overlays::shareText)
        .Field("sharePath", &Overlays::sharePath)
        .Method("CloseScreen", &Overlays::CloseScreen)
        .Method("CloseAd", &Overlays::CloseAd)
        .Method("CloseShare", &Overlays::CloseShare);
}
HARVOK_REGISTER(Overlays);
