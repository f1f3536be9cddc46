/*
 * Converts field values between JSON and C++ and copies them between behaviours, with one
 * FieldCodec specialisation per kind of type. Read reports failure as text, and lists put the
 * item's position in front of it. Plain values ignore the contexts; object and behaviour
 * references are resolved through LoadContext and remapped through CopyContext. The primary
 * template has no body, so a field type without a specialisation does not compile.
 */
#pragma once
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/AssetName.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Color.h"
#include "platform/core/Color32.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/core/LoadContext.h"
#include "platform/core/TemplateRef.h"
#include "platform/core/Vec2.h"

// How one field type is read from data, written to the state dump and copied with a template.
// Read returns an empty string or what was wrong. Other modules add specialisations for their
// own value types (pictures, clips, state machines).
template <class V, class Enable = void>
struct FieldCodec;

// A number from data into V. Refused, with the reason, when it is not a number, not whole for a
// whole type, or does not fit V (a float past its range would be infinite).
template <class V>
std::string ReadNumber(const nlohmann::json& j, V& out) {
    // On every refusal out keeps its earlier value.
    if (!j.is_number()) return "expected a number";
    if constexpr (std::is_integral_v<V>) {
        // Goes by how the number is written: 3 passes, 3.0 is a floating-point value in JSON and
        // is refused.
        if (!j.is_number_integer()) return "expected a whole number";
        // The comparison happens in the number's own 64-bit type, before any narrowing. Reading an
        // unsigned value above the signed maximum as int64_t would turn it negative. For a uint8_t
        // field, 255 fits while 256 and -1 do not.
        bool fits =
            j.is_number_unsigned() ? std::in_range<V>(j.get<std::uint64_t>()) : std::in_range<V>(j.get<std::int64_t>());
        if (!fits) return "the number is out of range";
        out = j.get<V>();
    } else {
        double d = j.get<double>();
        // Checked as a double, because converting a value beyond the range of V is undefined. For
        // a float, 1e39 is refused here.
        if (!std::isfinite(d) || std::abs(d) > static_cast<double>(std::numeric_limits<V>::max()))
            return "expected a finite number";
        out = static_cast<V>(d);
    }
    return {};
}

// Whether a field of type V holds numbers that data sets (a number, a vector, a list of them).
template <class V>
struct HoldsNumbers : std::bool_constant<std::is_arithmetic_v<V> && !std::is_same_v<V, bool>> {};
// Must come before any use with Vec2, which would otherwise pick the general template and answer
// false.
template <>
struct HoldsNumbers<Vec2> : std::true_type {};
// Takes the answer of its item type, so nested lists work too: a list of lists of float holds
// numbers, a list of bool does not.
template <class V>
struct HoldsNumbers<std::vector<V>> : HoldsNumbers<V> {};

// The first number in j (a number or a list of them, at any depth) outside the range, with where
// it is, or nothing. Values of the wrong kind are left to the field's own reading.
std::string NumberOutOfRange(const nlohmann::json& j, NumberRange range);

// Reads an array of exactly n numbers.
std::string ReadNumbers(const nlohmann::json& j, float* out, size_t n);
// A float as the JSON number that reads back as the same float (1.2f dumps as 1.2, not 1.2000000476837158).
double JsonFloat(float v);

template <>
struct FieldCodec<bool> {
    // True for the codecs whose value points at an object, a behaviour or a template, false for
    // plain values; a list takes the answer of its items.
    static constexpr bool isReference = false;
    static std::string Read(const nlohmann::json& j, bool& out, LoadContext&) {
        // The numbers 0 and 1 are refused, as JSON keeps booleans apart from numbers.
        if (!j.is_boolean()) return "expected true or false";
        out = j.get<bool>();
        return {};
    }
    static nlohmann::json Write(bool v) { return v; }
    static void Copy(bool src, bool& dst, const CopyContext&) { dst = src; }
};

// Covers the integer and floating-point types. bool counts as arithmetic in C++ and is excluded,
// because it has its own codec above.
template <class V>
struct FieldCodec<V, std::enable_if_t<std::is_arithmetic_v<V> && !std::is_same_v<V, bool>>> {
    static constexpr bool isReference = false;
    static std::string Read(const nlohmann::json& j, V& out, LoadContext&) { return ReadNumber(j, out); }
    static nlohmann::json Write(V v) {
        if constexpr (std::is_same_v<V, float>)
            return JsonFloat(v);
        else
            return v;
    }
    static void Copy(V src, V& dst, const CopyContext&) { dst = src; }
};

// An enum is stored as its integer value in both directions, so renumbering the enumerators
// changes what existing data means.
template <class V>
struct FieldCodec<V, std::enable_if_t<std::is_enum_v<V>>> {
    static constexpr bool isReference = false;
    static std::string Read(const nlohmann::json& j, V& out, LoadContext&) {
        int value = 0;
        if (auto error = ReadNumber(j, value); !error.empty()) return error;
        // The cast accepts any int, whether or not an enumerator has that value.
        out = static_cast<V>(value);
        return {};
    }
    static nlohmann::json Write(V v) { return static_cast<int>(v); }
    static void Copy(V src, V& dst, const CopyContext&) { dst = src; }
};

template <>
struct FieldCodec<std::string> {
    static constexpr bool isReference = false;
    static std::string Read(const nlohmann::json& j, std::string& out, LoadContext&) {
        if (!j.is_string()) return "expected a string";
        out = j.get<std::string>();
        return {};
    }
    static nlohmann::json Write(const std::string& v) { return v; }
    static void Copy(const std::string& src, std::string& dst, const CopyContext&) { dst = src; }
};

template <>
struct FieldCodec<Vec2> {
    static constexpr bool isReference = false;
    static std::string Read(const nlohmann::json& j, Vec2& out, LoadContext&) {
        float v[2];
        // Read into a local array first, so a bad second number leaves out untouched.
        if (auto error = ReadNumbers(j, v, 2); !error.empty()) return error;
        out = {v[0], v[1]};
        return {};
    }
    static nlohmann::json Write(Vec2 v) { return nlohmann::json::array({JsonFloat(v.x), JsonFloat(v.y)}); }
    static void Copy(Vec2 src, Vec2& dst, const CopyContext&) { dst = src; }
};

template <>
struct FieldCodec<Color> {
    static constexpr bool isReference = false;
    static std::string Read(const nlohmann::json& j, Color& out, LoadContext&) {
        float v[4];
        // Exactly four numbers in the order r, g, b, a. The channels may be any finite floats; the
        // limit of 0 to 255 belongs to Color32.
        if (auto error = ReadNumbers(j, v, 4); !error.empty()) return error;
        out = {v[0], v[1], v[2], v[3]};
        return {};
    }
    static nlohmann::json Write(Color v) {
        return nlohmann::json::array({JsonFloat(v.r), JsonFloat(v.g), JsonFloat(v.b), JsonFloat(v.a)});
    }
    static void Copy(Color src, Color& dst, const CopyContext&) { dst = src; }
};

template <>
struct FieldCodec<Color32> {
    static constexpr bool isReference = false;
    static std::string Read(const nlohmann::json& j, Color32& out, LoadContext&) {
        float v[4];
        if (auto error = ReadNumbers(j, v, 4); !error.empty()) return error;
        for (float c : v)
            if (c < 0 || c > 255) return "expected channels from 0 to 255";
        // The casts cut off fractions: 127.9 becomes 127.
        out = {static_cast<uint8_t>(v[0]), static_cast<uint8_t>(v[1]), static_cast<uint8_t>(v[2]),
               static_cast<uint8_t>(v[3])};
        return {};
    }
    static nlohmann::json Write(Color32 v) {
        return nlohmann::json::array({JsonFloat(v.r), JsonFloat(v.g), JsonFloat(v.b), JsonFloat(v.a)});
    }
    static void Copy(Color32 src, Color32& dst, const CopyContext&) { dst = src; }
};

// An object reference: the object's path in the file, or null.
template <>
struct FieldCodec<Handle<GameObject>> {
    static constexpr bool isReference = true;
    static std::string Read(const nlohmann::json& j, Handle<GameObject>& out, LoadContext& ctx) {
        if (j.is_null()) {
            out = nullptr;
            return {};
        }
        if (!j.is_string()) return "expected an object path or null";
        GameObject* target = ctx.ResolveObject(j.get<std::string>());
        // An unknown path is an error, while null is a valid empty reference. In the error case
        // out is left as it was.
        if (target == nullptr) return "no object at path '" + j.get<std::string>() + "'";
        out = target;
        return {};
    }
    static nlohmann::json Write(const Handle<GameObject>& v) {
        GameObject* target = v.Get();
        // A reference whose target has been destroyed is written as null, like one that was never
        // set.
        return target ? nlohmann::json(target->Path()) : nlohmann::json(nullptr);
    }
    static void Copy(const Handle<GameObject>& src, Handle<GameObject>& dst, const CopyContext& ctx) {
        // The context chooses the target, because a plain assignment would leave the copy pointing
        // at the original's object.
        dst = ctx.Remap(src.Get());
    }
};

// A behaviour reference: the path of the object that carries it.
template <class B>
struct FieldCodec<Handle<B>, std::enable_if_t<std::is_base_of_v<Behaviour, B>>> {
    static constexpr bool isReference = true;
    static std::string Read(const nlohmann::json& j, Handle<B>& out, LoadContext& ctx) {
        Handle<GameObject> object;
        // Borrows the object codec for the null, type and path checks, then looks for the
        // behaviour on the object found.
        if (auto error = FieldCodec<Handle<GameObject>>::Read(j, object, ctx); !error.empty()) return error;
        if (!object) {
            out = nullptr;
            return {};
        }
        B* target = object->template GetComponent<B>();
        // j is known to be a string here, since a null would have left object empty.
        if (target == nullptr) return "the object at '" + j.get<std::string>() + "' has no such behaviour";
        out = target;
        return {};
    }
    static nlohmann::json Write(const Handle<B>& v) {
        B* target = v.Get();
        // Gives the path of the carrying object, the same form that Read takes.
        return target ? nlohmann::json(target->Object().Path()) : nlohmann::json(nullptr);
    }
    static void Copy(const Handle<B>& src, Handle<B>& dst, const CopyContext& ctx) {
        // The cast up to Behaviour hands Remap the base type. The cast back down is unchecked, so
        // Remap must answer with a B or null.
        dst = static_cast<B*>(ctx.Remap(static_cast<Behaviour*>(src.Get())));
    }
};

// A spawn template, by name.
template <>
struct FieldCodec<TemplateRef> {
    static constexpr bool isReference = true;
    static std::string Read(const nlohmann::json& j, TemplateRef& out, LoadContext& ctx) {
        if (j.is_null()) {
            out = {};
            return {};
        }
        if (!j.is_string()) return "expected a template name or null";
        // The name is checked before the lookup, so a malformed one is reported as such and not as
        // an unknown template.
        if (std::string problem = AssetName::Problem(j.get<std::string>(), "template"); !problem.empty())
            return problem;
        GameObject* root = ctx.ResolveTemplate(j.get<std::string>());
        if (root == nullptr) return "no template named '" + j.get<std::string>() + "'";
        out.root = root;
        return {};
    }
    static nlohmann::json Write(const TemplateRef& v) {
        GameObject* root = v.Get();
        return root ? nlohmann::json(root->name) : nlohmann::json(nullptr);
    }
    // Unlike object references this is not remapped: the copy refers to the same template as the
    // original.
    static void Copy(const TemplateRef& src, TemplateRef& dst, const CopyContext&) { dst = src; }
};

template <class V>
struct FieldCodec<std::vector<V>> {
    static constexpr bool isReference = FieldCodec<V>::isReference;
    static std::string Read(const nlohmann::json& j, std::vector<V>& out, LoadContext& ctx) {
        if (!j.is_array()) return "expected a list";
        // Filled apart from out, so a bad item leaves the field's old list whole. An empty JSON
        // list is valid and empties the field.
        std::vector<V> values(j.size());
        for (size_t i = 0; i < j.size(); ++i) {
            // Positions count from 0 and pile up in nested lists, as in "item 2: item 0: expected
            // a number".
            if (auto error = FieldCodec<V>::Read(j[i], values[i], ctx); !error.empty())
                return "item " + std::to_string(i) + ": " + error;
        }
        out = std::move(values);
        return {};
    }
    static nlohmann::json Write(const std::vector<V>& v) {
        auto array = nlohmann::json::array();
        for (const auto& item : v) array.push_back(FieldCodec<V>::Write(item));
        return array;
    }
    static void Copy(const std::vector<V>& src, std::vector<V>& dst, const CopyContext& ctx) {
        // Sized first, then copied item by item through the item codec, so that references inside
        // a list are remapped like single ones. Surplus items in dst are dropped.
        dst.resize(src.size());
        for (size_t i = 0; i < src.size(); ++i) FieldCodec<V>::Copy(src[i], dst[i], ctx);
    }
};
