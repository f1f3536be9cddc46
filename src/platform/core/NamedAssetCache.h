#pragma once
#include <istream>
#include <map>
#include <memory>
#include <string>
#include <utility>

#include <nlohmann/json.hpp>

#include "platform/core/AssetName.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"

// The assets of one kind that the game's data names, read from one folder of the asset directory
// (sounds from audio/, animation controllers from animations/). Each is read on first use and
// kept; one that is missing or broken is kept as null, so that its file is read only once.
template <class T>
class NamedAssetCache {
public:
    using Asset = std::shared_ptr<T>;
    // Reads the asset of that name; base is its path without an extension. Null when it cannot,
    // with the reason in error (left empty when there is nothing to say).
    using Reader = Asset (*)(const std::string& name, const std::string& base, std::string& error);
    // Whether asking again for an asset that is missing or broken warns again when no error is given.
    enum class Repeat { Warn, Quiet };

    // kind names the asset in messages ("sound", "animation controller").
    NamedAssetCache(std::string folderName, std::string kindName, Reader reader, Repeat repeatMode)
        : folder(std::move(folderName)), kind(std::move(kindName)), read(reader), repeat(repeatMode) {}

    // The asset of that name from the running engine's asset folder (or the game's own). Null when
    // it is missing or unusable: the reason goes to error when given, else to the log.
    Asset Load(const std::string& name, std::string* error = nullptr) {
        if (std::string problem = AssetName::Problem(name, kind); !problem.empty()) {
            if (error)
                *error = problem;
            else
                Log::Warning(problem);
            return nullptr;
        }
        std::string base = Folder() + name;
        std::string reason;
        auto it = assets.find(base);
        if (it == assets.end())
            it = assets.emplace(base, read(name, base, reason)).first;
        else if (!it->second && (error || repeat == Repeat::Warn))
            reason = "no usable " + kind + " named '" + name + "'";
        if (!it->second && !reason.empty()) {
            if (error)
                *error = reason;
            else
                Log::Warning(reason);
        }
        return it->second;
    }

    // Forgets the assets read so far; whoever holds one keeps it.
    void Clear() { assets.clear(); }

    // A field that names an asset ("clip": "Jump"), null or "" for none. Returns what is wrong with
    // it for the loader: expected when it is not a name, else why the asset cannot be had.
    std::string ReadField(const nlohmann::json& j, Asset& out, const std::string& expected) {
        if (j.is_null() || (j.is_string() && j.get<std::string>().empty())) {
            out = nullptr;
            return {};
        }
        if (!j.is_string()) return expected;
        std::string error;
        out = Load(j.get<std::string>(), &error);
        return error;
    }
    static nlohmann::json WriteField(const Asset& asset) {
        return asset ? nlohmann::json(asset->Name()) : nlohmann::json(nullptr);
    }

    // The JSON read from in (opened on path); discarded, with error set, when it is not valid JSON.
    static nlohmann::json ParseJson(std::istream& in, const std::string& path, std::string& error) {
        nlohmann::json data = nlohmann::json::parse(in, nullptr, false);
        if (data.is_discarded()) error = path + ": not valid JSON";
        return data;
    }

private:
    std::string Folder() const {
        std::string dir = Engine::HasCurrent() ? Engine::Current().AssetDir() : std::string();
        return (dir.empty() ? std::string(HARVOK_ASSET_DIR) : dir) + "/" + folder + "/";
    }

    std::string folder;
    std::string kind;
    Reader read;
    Repeat repeat;
    std::map<std::string, Asset> assets;  // by path without extension
};
