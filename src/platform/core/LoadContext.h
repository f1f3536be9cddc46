#pragma once
#include <string>

class GameObject;
class Behaviour;

// What a field needs while a scene or template file is read: references by object path (relative
// to the file's root) and spawn templates by name.
class LoadContext {
public:
    virtual ~LoadContext() = default;
    virtual GameObject* ResolveObject(const std::string& path) = 0;
    virtual GameObject* ResolveTemplate(const std::string& name) = 0;
};

// What a field needs while a template is copied: references into the copied tree point at the
// copy, references outside it stay as they are.
class CopyContext {
public:
    virtual ~CopyContext() = default;
    virtual GameObject* Remap(GameObject* original) const = 0;
    virtual Behaviour* Remap(Behaviour* original) const = 0;
};
