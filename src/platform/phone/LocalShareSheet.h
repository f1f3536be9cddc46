#pragma once
#include <optional>
#include <string>

#include "platform/core/EngineSystem.h"
#include "platform/phone/ShareSheet.h"

// The share sheet without the phone's: keeps the request for the panel that shows the picture,
// the subject and the text, and passes the share on as the device can. On a desktop it puts the
// text on the clipboard and tells where the picture is; in a browser the page shares the picture
// or downloads it and copies the text, and the panel says which once the page reports it.
class LocalShareSheet : public ShareSheet, public EngineSystem {
public:
    LocalShareSheet();
    ~LocalShareSheet() override;

    void Share(const Request& request) override;

    // The request the panel shows, until it is closed.
    const std::optional<Request>& Open() const { return open; }
    void Close();
    int RequestCount() const { return requests; }
    // What became of the open request, as the panel tells it ("Text copied to the clipboard");
    // empty while there is nothing true to say.
    const std::string& Outcome() const { return outcome; }
    // Where the picture can be found, for a player who can open it there; empty in a browser.
    const std::string& Where() const { return where; }

    void DeliverCallbacks() override;
    void Dump(nlohmann::json& out) const override;

private:
    void ShareOnDesktop(const Request& request);
    void ShareInBrowser(const Request& request);

    std::optional<Request> open;
    int requests = 0;
    std::string outcome, where;
};
