#include "platform/phone/ShareSheet.h"

#include "platform/core/Log.h"

namespace {
// Logs the request, so that nothing is lost silently before a provider is set up.
class LoggedShareSheet : public ShareSheet {
public:
    void Share(const Request& request) override {
        Log::Message("share: " + request.filePath + " (" + request.subject + ")");
    }
};
LoggedShareSheet logged;
ShareSheet* current = &logged;
}  // namespace

ShareSheet& ShareSheet::Current() { return *current; }
void ShareSheet::SetCurrent(ShareSheet* provider) { current = provider ? provider : &logged; }
