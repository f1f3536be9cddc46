/*
 * Small helpers that write texts and colours into the overlays' objects. A missing object or
 * component is skipped without failing, so an incomplete layout still shows the rest.
 */
#include "platform/phone/LocalScreen.h"

#include <map>

#include "platform/core/Log.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIText.h"

void LocalScreen::SetText(const Handle<UIText>& label, const std::string& text) {
    if (UIText* t = label.Get()) t->text = text;
}

void LocalScreen::SetText(GameObject* parent, const std::string& path, const std::string& text, const Color* color) {
    GameObject* child = parent ? parent->FindChild(path) : nullptr;
    UIText* label = child ? child->GetComponent<UIText>() : nullptr;
    if (!label) return;
    label->text = text;
    // Null keeps the colour the label already has.
    if (color) label->color = *color;
}

void LocalScreen::SetImageColor(GameObject* object, Color color) {
    if (auto* image = object ? object->GetComponent<UIImage>() : nullptr) image->color = color;
}

GameObject* LocalScreen::Numbered(GameObject* parent, const char* prefix, size_t n) {
    static std::map<std::string, bool> warned;
    if (!parent) return nullptr;
    std::string name = prefix + std::to_string(n);
    GameObject* child = parent->FindChild(name);
    // Screens look up the same children on every fill, so the warning for each pair of parent and
    // child names is logged once per run.
    if (!child && !warned[parent->name + "/" + name]) {
        warned[parent->name + "/" + name] = true;
        Log::Warning("the overlays have no " + parent->Path() + "/" + name + "; it is left out");
    }
    return child;
}
