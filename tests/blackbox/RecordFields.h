#pragma once
// A cloud save record as its eleven fields, so that a test can write any record, or spoil one field.

#include <array>
#include <string>
#include <vector>

namespace blackbox {

inline const std::vector<int> kDefaultSpeed = {100, 120, 130, 140, 150, 160, 170, 180, 190,
                                               200, 200, 200, 200, 200, 200, 200, 200, 200};

// A record's fields as texts, so a test can spoil any one of them.
struct RecordFields {
    std::string cars;
    std::string rupees = "5000";
    std::string gold = "0";
    std::string levels;
    std::string kms = "0";
    // Speed, Fuel, Nitro, SpeedCounter, FuelCounter, NitroCounter, each entry followed by ",".
    std::array<std::vector<int>, 6> perCar = {
        kDefaultSpeed,           std::vector<int>(18, 65), std::vector<int>(18, 100),
        std::vector<int>(18, 5), std::vector<int>(18, 5),  std::vector<int>(18, 5)};

    std::string Text() const {
        std::string text = cars + '|' + rupees + '|' + gold + '|' + levels + '|' + kms;
        for (const auto& entries : perCar) {
            text += '|';
            for (int value : entries) text += std::to_string(value) + ',';
        }
        return text;
    }
};

// A player with two cars bought, two missions won and upgrades on car 4, as another device holds it.
inline RecordFields Travelled() {
    RecordFields r;
    r.cars = "3,12";
    r.rupees = "90000";
    r.gold = "7";
    r.levels = "1,2";
    r.kms = "12.5";
    r.perCar[0][4] = 165;
    r.perCar[3][4] = 4;
    r.perCar[4] = std::vector<int>(18, 2);
    r.perCar[5] = std::vector<int>(18, 3);
    return r;
}

}  // namespace blackbox
