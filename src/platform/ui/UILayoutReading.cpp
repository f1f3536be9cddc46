#include "platform/ui/UILayoutReading.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <type_traits>

#include "platform/core/GameObject.h"
#include "platform/device/Screen.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIElement.h"

namespace {
// Values go in by their bits: a reading changes when any bit of a field does, so even a NaN or a
// negative zero counts as the value it is.
template <class V>
void Put(uint32_t*& at, const V& value) {
    static_assert(std::is_trivially_copyable_v<V> && sizeof(V) % sizeof(uint32_t) == 0);
    std::memcpy(at, &value, sizeof(V));
    at += sizeof(V) / sizeof(uint32_t);
}

constexpr size_t WordsOf(size_t bytes) { return bytes / sizeof(uint32_t); }
}  // namespace

bool UILayoutReading::Update() {
    std::vector<Canvas*> shown = Canvas::Shown();
    uint64_t structure = GameObject::StructureVersion();
    if (structure != watchedStructure || shown != watchedShown) {
        CollectWatched(shown);
        watchedStructure = structure;
        watchedShown = std::move(shown);
    }
    std::swap(reading, previous);
    reading.resize(WordsOf(sizeof(uint64_t) + 2 * sizeof(int) + sizeof(size_t)) +
                   watchedShown.size() * WordsOf(sizeof(uintptr_t)) +
                   canvases.size() * WordsOf(sizeof(ScreenRect) + sizeof(uint32_t)) +
                   elements.size() * WordsOf(4 * sizeof(Vec2) + sizeof(uint32_t)) + buttons.size());
    uint32_t* at = reading.data();
    Put(at, structure);
    Put(at, Screen::Width());
    Put(at, Screen::Height());
    Put(at, watchedShown.size());
    for (const Canvas* c : watchedShown) Put(at, reinterpret_cast<uintptr_t>(c));
    for (const Canvas* c : canvases) {
        Put(at, c->Area());
        Put(at, static_cast<uint32_t>(c->keyboardNavigation));
    }
    for (const UIElement* e : elements) {
        Put(at, e->anchor);
        Put(at, e->pivot);
        Put(at, e->size);
        Put(at, e->offset);
        Put(at, static_cast<uint32_t>(e->raycastTarget));
    }
    for (const UIButton* b : buttons) Put(at, static_cast<uint32_t>(b->interactable));
    return reading != previous;
}

// The shown canvases' elements with what their rectangles are worked out from (the elements
// above them, their canvas), and the buttons a hit on them may press. All of it is found through
// the objects' structure, so it holds until that next changes.
void UILayoutReading::CollectWatched(const std::vector<Canvas*>& shown) {
    canvases.assign(shown.begin(), shown.end());
    elements.clear();
    buttons.clear();
    for (const Canvas* c : shown)
        for (const UIElement* e : c->Elements()) WatchElement(*e);
}

void UILayoutReading::WatchElement(const UIElement& element) {
    elements.push_back(&element);
    if (const auto* button = dynamic_cast<const UIButton*>(&element)) buttons.push_back(button);
    if (const Canvas* owner = element.OwningCanvas();
        owner && std::find(canvases.begin(), canvases.end(), owner) == canvases.end())
        canvases.push_back(owner);
    for (const GameObject* o = &element.Object(); o; o = o->Parent()) {
        if (const auto* button = o->GetComponent<UIButton>()) buttons.push_back(button);
        if (o != &element.Object())
            if (const auto* above = o->GetComponent<UIElement>()) elements.push_back(above);
        if (o->GetComponent<Canvas>()) break;
    }
}
