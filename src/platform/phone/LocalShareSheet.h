#pragma once
#include <optional>

#include "platform/core/EngineSystem.h"
#include "platform/phone/ShareSheet.h"

// The share sheet on desktop: writes nothing itself, puts the text on the clipboard and keeps the
// request for the panel that shows the picture, the subject, the text and the picture's path.
class LocalShareSheet : public ShareSheet, public EngineSystem {
public:
    LocalShareSheet();
    ~LocalShareSheet() override;

    void Share(const Request& request) override;

    // The request the panel shows, until it is closed.
    const std::optional<Request>& Open() const { return open; }
    void Close() { open.reset(); }
    int RequestCount() const { return requests; }

    void Dump(nlohmann::json& out) const override;

private:
    std::optional<Request> open;
    int requests = 0;
};
