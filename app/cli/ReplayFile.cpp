#include "app/cli/ReplayFile.h"

#include <algorithm>

#include <cmath>
#include <fstream>
#include <limits>
#include <span>

#include <nlohmann/json.hpp>

#include "engine/core/Base64.h"
#include "engine/core/TextFile.h"

namespace game {
namespace {

// The file:
//   {"format": "safar-replay", "version": 2, "note": "...",
//    "seeds": {"gift": n, "material": n}, "startScene": n,
//    "ads": {"fill", "closeEarly", "loadDelayMs", "adSeconds", "rewardType", "rewardAmount"},
//    "services": {"latencyMs", "signInRefused", "readFails", "commitFails", "timeOut", "player"},
//    "profile": [[key, "int"|"float"|"text", value], ...],
//    "cloud": [[file name, base64 bytes], ...],
//    "frames": [[seconds, dispatched, [event, ...], [window action, ...], [width, height] or null,
//                [source, ...]], ...],
//    "secondHashes": ["16 hex digits", ...], "hash": "16 hex digits" or null}
// An event is [kind, code, x, y, dx, dy, vx, vy, vz, value]: every field always, so a reader needs no
// rules about which kind has which. A frame's sources name the thread each completion came from (one
// for each of dispatched). Version 1 files, written before sources were kept, have frames of five
// values and still play (their completions handed over by count).
constexpr const char* kFormat = "safar-replay";
constexpr const char* kActionNames[] = {"close-ad", "close-service-screen", "quit"};
constexpr int kLastEventKind = int(engine::InputEvent::Kind::ReleaseAll);

using Json = nlohmann::json;

std::string Hex(std::uint64_t value) {
    static const char* digits = "0123456789abcdef";
    std::string text(16, '0');
    for (int i = 15; i >= 0; --i, value >>= 4) text[std::size_t(i)] = digits[value & 15];
    return text;
}

std::optional<std::uint64_t> FromHex(const Json& json) {
    if (!json.is_string()) return std::nullopt;
    const std::string text = json.get<std::string>();
    if (text.size() != 16) return std::nullopt;
    std::uint64_t value = 0;
    for (char c : text) {
        int digit = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
        if (digit < 0) return std::nullopt;
        value = value << 4 | std::uint64_t(digit);
    }
    return value;
}

Json EncodeEvent(const engine::InputEvent& e) {
    return Json::array({int(e.kind), e.code, e.position.x, e.position.y, e.delta.x, e.delta.y, e.vector.x,
                        e.vector.y, e.vector.z, e.value});
}

// Thrown inside Decode only, caught at its end with the JSON library's own errors.
struct Refused {
    std::string reason;
};

float FiniteFloat(const Json& json, const char* what) {
    if (!json.is_number()) throw Refused{std::string(what) + " is not a number"};
    const double value = json.get<double>();
    if (!std::isfinite(value) || std::fabs(value) > std::numeric_limits<float>::max())
        throw Refused{std::string(what) + " is out of range"};
    return float(value);
}

template <class Int>
Int Integer(const Json& json, const char* what, Int low, Int high) {
    if (!json.is_number_integer()) throw Refused{std::string(what) + " is not a whole number"};
    const auto value = json.get<std::int64_t>();
    if (value < std::int64_t(low) || value > std::int64_t(high))
        throw Refused{std::string(what) + " is out of range"};
    return Int(value);
}

engine::InputEvent DecodeEvent(const Json& json) {
    if (!json.is_array() || json.size() != 10) throw Refused{"an input event is not ten values"};
    engine::InputEvent e;
    e.kind = engine::InputEvent::Kind(Integer<int>(json[0], "an event's kind", 0, kLastEventKind));
    e.code = Integer<int>(json[1], "an event's code", -1, 1 << 20);
    e.position = {FiniteFloat(json[2], "an event's x"), FiniteFloat(json[3], "an event's y")};
    e.delta = {FiniteFloat(json[4], "an event's dx"), FiniteFloat(json[5], "an event's dy")};
    e.vector = {FiniteFloat(json[6], "an event's vx"), FiniteFloat(json[7], "an event's vy"),
                FiniteFloat(json[8], "an event's vz")};
    e.value = FiniteFloat(json[9], "an event's value");
    return e;
}

Json EncodeValue(const engine::PrefValue& value) {
    if (const auto* i = std::get_if<std::int32_t>(&value)) return Json::array({"int", *i});
    if (const auto* f = std::get_if<float>(&value)) return Json::array({"float", *f});
    return Json::array({"text", std::get<std::string>(value)});
}

engine::PrefValue DecodeValue(const std::string& kind, const Json& value) {
    if (kind == "int") return Integer<std::int32_t>(value, "a profile value", INT32_MIN, INT32_MAX);
    if (kind == "float") return FiniteFloat(value, "a profile value");
    if (kind == "text" && value.is_string()) return value.get<std::string>();
    throw Refused{"a profile value is not an int, a float or a text"};
}

const Json& Field(const Json& object, const char* name) {
    const auto found = object.find(name);
    if (found == object.end()) throw Refused{std::string("no ") + name};
    return *found;
}

}  // namespace

std::string ReplayFile::Encode(const ReplayLog& log) {
    Json profile = Json::array();
    for (const auto& [key, value] : log.profile) {
        Json entry = EncodeValue(value);
        entry.insert(entry.begin(), key);
        profile.push_back(std::move(entry));
    }
    Json cloud = Json::array();
    for (const auto& [name, bytes] : log.cloudFiles) {
        const auto* data = reinterpret_cast<const std::uint8_t*>(bytes.data());
        cloud.push_back(Json::array({name, engine::Base64Encode(std::span(data, bytes.size()))}));
    }
    // A log read from a version 1 file has no sources, and is written as one again.
    const bool withSources = std::all_of(log.frames.begin(), log.frames.end(), [](const ReplayFrame& f) {
        return f.sources.size() == f.dispatched;
    });
    Json frames = Json::array();
    for (const ReplayFrame& frame : log.frames) {
        Json events = Json::array(), actions = Json::array();
        for (const auto& e : frame.events) events.push_back(EncodeEvent(e));
        for (WindowAction a : frame.actions) actions.push_back(kActionNames[int(a)]);
        Json screen = frame.screen ? Json::array({frame.screen->first, frame.screen->second}) : Json(nullptr);
        Json values = Json::array({frame.seconds, frame.dispatched, events, actions, screen});
        if (withSources) values.push_back(frame.sources);
        frames.push_back(std::move(values));
    }
    Json seconds = Json::array();
    for (std::uint64_t h : log.secondHashes) seconds.push_back(Hex(h));
    const Json file = {
        {"format", kFormat},
        {"version", withSources ? ReplayLog::kVersion : 1},
        {"note", log.note},
        {"seeds", {{"gift", log.giftSeed}, {"material", log.materialSeed}}},
        {"startScene", log.startScene},
        {"ads",
         {{"fill", log.ads.fill},
          {"closeEarly", log.ads.viewer == ads::AdViewer::CloseEarly},
          {"loadDelayMs", log.ads.loadDelayMs},
          {"adSeconds", log.ads.adSeconds},
          {"rewardType", log.ads.rewardType},
          {"rewardAmount", log.ads.rewardAmount}}},
        {"services",
         {{"latencyMs", log.services.latencyMs},
          {"signInRefused", log.services.signInRefused},
          {"readFails", log.services.readFails},
          {"commitFails", log.services.commitFails},
          {"timeOut", log.services.timeOut},
          {"player", log.services.player}}},
        {"profile", profile},
        {"cloud", cloud},
        {"frames", frames},
        {"secondHashes", seconds},
        {"hash", log.hash ? Json(Hex(*log.hash)) : Json(nullptr)},
    };
    return file.dump() + "\n";
}

std::optional<ReplayLog> ReplayFile::Decode(const std::string& text, std::string& error) {
    try {
        const Json file = Json::parse(text);
        if (!file.is_object() || file.value("format", "") != kFormat) throw Refused{"not a safar replay"};
        const Json& version = Field(file, "version");
        if (version != ReplayLog::kVersion && version != 1) throw Refused{"a replay of another version"};
        const std::size_t frameValues = version == 1 ? 5 : 6;
        ReplayLog log;
        log.note = Field(file, "note").get<std::string>();
        const Json& seeds = Field(file, "seeds");
        log.giftSeed = Integer<std::uint32_t>(Field(seeds, "gift"), "the gift seed", 0, UINT32_MAX);
        log.materialSeed =
            Integer<std::uint32_t>(Field(seeds, "material"), "the material seed", 0, UINT32_MAX);
        log.startScene = Integer<int>(Field(file, "startScene"), "the start scene", 0, 64);

        const Json& adsJson = Field(file, "ads");
        log.ads.fill = Field(adsJson, "fill").get<bool>();
        log.ads.viewer =
            Field(adsJson, "closeEarly").get<bool>() ? ads::AdViewer::CloseEarly : ads::AdViewer::WatchToEnd;
        // The ranges the command line's policies allow.
        log.ads.loadDelayMs = Integer<int>(Field(adsJson, "loadDelayMs"), "the ads' delay", 0, 60'000);
        log.ads.adSeconds = FiniteFloat(Field(adsJson, "adSeconds"), "the ads' length");
        if (log.ads.adSeconds < 0.0f || log.ads.adSeconds > 600.0f)
            throw Refused{"the ads' length is out of range"};
        log.ads.rewardType = Field(adsJson, "rewardType").get<std::string>();
        log.ads.rewardAmount = FiniteFloat(Field(adsJson, "rewardAmount"), "the ads' reward");
        const Json& servicesJson = Field(file, "services");
        log.services.latencyMs =
            Integer<int>(Field(servicesJson, "latencyMs"), "the services' latency", 0, 60'000);
        log.services.signInRefused = Field(servicesJson, "signInRefused").get<bool>();
        log.services.readFails = Field(servicesJson, "readFails").get<bool>();
        log.services.commitFails = Field(servicesJson, "commitFails").get<bool>();
        log.services.timeOut = Field(servicesJson, "timeOut").get<bool>();
        log.services.player = Field(servicesJson, "player").get<std::string>();

        for (const Json& entry : Field(file, "profile")) {
            if (!entry.is_array() || entry.size() != 3 || !entry[0].is_string() || !entry[1].is_string())
                throw Refused{"a profile entry is not [key, kind, value]"};
            log.profile.emplace_back(entry[0].get<std::string>(),
                                     DecodeValue(entry[1].get<std::string>(), entry[2]));
        }
        for (const Json& entry : Field(file, "cloud")) {
            if (!entry.is_array() || entry.size() != 2 || !entry[0].is_string() || !entry[1].is_string())
                throw Refused{"a cloud file is not [name, bytes]"};
            const std::string name = entry[0].get<std::string>();
            // A bare file name: a replay never writes outside the folder it is given.
            if (name.empty() || name == "." || name == ".." || name.find('/') != std::string::npos ||
                name.find('\0') != std::string::npos)
                throw Refused{"a cloud file's name is not a plain file name"};
            const auto bytes = engine::Base64Decode(entry[1].get<std::string>());
            if (!bytes) throw Refused{"a cloud file's bytes are not Base64"};
            log.cloudFiles.emplace_back(name, std::string(bytes->begin(), bytes->end()));
        }
        for (const Json& f : Field(file, "frames")) {
            if (!f.is_array() || f.size() != frameValues)
                throw Refused{frameValues == 5 ? "a frame is not five values" : "a frame is not six values"};
            ReplayFrame frame;
            frame.seconds = FiniteFloat(f[0], "a frame's time step");
            if (frame.seconds < 0.0) throw Refused{"a frame's time step is negative"};
            frame.seconds = f[0].get<double>();  // the exact double the engine took
            frame.dispatched = Integer<std::uint32_t>(f[1], "a frame's completions", 0, 1u << 20);
            for (const Json& e : f[2]) frame.events.push_back(DecodeEvent(e));
            for (const Json& a : f[3]) {
                const std::string name = a.is_string() ? a.get<std::string>() : "";
                int known = 0;
                while (known < 3 && name != kActionNames[known]) ++known;
                if (known == 3) throw Refused{"a window action is not one the window knows"};
                frame.actions.push_back(WindowAction(known));
            }
            if (!f[4].is_null()) {
                if (!f[4].is_array() || f[4].size() != 2)
                    throw Refused{"a screen size is not [width, height]"};
                frame.screen = std::pair{Integer<int>(f[4][0], "a screen width", 1, 16384),
                                         Integer<int>(f[4][1], "a screen height", 1, 16384)};
            }
            if (frameValues == 6) {
                if (!f[5].is_array() || f[5].size() != frame.dispatched)
                    throw Refused{"a frame's sources are not one for each of its completions"};
                for (const Json& source : f[5])
                    frame.sources.push_back(Integer<std::uint8_t>(source, "a completion's source", 0, 255));
            }
            log.frames.push_back(std::move(frame));
        }
        for (const Json& h : Field(file, "secondHashes")) {
            const auto value = FromHex(h);
            if (!value) throw Refused{"a second's hash is not 16 hex digits"};
            log.secondHashes.push_back(*value);
        }
        const Json& hash = Field(file, "hash");
        if (!hash.is_null()) {
            log.hash = FromHex(hash);
            if (!log.hash) throw Refused{"the hash is not 16 hex digits"};
        }
        return log;
    } catch (const Refused& refused) {
        error = refused.reason;
    } catch (const Json::exception& e) {
        error = std::string("not a safar replay (") + e.what() + ")";
    }
    return std::nullopt;
}

bool ReplayFile::Save(const ReplayLog& log, const std::filesystem::path& path, std::string& error) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << Encode(log);
    out.close();
    if (!out) {
        error = "cannot write " + path.string();
        return false;
    }
    return true;
}

std::optional<ReplayLog> ReplayFile::Load(const std::filesystem::path& path, std::string& error) {
    std::string reason;
    const std::optional<std::string> text = engine::ReadTextFile(path.string(), reason, kLargestFile);
    if (!text) {
        error = path.string() + " " + reason;
        return std::nullopt;
    }
    std::optional<ReplayLog> log = Decode(*text, error);
    if (!log) error = path.string() + ": " + error;
    return log;
}

}  // namespace game
