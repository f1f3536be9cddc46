#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/Registry.h"

// A yes-or-no panel that asks before something that cannot be undone; its buttons close it.
class ConfirmPanel : public Behaviour {
public:
    void Open() { Object().SetActive(true); }
    void Close() { Object().SetActive(false); }
    static void Describe(Registry<ConfirmPanel>& r) {
        r.Method("Open", &ConfirmPanel::Open).Method("Close", &ConfirmPanel::Close);
    }
};
