#pragma once
#include "platform/core/Handle.h"

class GameObject;

// A reference to a spawn template, set in data by the template's name.
struct TemplateRef {
    Handle<GameObject> root;

    GameObject* Get() const { return root.Get(); }
    explicit operator bool() const { return static_cast<bool>(root); }
    bool operator==(const TemplateRef& other) const { return root == other.root; }
};
