#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <variant>
#include <vector>

#include <nlohmann/json_fwd.hpp>

class Behaviour;
class GameObject;
class LoadContext;
class CopyContext;

// The one argument a method bound by name may take (a button binding, a script call).
using MethodArg = std::variant<std::monostate, bool, double, std::string>;

// The numbers a field may take from data, both ends included.
struct NumberRange {
    double low = 0;
    double high = 0;
};

// A behaviour field known by its name: set from data, read for the state dump, copied with templates.
struct FieldInfo {
    std::string name;
    bool isReference = false;  // resolved after every object of the file exists
    // The values a field of numbers may take from data; every such field has one.
    std::optional<NumberRange> range;
    // Returns an empty string on success, otherwise what was wrong with the value.
    std::function<std::string(Behaviour&, const nlohmann::json&, LoadContext&)> load;
    std::function<void(const Behaviour&, nlohmann::json&)> dump;
    std::function<void(const Behaviour&, Behaviour&, const CopyContext&)> copy;
};

// A public method callable by name (named invocations, button bindings, scripts).
struct MethodInfo {
    std::string name;
    bool takesArgument = false;
    // Returns an empty string once called, otherwise why the argument was refused.
    std::function<std::string(Behaviour&, const MethodArg&)> call;
};

// Everything the engine knows about one behaviour class.
struct TypeInfo {
    std::string name;
    std::type_index type = typeid(void);
    uint32_t classNumber = UINT32_MAX;  // BehaviourClasses' number for type
    std::function<std::unique_ptr<Behaviour>()> create;
    // False when the class has no per-frame (fixed-step) call of its own: the frame skips it.
    bool updates = true;
    bool fixedUpdates = true;
    std::vector<FieldInfo> fields;
    std::vector<MethodInfo> methods;

    const FieldInfo* FindField(const std::string& fieldName) const;
    const MethodInfo* FindMethod(const std::string& methodName) const;
};

// All registered behaviour classes, by name and by C++ type.
class TypeRegistry {
public:
    static TypeInfo& Add(const std::string& name, std::type_index type);
    static const TypeInfo* Find(const std::string& name);
    static const TypeInfo* Find(std::type_index type);
    static std::vector<const TypeInfo*> All();
};
