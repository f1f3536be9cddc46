#include "frontend/ContentSafe.h"

#include "platform/device/Device.h"
#include "platform/store/SettingsStore.h"

void ContentSafe::Start() {
    auto& store = SettingsStore::Main();
    // Only an existing value is reset; a missing key stays missing.
    if (store.HasKey("UnlockMode")) store.SetInt("UnlockMode", 0);
    Device::KeepScreenAwake(true);
}
HARVOK_REGISTER(ContentSafe);
