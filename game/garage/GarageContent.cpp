/*
 * Turns the garage's JSON price file into tables indexed by car id, or gives nothing and one error
 * text. The load runs in two passes: the first checks each entry's id and files a pointer to the
 * entry under it, so the order of cars in the file doesn't matter; the second walks the ids
 * upwards and copies the prices out. Reader does the field checks and writes its messages straight
 * into the caller's error string. The first problem ends the load, so a half-filled table is never
 * returned.
 */
#include "game/garage/GarageContent.h"

#include <limits>

#include <nlohmann/json.hpp>

#include "engine/core/TextFile.h"
#include "game/profile/DataManager.h"

namespace game {
namespace {

using nlohmann::json;

// A price: a whole number from 0 to the largest 32-bit integer.
bool ReadPrice(const json& value, std::int32_t& out) {
    // A number written with a fraction or exponent parses as floating point, so 25.0 is refused
    // here although its value is whole.
    if (!value.is_number_integer()) return false;
    // The parser stores non-negative integers as unsigned, and each form is compared in its own
    // 64-bit type before narrowing. 2147483648 is therefore refused instead of wrapping to a
    // negative price.
    if (value.is_number_unsigned()) {
        const auto v = value.get<std::uint64_t>();
        if (v > std::uint64_t(std::numeric_limits<std::int32_t>::max())) return false;
        out = std::int32_t(v);
        return true;
    }
    const auto v = value.get<std::int64_t>();
    if (v < 0 || v > std::numeric_limits<std::int32_t>::max()) return false;
    out = std::int32_t(v);
    return true;
}

class Reader {
public:
    // Keeps references only, so path and error must outlive the reader.
    Reader(const std::string& path, std::string& error) : path(path), error(error) {}

    // Returns false so that a check can report and fail in a single return statement.
    bool Fail(int car, const std::string& field, const std::string& problem) {
        error = path + ": car " + std::to_string(car) + ": " + field + " " + problem;
        return false;
    }

    bool Price(const json& entry, int car, const char* field, std::int32_t& out) {
        const auto value = entry.find(field);
        if (value == entry.end()) return Fail(car, field, "is missing");
        if (!ReadPrice(*value, out)) return Fail(car, field, "must be a whole number from 0 to 2147483647");
        return true;
    }

    bool Steps(const json& entry, int car, const char* field, CarUpgradePrice::Prices& out) {
        const auto value = entry.find(field);
        if (value == entry.end()) return Fail(car, field, "is missing");
        // The length must match exactly, since a shorter list would leave steps at price 0 and a
        // longer one would lose prices unnoticed.
        if (!value->is_array() || value->size() != out.size())
            return Fail(car, field, "must list " + std::to_string(out.size()) + " prices");
        // A bad value is named by its zero-based index: [2] is the third step. The steps before it
        // are already written to out by then.
        for (std::size_t i = 0; i < out.size(); ++i) {
            if (!ReadPrice((*value)[i], out[i]))
                return Fail(car, std::string(field) + "[" + std::to_string(i) + "]",
                            "must be a whole number from 0 to 2147483647");
        }
        return true;
    }

private:
    const std::string& path;
    std::string& error;
};

}  // namespace

std::optional<GarageContent> LoadGarageContent(const std::string& path, std::string& error) {
    std::string reason;
    const std::optional<std::string> text = engine::ReadTextFile(path, reason);
    if (!text) {
        error = path + ": " + reason;
        return std::nullopt;
    }
    json root;
    try {
        root = json::parse(*text);
    } catch (const json::exception& e) {
        error = path + ": not valid JSON: " + e.what();
        return std::nullopt;
    }
    const auto cars = root.find("cars");
    // find gives end() on a root that is not an object, and the end() test must come before cars
    // is dereferenced.
    if (!root.is_object() || cars == root.end() || !cars->is_array()) {
        error = path + ": \"cars\" must be a list of the cars";
        return std::nullopt;
    }

    const int count = DataManager::kCarCount;
    // These pointers lead into root, which must stay alive and unchanged until the prices are
    // copied.
    std::vector<const json*> byId(std::size_t(count), nullptr);
    Reader reader(path, error);
    for (std::size_t i = 0; i < cars->size(); ++i) {
        const json& entry = (*cars)[i];
        const auto id = entry.is_object() ? entry.find("id") : entry.end();
        if (!entry.is_object() || id == entry.end() || !id->is_number_integer()) {
            error = path + ": cars[" + std::to_string(i) + "]: id must be a car id from 0 to " +
                    std::to_string(count - 1);
            return std::nullopt;
        }
        const auto car = id->get<std::int64_t>();
        // The range is checked in 64 bits, before the id is narrowed or used as an index.
        if (car < 0 || car >= count) {
            error = path + ": cars[" + std::to_string(i) + "]: id " + std::to_string(car) +
                    " is not a car id from 0 to " + std::to_string(count - 1);
            return std::nullopt;
        }
        if (byId[std::size_t(car)]) {
            reader.Fail(int(car), "id", "is listed twice");
            return std::nullopt;
        }
        byId[std::size_t(car)] = &entry;
    }

    GarageContent content;
    content.carPriceInRupees.resize(std::size_t(count));
    content.carPriceInGold.resize(std::size_t(count));
    content.CP.resize(std::size_t(count));
    for (int car = 0; car < count; ++car) {
        const json* entry = byId[std::size_t(car)];
        // Ids are already known to be in range and unique, so an empty slot means the file has no
        // entry for that car.
        if (!entry) {
            reader.Fail(car, "entry", "is missing");
            return std::nullopt;
        }
        CarUpgradePrice& steps = content.CP[std::size_t(car)];
        // The chain stops at the first failing field, which keeps a later failure from overwriting
        // its message.
        if (!reader.Price(*entry, car, "carPriceInRupees", content.carPriceInRupees[std::size_t(car)]) ||
            !reader.Price(*entry, car, "carPriceInGold", content.carPriceInGold[std::size_t(car)]) ||
            !reader.Steps(*entry, car, "speedUpgradePrice", steps.speedUpgradePrice) ||
            !reader.Steps(*entry, car, "fuelUpgradePrice", steps.fuelUpgradePrice) ||
            !reader.Steps(*entry, car, "nitroUpgradePrice", steps.nitroUpgradePrice))
            return std::nullopt;
    }
    return content;
}

}  // namespace game
