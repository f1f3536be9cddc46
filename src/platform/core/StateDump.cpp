/*
 * Writes the running game as JSON. Scene takes the frame data and calls Object on the roots, which
 * recurses through the children. Sections are stored as functions and called in AddSections, so
 * they show the state at the time of the dump, not of registration.
 */
#include "platform/core/StateDump.h"

#include "platform/core/FieldCodec.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"

void StateDump::SetSection(const std::string& key, std::function<nlohmann::json()> section) {
    sections[key] = std::move(section);
}

void StateDump::ClearSection(const std::string& key) { sections.erase(key); }

nlohmann::json StateDump::Scene(int sceneIndex, const std::string& sceneFile, const std::vector<GameObject*>& roots) {
    nlohmann::json out;
    // FrameCount is 0 during the first frame, so frames are numbered from 1 in the dump.
    out["frame"] = Time::FrameCount() + 1;
    out["time"] = JsonFloat(Time::Seconds());
    out["scene"] = {{"index", sceneIndex}, {"file", sceneFile}};
    auto list = nlohmann::json::array();
    for (auto* root : roots) list.push_back(Object(*root));
    out["objects"] = std::move(list);
    return out;
}

nlohmann::json StateDump::Object(const GameObject& object) {
    nlohmann::json out;
    out["name"] = object.name;
    out["path"] = object.Path();
    out["tag"] = object.tag;
    out["layer"] = object.layer;
    out["active"] = object.ActiveSelf();
    Vec2 p = object.Position();
    out["position"] = {JsonFloat(p.x), JsonFloat(p.y)};
    out["localPosition"] = {JsonFloat(object.localPosition.x), JsonFloat(object.localPosition.y)};
    out["localScale"] = {JsonFloat(object.localScale.x), JsonFloat(object.localScale.y)};
    // Made an array explicitly, so that an object without behaviours dumps [] and not null.
    auto behaviourList = nlohmann::json::array();
    for (const auto& b : object.Behaviours()) {
        nlohmann::json entry;
        entry["type"] = b->TypeName();
        entry["enabled"] = b->IsEnabled();
        auto fields = nlohmann::json::object();
        // Indexing creates the entry and dump fills it in place. A behaviour without type
        // information keeps an empty object here.
        if (b->Type())
            for (const auto& field : b->Type()->fields) field.dump(*b, fields[field.name]);
        entry["fields"] = std::move(fields);
        behaviourList.push_back(std::move(entry));
    }
    out["behaviours"] = std::move(behaviourList);
    auto childList = nlohmann::json::array();
    for (auto* child : object.Children()) childList.push_back(Object(*child));
    out["children"] = std::move(childList);
    return out;
}

void StateDump::AddSections(nlohmann::json& out) const {
    // Assignment replaces a key already in the dump, so a section named "objects" would take the
    // place of the object list.
    for (const auto& [key, section] : sections) out[key] = section();
}
