/*
 * Turns the JSON text of a car list into a checked vector of models, all or nothing. Load reads
 * the file and hands its text to Parse, which checks the overall shape and the count, then has
 * ReadCar fill one model per entry through a CarReader. Each check returns false after writing a
 * message into the caller's error string, and that false travels straight up, so the first problem
 * ends the load and no half-filled catalogue gets out. Templates passes the finished cars on to
 * CarBuilder.
 */
#include "packages/vehicle/CarCatalogue.h"

#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/core/TextFile.h"
#include "packages/vehicle/CarBuilder.h"

namespace vehicle {
namespace {

using nlohmann::json;

// Reads the fields of one car; the first problem found is kept in error.
class CarReader {
public:
    // The entry and the error string are held by reference, so both must outlive the reader;
    // ReadCar keeps it on the stack for one entry only.
    CarReader(const json& car, std::string where, std::string& error)
        : car(car), where(std::move(where)), error(error) {}

    // The type is tested before get, which throws on a wrong type: the try block in Parse covers
    // only the parsing, so an exception from here would escape the loader.
    bool Number(const char* field, double min, double max, float& out) {
        const auto it = car.find(field);
        if (it == car.end()) return Fail(field, "is missing");
        if (!it->is_number()) return Fail(field, "is not a number");
        const double value = it->get<double>();
        // Compared as double, before narrowing: 3.8 as a float is about 3.79999995 and would miss
        // a lower limit of 3.8. The negated form also refuses NaN.
        if (!(value >= min && value <= max)) {
            std::ostringstream text;
            text << value << " is outside " << min << ".." << max;
            return Fail(field, text.str());
        }
        out = float(value);
        return true;
    }

    // The id must equal the entry's position in the list. A value such as 3.0 is refused too, as
    // JSON numbers with a fraction part are not stored as integers.
    bool Id(int expected, int& out) {
        const auto it = car.find("id");
        if (it == car.end()) return Fail("id", "is missing");
        if (!it->is_number_integer()) return Fail("id", "is not a whole number");
        if (it->get<long long>() != expected) {
            return Fail("id", std::to_string(it->get<long long>()) + " where " + std::to_string(expected) +
                                  " was expected (cars are listed in id order)");
        }
        out = expected;
        return true;
    }

    bool Name(std::string& out) {
        const auto it = car.find("name");
        if (it == car.end()) return Fail("name", "is missing");
        // An empty name gets the same message as one of the wrong type.
        if (!it->is_string() || it->get<std::string>().empty()) return Fail("name", "is not a text");
        out = it->get<std::string>();
        return true;
    }

    bool Style(CarStyle& out) {
        const auto it = car.find("style");
        if (it == car.end()) return Fail("style", "is missing");
        if (!it->is_string() || !CarStyleFromName(it->get<std::string>(), out)) {
            return Fail("style", "is not one of hatchback, sedan, suv, pickup, sports, van, classic");
        }
        return true;
    }

    bool Colour(engine::Color& out) {
        const auto it = car.find("color");
        if (it == car.end()) return Fail("color", "is missing");
        if (!it->is_array() || (it->size() != 3 && it->size() != 4))
            return Fail("color", "is not a list of 3 or 4 numbers");
        // Alpha starts at 1, so a list of three numbers gives an opaque colour: [0.8, 0.1, 0.1]
        // becomes 0.8, 0.1, 0.1, 1.
        float parts[4] = {0.0f, 0.0f, 0.0f, 1.0f};
        for (std::size_t i = 0; i < it->size(); ++i) {
            const json& part = (*it)[i];
            if (!part.is_number() || part.get<double>() < 0.0 || part.get<double>() > 1.0) {
                return Fail("color", "has a part that is not a number from 0 to 1");
            }
            parts[i] = part.get<float>();
        }
        out = {parts[0], parts[1], parts[2], parts[3]};
        return true;
    }

private:
    // Returns false every time, so a check can record its message and give up in one return
    // statement.
    bool Fail(const char* field, const std::string& problem) {
        error = where + ": field \"" + field + "\" " + problem;
        return false;
    }

    const json& car;
    std::string where;
    std::string& error;
};

bool ReadCar(const json& entry, int index, const std::string& fileName, CarModel& model, std::string& error) {
    std::string where = fileName + ": car " + std::to_string(index);
    if (!entry.is_object()) {
        error = where + ": is not an object";
        return false;
    }
    // The name is looked up ahead of the real checks so that even a wrong id is reported with it,
    // as in: car 3 ("Example"). A missing or non-text name is left for Name to report.
    if (const auto name = entry.find("name"); name != entry.end() && name->is_string()) {
        where += " (\"" + name->get<std::string>() + "\")";
    }
    CarReader read(entry, where, error);
    // The && chain stops at the first failure, which keeps a later field from overwriting the
    // message. The model is then partly filled and must not be used.
    return read.Id(index, model.id) && read.Name(model.name) && read.Style(model.style) &&
           read.Number("length", 3.8, 5.0, model.length) && read.Number("width", 1.6, 2.0, model.width) &&
           read.Number("height", 1.1, 2.3, model.height) && read.Number("mass", 900.0, 2200.0, model.mass) &&
           read.Number("engineTorque", 50.0, 900.0, model.engineTorque) &&
           read.Number("topSpeedHint", 40.0, 400.0, model.topSpeedHint) && read.Colour(model.color);
}

}  // namespace

std::optional<CarCatalogue> CarCatalogue::Load(const std::string& path, std::string& error) {
    std::string reason;
    const std::optional<std::string> text = engine::ReadTextFile(path, reason);
    if (!text) {
        error = path + ": " + reason;
        return std::nullopt;
    }
    return Parse(*text, path, error);
}

std::optional<CarCatalogue> CarCatalogue::Parse(const std::string& text, const std::string& fileName,
                                                std::string& error) {
    json document;
    try {
        document = json::parse(text);
    } catch (const json::exception& e) {
        error = fileName + ": is not valid JSON (" + e.what() + ")";
        return std::nullopt;
    }
    const auto list = document.is_object() ? document.find("cars") : document.end();
    // The order matters: the iterator may be looked into only once it is known not to be the end.
    if (!document.is_object() || list == document.end() || !list->is_array()) {
        error = fileName + ": field \"cars\" is missing or not a list";
        return std::nullopt;
    }
    // Checked before the loop, which indexes the list up to kCarCount without looking at its size.
    if (list->size() != std::size_t(kCarCount)) {
        error = fileName + ": field \"cars\" holds " + std::to_string(list->size()) + " cars where " +
                std::to_string(kCarCount) + " were expected";
        return std::nullopt;
    }
    CarCatalogue catalogue;
    catalogue.cars.resize(std::size_t(kCarCount));
    for (int i = 0; i < kCarCount; ++i) {
        // The index serves as both list position and expected id, so in a loaded catalogue
        // cars[i].id equals i.
        if (!ReadCar((*list)[std::size_t(i)], i, fileName, catalogue.cars[std::size_t(i)], error))
            return std::nullopt;
    }
    return catalogue;
}

std::vector<engine::Template> CarCatalogue::Templates() const {
    return CarBuilder::Templates(cars);
}

}  // namespace vehicle
