#pragma once
#include <cstddef>
#include <string>

#include "platform/core/Color.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/core/Singleton.h"

class UIText;

// What the local services' screens share. Each is one behaviour of the overlay object that every
// scene carries, kept for the whole run and running while the game is paused; each fills in the
// texts and pictures of its part of that object, leaving out quietly what is missing.
class LocalScreen {
public:
    // Registers a screen for the run; false for a newcomer, which removes its object.
    template <class T>
    static bool Keep(Handle<T>& instance, T* self) {
        self->SetRunsWhilePaused(true);
        if (!RegisterSingleton(instance, self, DuplicatePolicy::RemoveObject)) return false;
        self->DontDestroyOnLoad();
        return true;
    }

    static void SetText(const Handle<UIText>& label, const std::string& text);
    // The text of the child at path (with its colour, when one is given).
    static void SetText(GameObject* parent, const std::string& path, const std::string& text,
                        const Color* color = nullptr);
    static void SetImageColor(GameObject* object, Color color);
    // The child named "<prefix><n>", warning once for each one the template lacks.
    static GameObject* Numbered(GameObject* parent, const char* prefix, size_t n);
};
