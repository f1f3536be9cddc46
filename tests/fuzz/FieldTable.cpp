/*
 * Builds the list of registered types on the first call, making one object of each to dump its
 * fields, and answers lookups by binary search.
 */
#include "FieldTable.h"

#include <algorithm>

#include "platform/core/Behaviour.h"
#include "platform/core/TypeInfo.h"

const std::vector<TypeEntry>& FieldTable() {
    static const std::vector<TypeEntry> table = [] {
        std::vector<TypeEntry> types;
        for (const TypeInfo* info : TypeRegistry::All()) {
            TypeEntry entry{info->name, {}};
            // A type that cannot be created keeps its field names, but their values stay JSON
            // null.
            std::unique_ptr<Behaviour> fresh = info->create ? info->create() : nullptr;
            for (const auto& field : info->fields) {
                nlohmann::json value;
                if (fresh) field.dump(*fresh, value);
                entry.fields.push_back({field.name, std::move(value)});
            }
            types.push_back(std::move(entry));
        }
        // The binary search in FindTypeEntry relies on this order.
        std::sort(types.begin(), types.end(), [](const auto& a, const auto& b) { return a.name < b.name; });
        return types;
    }();
    return table;
}

const TypeEntry* FindTypeEntry(const std::string& name) {
    const auto& table = FieldTable();
    auto it = std::lower_bound(table.begin(), table.end(), name,
                               [](const TypeEntry& entry, const std::string& n) { return entry.name < n; });
    // Null for an unknown name; otherwise a pointer into the static table, valid until the program
    // ends.
    return it != table.end() && it->name == name ? &*it : nullptr;
}
