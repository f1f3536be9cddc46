#pragma once
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

// Every registered behaviour class with its fields, each with the value a freshly made behaviour
// holds, as the state dump writes it: what scene and template data can set, and of what kind.
struct FieldEntry {
    std::string name;
    nlohmann::json initial;
};

struct TypeEntry {
    std::string name;
    std::vector<FieldEntry> fields;
};

// In name order, read once from the registry.
const std::vector<TypeEntry>& FieldTable();
const TypeEntry* FindTypeEntry(const std::string& name);
