// The garage's prices file: the shipped one loads whole, and a damaged one is refused with a message
// that names the file, the car and the field.

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "game/garage/GarageContent.h"

namespace {

using game::GarageContent;
using nlohmann::json;

// Checks the garage price loader against the shipped JSON and against broken copies of it. The
// damage tests parse the shipped file, spoil one thing, write the result to a temporary path and
// load it from there. A refused load returns an empty optional and puts its reason in the error
// string, which is where the tests look for the path, the car and the field. The shipped file is
// found through SAFAR_SOURCE_DIR, or the working directory when that is unset.
std::string ShippedPath() {
    const char* root = std::getenv("SAFAR_SOURCE_DIR");
    return std::string(root ? root : ".") + "/content/garage.json";
}

// Parses the file anew on each call, so damage done to one copy never reaches the next case.
json Shipped() {
    std::ifstream in(ShippedPath());
    return json::parse(in);
}

class GarageContentFile : public ::testing::Test {
protected:
    // Removing a path that was never written is not an error, so this also suits a test that loads
    // nothing.
    ~GarageContentFile() override { std::filesystem::remove(path); }
    std::optional<GarageContent> Load(const std::string& text) {
        // The stream is a temporary, destroyed at the end of this statement, so the text is
        // flushed and the file closed before the loader opens it.
        std::ofstream(path) << text;
        return game::LoadGarageContent(path, error);
    }
    // The process id keeps test processes running side by side from overwriting each other's file.
    std::string path =
        (std::filesystem::temp_directory_path() / ("safar-garage-" + std::to_string(::getpid()) + ".json"))
            .string();
    std::string error;
};

TEST(GarageContentShipped, HoldsEveryCarWithRisingPricesAndCarZeroFree) {
    std::string error;
    const std::optional<GarageContent> content = game::LoadGarageContent(ShippedPath(), error);
    ASSERT_TRUE(content) << error;
    EXPECT_EQ(content->carPriceInRupees.size(), 18u);
    EXPECT_EQ(content->carPriceInGold.size(), 18u);
    EXPECT_EQ(content->CP.size(), 18u);
    EXPECT_EQ(content->carPriceInRupees[0], 0);
    EXPECT_EQ(content->carPriceInGold[0], 0);
    for (std::size_t car = 0; car < content->CP.size(); ++car) {
        for (auto kind : {game::UpgradeKind::Speed, game::UpgradeKind::Fuel, game::UpgradeKind::Nitro}) {
            const auto& steps = content->CP[car].PricesOf(kind);
            for (std::size_t s = 0; s < steps.size(); ++s) {
                // Every step costs at least one gold, and each step more than the one before.
                EXPECT_GE(game::CarUpgradePrice::GoldPrice(steps[s]), 1) << "car " << car;
                // The first step has no earlier price to compare with, and s - 1 would wrap around
                // at 0.
                if (s > 0) {
                    EXPECT_GT(steps[s], steps[s - 1]) << "car " << car;
                }
            }
        }
    }
}

TEST_F(GarageContentFile, RefusesADamagedFileNamingTheCarAndTheField) {
    struct Case {
        const char* name;
        void (*damage)(json&);
        const char* car;  // what the message must name, besides the file
        const char* field;
    };
    // Erasing entry 7 shifts the later ones down, yet car 7 is reported, so cars are matched by id
    // and not by position. An id of 18 is past the last car, 17, so that message gives the
    // position, cars[8]. The price 3000000000 exceeds the signed 32-bit maximum of 2147483647.
    const Case cases[] = {
        {"car missing", [](json& j) { j["cars"].erase(7); }, "car 7", "entry"},
        {"rupee price missing", [](json& j) { j["cars"][3].erase("carPriceInRupees"); }, "car 3",
         "carPriceInRupees"},
        {"gold price missing", [](json& j) { j["cars"][17].erase("carPriceInGold"); }, "car 17",
         "carPriceInGold"},
        {"three speed prices", [](json& j) { j["cars"][2]["speedUpgradePrice"].erase(3); }, "car 2",
         "speedUpgradePrice"},
        {"five fuel prices", [](json& j) { j["cars"][4]["fuelUpgradePrice"].push_back(9000); }, "car 4",
         "fuelUpgradePrice"},
        {"nitro list missing", [](json& j) { j["cars"][0].erase("nitroUpgradePrice"); }, "car 0",
         "nitroUpgradePrice"},
        {"negative price", [](json& j) { j["cars"][9]["carPriceInGold"] = -5; }, "car 9", "carPriceInGold"},
        {"fractional price", [](json& j) { j["cars"][9]["carPriceInRupees"] = 1500.5; }, "car 9",
         "carPriceInRupees"},
        {"price past 32 bits", [](json& j) { j["cars"][10]["carPriceInRupees"] = 3000000000LL; }, "car 10",
         "carPriceInRupees"},
        {"price as text", [](json& j) { j["cars"][5]["nitroUpgradePrice"][1] = "700"; }, "car 5",
         "nitroUpgradePrice[1]"},
        {"car listed twice", [](json& j) { j["cars"][8]["id"] = 11; }, "car 11", "id"},
        {"car id out of range", [](json& j) { j["cars"][8]["id"] = 18; }, "cars[8]", "id"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        json file = Shipped();
        c.damage(file);
        // Cleared so that the previous case's message cannot satisfy the checks below.
        error.clear();
        EXPECT_FALSE(Load(file.dump()));
        EXPECT_NE(error.find(path), std::string::npos) << error;
        // The colon ends the number, so "car 1" could not pass on a message about car 17.
        EXPECT_NE(error.find(std::string(c.car) + ":"), std::string::npos) << error;
        EXPECT_NE(error.find(c.field), std::string::npos) << error;
    }
}

TEST_F(GarageContentFile, RefusesAFileThatIsNotAPriceList) {
    for (const char* text : {"", "{\"cars\": [", "[]", "{\"cars\": {}}", "{\"prices\": []}"}) {
        error.clear();
        EXPECT_FALSE(Load(text)) << text;
        // Searching backwards from position 0 can match only at the start, so the message must
        // begin with the path.
        EXPECT_EQ(error.rfind(path, 0), 0u) << error;
    }
    error.clear();
    // Nothing writes this path, so the loader meets a file that does not exist, not one with bad
    // content.
    EXPECT_FALSE(game::LoadGarageContent(path + ".absent", error));
    EXPECT_NE(error.find("cannot be read"), std::string::npos);
}

}  // namespace
