#pragma once
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/Handle.h"
#include "platform/core/Registry.h"

class LocalGameServices;
class UIText;

// What the achievements and leaderboards screens of the local game services share: one canvas
// with a title, a subtitle and a BACK button, over every scene. Each screen shows its own page
// while the local game services ask for it, and keeps it current while it is open.
class LocalServicesScreen : public Behaviour {
public:
    Handle<GameObject> servicesScreen;
    Handle<UIText> servicesTitle;
    Handle<UIText> servicesSubtitle;

    void Update() override;

    // The BACK button and the back key: closes whichever services screen is open.
    void CloseScreen();
    bool IsShown() const { return followed == screenName; }

protected:
    // screen: the name the local game services ask for it by; title: what the header then shows.
    LocalServicesScreen(const char* screen, const char* title) : screenName(screen), screenTitle(title) {}

    virtual const Handle<GameObject>& Page() const = 0;
    virtual void Fill(const LocalGameServices& services) = 0;

    template <class T>
    static void DescribeScreen(Registry<T>& r) {
        r.Field("servicesScreen", &LocalServicesScreen::servicesScreen)
            .Field("servicesTitle", &LocalServicesScreen::servicesTitle)
            .Field("servicesSubtitle", &LocalServicesScreen::servicesSubtitle);
    }

private:
    LocalGameServices* Services() const;
    void Follow(const LocalGameServices* services);
    bool BackKeyIsFree() const;

    const char* screenName;
    const char* screenTitle;
    std::string followed;  // the screen the services asked for, as last seen
};
