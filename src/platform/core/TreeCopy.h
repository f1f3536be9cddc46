#pragma once
#include <map>
#include <utility>
#include <vector>

#include "platform/core/LoadContext.h"

// Maps the objects and behaviours of a copied tree onto their copies, so that references inside
// the copy point into the copy and references outside it stay as they are.
class TreeCopy : public CopyContext {
public:
    void Add(const GameObject& from, GameObject& to) { objectMap[&from] = &to; }
    void Add(const Behaviour& from, Behaviour& to) { behaviourPairs.emplace_back(&from, &to); }
    GameObject* Remap(GameObject* original) const override;
    Behaviour* Remap(Behaviour* original) const override;
    // Copies every registered field of the behaviours added, once the whole tree exists.
    void CopyFields() const;

private:
    std::map<const GameObject*, GameObject*> objectMap;
    std::vector<std::pair<const Behaviour*, Behaviour*>> behaviourPairs;
};
