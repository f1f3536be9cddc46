// The loader harness's mutations, for libFuzzer: half of them are its own byte mutations (with the
// dictionary); the other half, on an input that reads as JSON, set one registered field of one of
// its behaviours to a value at the edge of what the field holds, whether the data named the field
// or not. Byte mutations alone seldom keep a scene readable, and never reach the fields that the
// shipped data leaves at their defaults.
#include <climits>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "FieldTable.h"

extern "C" size_t LLVMFuzzerMutate(uint8_t* data, size_t size, size_t maxSize);

namespace {
using json = nlohmann::json;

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
            const long long now = like.get<long long>();
            const long long below = now > LLONG_MIN ? now - 1 : now, above = now < LLONG_MAX ? now + 1 : now;
            const std::vector<long long> values = {INT_MIN, INT_MAX, INT_MIN, INT_MAX,      INT_MIN + 1LL,
                                                   INT_MAX - 1LL, -1,   0,       1,           2,
                                                   100,     below,   above,   2147483648LL, -2147483649LL};
            return Pick(values, rng);
        }
        case json::value_t::number_float: {
            const double now = like.get<double>();
            const std::vector<double> values = {0.0,    -1.0,    1.0,    0.5,    1e-45, 1e-30, 3.4e38,
                                                -3.4e38, 1e38,    1e30,   -1e30,  1e300, now * 1000, -now};
            return Pick(values, rng);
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

// One field of one behaviour of the document set to an edge value; false when it has none.
bool MutateField(json& doc, std::mt19937& rng) {
    std::vector<json*> components;
    CollectComponents(doc, components);
    // A type first, so that a scene's many images and texts do not drown its one spawner.
    std::set<std::string> typeSet;
    for (json* c : components) typeSet.insert((*c)["type"].get<std::string>());
    if (typeSet.empty()) return false;
    const std::string type = Pick(std::vector<std::string>(typeSet.begin(), typeSet.end()), rng);
    std::vector<json*> ofType;
    for (json* c : components)
        if ((*c)["type"] == type) ofType.push_back(c);
    json& component = *Pick(ofType, rng);
    const TypeEntry* entry = FindTypeEntry(type);
    if (entry->fields.empty()) return false;
    const FieldEntry& field = Pick(entry->fields, rng);
    json& fields = component["fields"];
    if (!fields.is_object()) fields = json::object();
    const json now = fields.contains(field.name) ? fields[field.name] : field.initial;
    fields[field.name] = EdgeValue(now, rng);
    return true;
}
}  // namespace

extern "C" size_t LLVMFuzzerCustomMutator(uint8_t* data, size_t size, size_t maxSize, unsigned int seed) {
    std::mt19937 rng(seed);
    if (rng() % 2 == 0) return LLVMFuzzerMutate(data, size, maxSize);
    json doc = json::parse(data, data + size, nullptr, false);
    if (doc.is_discarded() || !MutateField(doc, rng)) return LLVMFuzzerMutate(data, size, maxSize);
    const std::string text = doc.dump(-1, ' ', false, json::error_handler_t::replace);
    if (text.size() > maxSize) return LLVMFuzzerMutate(data, size, maxSize);
    std::memcpy(data, text.data(), text.size());
    return text.size();
}
