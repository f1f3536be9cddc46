/*
 * Keeps one process-wide table of behaviour classes, which owns each TypeInfo under its name and
 * indexes the same objects by C++ type. Add fills both maps; Find and All hand out pointers into
 * them.
 */
#include "platform/core/TypeInfo.h"

#include "platform/core/BehaviourClasses.h"

#include <map>
#include <unordered_map>

namespace {
struct Tables {
    std::map<std::string, std::unique_ptr<TypeInfo>> byName;
    std::unordered_map<std::type_index, TypeInfo*> byType;
};
// Built on the first call, so a registration made during static initialisation finds the maps
// ready.
Tables& Registry() {
    static Tables tables;
    return tables;
}
}  // namespace

const FieldInfo* TypeInfo::FindField(const std::string& fieldName) const {
    // The result points into the vector, so adding a field later may leave it dangling.
    for (const auto& field : fields)
        if (field.name == fieldName) return &field;
    return nullptr;
}

const MethodInfo* TypeInfo::FindMethod(const std::string& methodName) const {
    for (const auto& method : methods)
        if (method.name == methodName) return &method;
    return nullptr;
}

TypeInfo& TypeRegistry::Add(const std::string& name, std::type_index type) {
    auto& tables = Registry();
    auto& slot = tables.byName[name];
    // A name added again keeps its object, so pointers handed out earlier stay valid.
    if (!slot) slot = std::make_unique<TypeInfo>();
    slot->name = name;
    slot->type = type;
    slot->classNumber = BehaviourClasses::NumberOf(type);
    tables.byType[type] = slot.get();
    return *slot;
}

const TypeInfo* TypeRegistry::Find(const std::string& name) {
    auto& tables = Registry();
    auto it = tables.byName.find(name);
    return it == tables.byName.end() ? nullptr : it->second.get();
}

const TypeInfo* TypeRegistry::Find(std::type_index type) {
    auto& tables = Registry();
    auto it = tables.byType.find(type);
    return it == tables.byType.end() ? nullptr : it->second;
}

std::vector<const TypeInfo*> TypeRegistry::All() {
    std::vector<const TypeInfo*> all;
    // The map is ordered, so the list comes out sorted by name.
    for (const auto& [name, info] : Registry().byName) all.push_back(info.get());
    return all;
}
