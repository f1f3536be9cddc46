// The loader harness's mutations, for libFuzzer: a quarter of them are its own byte mutations (with
// the dictionary); the others, on an input that reads as JSON, set one or two registered fields of
// one of its behaviours to a value at the edge of what the field holds, whether the data named the
// field or not, or (a quarter of these) all the counters of one behaviour to one end of an int.
// Byte mutations alone seldom keep a scene readable, and never reach the fields that the shipped
// data leaves at their defaults. Half of the field mutations start again from a shipped scene or
// template (the scenes as often as the templates), so that each keeps its share however large the
// corpus grows.
#include <algorithm>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "FieldTable.h"

extern "C" size_t LLVMFuzzerMutate(uint8_t* data, size_t size, size_t maxSize);

namespace {
using json = nlohmann::json;

// The shipped files of one folder (scenes or templates), read once each.
const std::vector<std::string>& ShippedFiles(const char* folder) {
    static std::map<std::string, std::vector<std::string>> cache;
    auto [it, added] = cache.try_emplace(folder);
    if (!added) return it->second;
    for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(HARVOK_ASSET_DIR) / folder)) {
        if (entry.path().extension() != ".json" || entry.path().filename() == "scenes.json") continue;
        std::ifstream in(entry.path(), std::ios::binary);
        it->second.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    std::sort(it->second.begin(), it->second.end());
    return it->second;
}

// Every component of the file whose type is registered, wherever it sits.
void CollectComponents(json& node, std::vector<json*>& out) {
    if (node.is_object()) {
        auto type = node.find("type");
        if (type != node.end() && type->is_string() && FindTypeEntry(type->get<std::string>())) out.push_back(&node);
        for (auto& item : node.items()) CollectComponents(item.value(), out);
    } else if (node.is_array()) {
        for (auto& item : node) CollectComponents(item, out);
    }
}

template <class T>
const T& Pick(const std::vector<T>& values, std::mt19937& rng) {
    return values[rng() % values.size()];
}

// A value of the same kind as `like`, mostly at the edges: the ends of an int (the counters'
// overflows), huge and tiny floats, the other truth value, empty and odd names.
json EdgeValue(const json& like, std::mt19937& rng) {
    switch (like.type()) {
        case json::value_t::boolean: return !like.get<bool>();
        case json::value_t::number_integer:
        case json::value_t::number_unsigned: {
            // A quarter each at the two ends, where counters overflow; then small values and
            // neighbours, which pick a kind or a mode; then the first values out of range.
            const long long now = like.get<long long>();
            const long long below = now > LLONG_MIN ? now - 1 : now, above = now < LLONG_MAX ? now + 1 : now;
            switch (rng() % 4) {
                case 0: return INT_MIN;
                case 1: return INT_MAX;
                case 2: return Pick(std::vector<long long>{-1, 0, 1, 2, below, above}, rng);
                default:
                    return Pick(
                        std::vector<long long>{INT_MIN + 1LL, INT_MAX - 1LL, 100, 1000, 2147483648LL, -2147483649LL},
                        rng);
            }
        }
        case json::value_t::number_float: {
            // Huge and tiny floats a quarter of the time: they stop the run at once wherever a
            // body or an animation takes them, and would leave the rest of the game unreached.
            const double now = like.get<double>();
            if (rng() % 4 == 0)
                return Pick(std::vector<double>{1e-45, 1e-30, 3.4e38, -3.4e38, 1e38, 1e30, -1e30, 1e300}, rng);
            return Pick(std::vector<double>{0.0, -1.0, 1.0, 0.5, -0.5, 100.0, -100.0, now * 2, now / 2, -now}, rng);
        }
        case json::value_t::string: {
            const std::vector<std::string> values = {"", "x", "Enemy01", "Boss01", "Harvok", "../scenes/bonus"};
            return Pick(values, rng);
        }
        case json::value_t::array: {
            if (like.empty() || rng() % 3 == 0) return json::array();
            json longer = like;
            for (int i = 0; i < 8; ++i) longer.push_back(like[rng() % like.size()]);
            return longer;
        }
        case json::value_t::object: {
            if (like.empty()) return like;
            json changed = like;
            auto it = changed.begin();
            std::advance(it, static_cast<long>(rng() % changed.size()));
            *it = EdgeValue(*it, rng);
            return changed;
        }
        default: {
            // References, which are null in a fresh behaviour: a name or nothing.
            const std::vector<json> values = {nullptr, "Harvok", "EnemySpawner", "", 0};
            return Pick(values, rng);
        }
    }
}

// One field of one behaviour of the document set to an edge value; false when it has none. The
// field is drawn from every field of every class the document holds, so that a scene's one
// spawner weighs by its many fields and not as one of the scene's many images and texts.
bool MutateField(json& doc, std::mt19937& rng) {
    std::vector<json*> components;
    CollectComponents(doc, components);
    std::set<std::string> typeSet;
    for (json* c : components) typeSet.insert((*c)["type"].get<std::string>());
    std::vector<std::pair<const TypeEntry*, const FieldEntry*>> fields;
    for (const auto& type : typeSet) {
        const TypeEntry* entry = FindTypeEntry(type);
        for (const auto& field : entry->fields) fields.emplace_back(entry, &field);
    }
    if (fields.empty()) return false;
    // Half of the time a counter: the few int fields are where data overflows.
    std::vector<std::pair<const TypeEntry*, const FieldEntry*>> counters;
    for (const auto& entry : fields)
        if (entry.second->initial.is_number_integer()) counters.push_back(entry);
    const auto [type, field] = Pick(!counters.empty() && rng() % 2 == 0 ? counters : fields, rng);
    std::vector<json*> ofType;
    for (json* c : components)
        if ((*c)["type"] == type->name) ofType.push_back(c);
    json& values = (*Pick(ofType, rng))["fields"];
    if (!values.is_object()) values = json::object();
    // Half of the time a second field of the same behaviour too: a counter often matters only
    // with a flag of its own.
    for (int n = rng() % 2 == 0 ? 2 : 1; n > 0; --n) {
        const FieldEntry& f = n == 1 ? *field : Pick(type->fields, rng);
        const json now = values.contains(f.name) ? values[f.name] : f.initial;
        values[f.name] = EdgeValue(now, rng);
    }
    return true;
}
// Every counter of one behaviour of the document at the same end of an int, and half of the time
// its flags all on or one of them turned over; false when no behaviour has a counter. An overflow shows only where
// the counter's code runs, which often waits on a flag of its own, and a random field and value
// seldom meet the right flag too.
bool MutateCounters(json& doc, std::mt19937& rng) {
    std::vector<json*> components;
    CollectComponents(doc, components);
    // A class drawn first, so that the scene's one spawner weighs as much as its many texts.
    std::set<std::string> counting;
    for (json* c : components) {
        const TypeEntry* entry = FindTypeEntry((*c)["type"].get<std::string>());
        if (std::any_of(entry->fields.begin(), entry->fields.end(),
                        [](const FieldEntry& f) { return f.initial.is_number_integer(); }))
            counting.insert(entry->name);
    }
    if (counting.empty()) return false;
    const TypeEntry* type = FindTypeEntry(*std::next(counting.begin(), static_cast<long>(rng() % counting.size())));
    std::vector<json*> ofType;
    for (json* c : components)
        if ((*c)["type"] == type->name) ofType.push_back(c);
    json& values = (*Pick(ofType, rng))["fields"];
    if (!values.is_object()) values = json::object();
    const long long end = rng() % 2 == 0 ? INT_MIN : INT_MAX;
    std::vector<const FieldEntry*> flags;
    for (const FieldEntry& f : type->fields) {
        if (f.initial.is_number_integer()) values[f.name] = end;
        if (f.initial.is_boolean()) flags.push_back(&f);
    }
    // Half of the time the flags stay; a quarter all on; a quarter one turned over.
    const unsigned flagChoice = rng() % 4;
    if (!flags.empty() && flagChoice == 2) {
        for (const FieldEntry* flag : flags) values[flag->name] = true;
    } else if (!flags.empty() && flagChoice == 3) {
        const FieldEntry& flag = *Pick(flags, rng);
        const json now = values.contains(flag.name) ? values[flag.name] : flag.initial;
        values[flag.name] = !(now.is_boolean() && now.get<bool>());
    }
    return true;
}
}  // namespace

extern "C" size_t LLVMFuzzerCustomMutator(uint8_t* data, size_t size, size_t maxSize, unsigned int seed) {
    std::mt19937 rng(seed);
    if (rng() % 4 == 0) return LLVMFuzzerMutate(data, size, maxSize);
    json doc;
    // The few scenes weigh as much as the many templates.
    if (rng() % 2 == 0)
        doc = json::parse(Pick(ShippedFiles(rng() % 2 == 0 ? "scenes" : "templates"), rng), nullptr, false);
    else
        doc = json::parse(data, data + size, nullptr, false);
    if (doc.is_discarded()) return LLVMFuzzerMutate(data, size, maxSize);
    const bool changed = rng() % 4 == 0 ? MutateCounters(doc, rng) : MutateField(doc, rng);
    if (!changed) return LLVMFuzzerMutate(data, size, maxSize);
    const std::string text = doc.dump(-1, ' ', false, json::error_handler_t::replace);
    if (text.size() > maxSize) return LLVMFuzzerMutate(data, size, maxSize);
    std::memcpy(data, text.data(), text.size());
    return text.size();
}
