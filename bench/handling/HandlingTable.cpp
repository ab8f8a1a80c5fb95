// Prints, as a Markdown table, how each of the garage's 18 cars drives on the test road: 0-100 km/h,
// top speed, coasting from 80 to 40 km/h, braking distance from 80 km/h, with the top speed as sold
// and with all four speed steps bought. README.md's handling table is this program's output:
//   build/dev/bench/handling/handling_table [content/cars.json] > table.md

#include <cmath>
#include <cstdio>
#include <string>

#include "game/garage/UpgradeKindProfile.h"
#include "game/profile/DataManager.h"
#include "packages/vehicle/CarCatalogue.h"
#include "tests/support/handling/HandlingTrial.h"

namespace {

std::string Figure(float value, const char* unit, int decimals = 1) {
    if (std::isinf(value)) return "—";
    char text[32];
    std::snprintf(text, sizeof text, "%.*f %s", decimals, double(value), unit);
    return text;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string path = argc > 1 ? argv[1] : std::string(SAFAR_SOURCE_DIR) + "/content/cars.json";
    std::string error;
    const auto catalogue = vehicle::CarCatalogue::Load(path, error);
    if (!catalogue) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    const int step = game::UpgradeKindProfile::Of(game::UpgradeKind::Speed).step;
    std::printf(
        "| car | top speed | 0–100 km/h | coasting 80→40 km/h | braking 80→0 km/h | "
        "top speed, 4 steps | 0–100 km/h, 4 steps |\n");
    std::printf("|---|---|---|---|---|---|---|\n");
    for (const vehicle::CarModel& model : catalogue->Cars()) {
        const float sold = float(game::DataManager::kDefaultSpeed[std::size_t(model.id)]);
        const safar::testing::HandlingTrial asSold(model, sold);
        const safar::testing::HandlingTrial upgraded(model, sold + 4.0f * float(step));
        std::printf(
            "| CAR %d %s | %s | %s | %s | %s | %s | %s |\n", model.id + 1, model.name.c_str(),
            Figure(asSold.TopSpeed(), "km/h", 0).c_str(), Figure(asSold.SecondsTo(100.0f), "s").c_str(),
            Figure(asSold.CoastingSeconds(80.0f, 40.0f), "s").c_str(),
            Figure(asSold.BrakingDistance(80.0f), "m").c_str(),
            Figure(upgraded.TopSpeed(), "km/h", 0).c_str(), Figure(upgraded.SecondsTo(100.0f), "s").c_str());
        std::fflush(stdout);
    }
    return 0;
}
