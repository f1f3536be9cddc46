#include "platform/phone/Advertising.h"

namespace {
// Never ready, so nothing is shown before a provider is set up.
class NoAdvertising : public Advertising {
public:
    void Initialize(const std::string&, bool) override {}
    bool IsReady(const std::string&) const override { return false; }
    void Show(const std::string&) override {}
};
NoAdvertising none;
Advertising* current = &none;
}  // namespace

Advertising& Advertising::Current() { return *current; }
void Advertising::SetCurrent(Advertising* provider) { current = provider ? provider : &none; }
