#pragma once
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"

// Shows or hides the object a reference points at; a reference whose object has gone does nothing.
inline void SetActive(const Handle<GameObject>& object, bool active) {
    if (GameObject* target = object.Get()) target->SetActive(active);
}
