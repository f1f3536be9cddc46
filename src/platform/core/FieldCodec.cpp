#include "platform/core/FieldCodec.h"

std::string ReadNumbers(const nlohmann::json& j, float* out, size_t n) {
    if (!j.is_array() || j.size() != n) return "expected a list of " + std::to_string(n) + " numbers";
    for (size_t i = 0; i < n; ++i) {
        if (!j[i].is_number()) return "expected a list of " + std::to_string(n) + " numbers";
        out[i] = j[i].get<float>();
    }
    return {};
}
