#pragma once
#include <string>

#include "platform/core/FieldCodec.h"
#include "platform/core/TypeInfo.h"

// One call a button makes when pressed or released: a registered method of a behaviour type on
// the object at a scene path, with an optional argument. The target is looked up at call time.
struct UIBinding {
    std::string target;
    std::string type;
    std::string method;
    MethodArg arg;

    // Makes the call; logs a warning naming `who` when the target or its behaviour is missing.
    bool Fire(const std::string& who) const;
};

// {"target": "path/to/object", "type": "BehaviourType", "method": "Name", "arg": 1}
template <>
struct FieldCodec<UIBinding> {
    static constexpr bool isReference = false;
    static std::string Read(const nlohmann::json& j, UIBinding& out, LoadContext& ctx);
    static nlohmann::json Write(const UIBinding& v);
    static void Copy(const UIBinding& src, UIBinding& dst, const CopyContext&) { dst = src; }
};
