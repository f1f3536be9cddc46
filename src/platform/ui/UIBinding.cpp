/*
 * Turns a call described in data into a real one. Read builds a binding from JSON and Write puts
 * it back, while Fire finds the object by path and the behaviour by type name before passing on
 * the method name and argument. Nothing found is kept between calls, so each Fire works on the
 * scene as it is then.
 */
#include "platform/ui/UIBinding.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"

bool UIBinding::Fire(const std::string& who) const {
    std::string call = type + "." + method + " on '" + target + "'";
    // Without a current engine the call is dropped with no warning, unlike the two failures below.
    if (!Engine::HasCurrent()) return false;
    GameObject* object = Engine::Current().FindIncludingInactive(target);
    if (!object) {
        Log::Warning(who + ": cannot call " + call + ": no object at that path");
        return false;
    }
    Behaviour* behaviour = object->GetComponent(type);
    if (!behaviour) {
        Log::Warning(who + ": cannot call " + call + ": the object has no " + type);
        return false;
    }
    return behaviour->CallMethod(method, arg, who + ": ");
}

std::string FieldCodec<UIBinding>::Read(const nlohmann::json& j, UIBinding& out, LoadContext&) {
    if (!j.is_object()) return "expected {\"target\", \"type\", \"method\", optional \"arg\"}";
    // Filled apart from out, so a failed read leaves the caller's binding as it was.
    UIBinding binding;
    for (const auto& [key, value] : j.items()) {
        if (key == "arg") {
            // Every number is kept as a double, so 1 becomes 1.0. A null leaves arg at its
            // default, just as leaving the key out does.
            if (value.is_boolean())
                binding.arg = value.get<bool>();
            else if (value.is_number())
                binding.arg = value.get<double>();
            else if (value.is_string())
                binding.arg = value.get<std::string>();
            else if (!value.is_null())
                return "'arg' should be a number, true/false or a string";
        } else if (key == "target" || key == "type" || key == "method") {
            if (!value.is_string() || value.get<std::string>().empty())
                return "'" + key + "' should be a non-empty string";
            (key == "target" ? binding.target
             : key == "type" ? binding.type
                             : binding.method) = value.get<std::string>();
        } else {
            return "unknown key '" + key + "'";
        }
    }
    // Catches keys left out; a key given as an empty string has already failed in the loop.
    if (binding.target.empty() || binding.type.empty() || binding.method.empty())
        return "a binding needs 'target', 'type' and 'method'";
    out = std::move(binding);
    return {};
}

nlohmann::json FieldCodec<UIBinding>::Write(const UIBinding& v) {
    nlohmann::json out = {{"target", v.target}, {"type", v.type}, {"method", v.method}};
    // At most one of the three matches. An argument holding none of them writes no "arg" key,
    // which Read accepts.
    if (auto* b = std::get_if<bool>(&v.arg)) out["arg"] = *b;
    if (auto* d = std::get_if<double>(&v.arg)) out["arg"] = *d;
    if (auto* s = std::get_if<std::string>(&v.arg)) out["arg"] = *s;
    return out;
}
