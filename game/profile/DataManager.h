#pragma once
// The player profile: everything the game remembers between runs. Every property reads the stored
// settings and every setter writes them at once; there is no profile object and no save step.
// Setters return false when the store refused the value (the old one stays stored).
//
// Per-car arrays hold one 32-bit value per car id 0 to 17. Their getters heal what they read: a
// missing, unusable or short array, or one whose entry for car 0 is 0 (no play ever stores 0 there),
// is repaired and stored at once, so a fresh profile is seeded on its first read. A repair keeps every
// entry that still decodes and is usable (a value not below its default, a counter from 1 to 5) and
// heals only the others: from the array last set in this run when there is one, else from the other
// array of the same upgrade kind (a value from the steps its counter says were bought, a counter from
// the steps its value holds), else from the built-in defaults. Repairing an array that was stored is
// reported as a platform error, which the log's off switch does not silence.
//
// Id lists (`Car`, `Level`) are decimal ids joined by ",", always starting with "0"; their setters
// append to the stored list instead of replacing it.
//
// Frame thread only.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace game {

class DataManager {
public:
    static constexpr int kCarCount = 18;
    using PerCarArray = std::vector<std::int32_t>;

    static constexpr std::string_view kSpeedKey = "Speed";
    static constexpr std::string_view kNitroKey = "Nitro";
    static constexpr std::string_view kFuelKey = "Fuel";
    static constexpr std::string_view kSpeedCounterKey = "SpeedCounter";
    static constexpr std::string_view kNitroCounterKey = "NitroCounter";
    static constexpr std::string_view kFuelCounterKey = "FuelCounter";
    static constexpr std::string_view kCarKey = "Car";
    static constexpr std::string_view kLevelKey = "Level";
    static constexpr std::string_view kRupeesKey = "Rupees";
    static constexpr std::string_view kGoldKey = "Gold";
    static constexpr std::string_view kKMSKey = "KMS";
    static constexpr std::string_view kControlTypeKey = "ControlType";
    static constexpr std::string_view kSoundKey = "Sound";
    static constexpr std::string_view kIsDataLoadedKey = "GameData";
    static constexpr std::string_view kQualityLevelKey = "Quality";
    static constexpr std::string_view kShadowKey = "Shadow";
    static constexpr std::string_view kGyroSensitivityKey = "GyroSensitivity";
    static constexpr std::string_view kButtonSensitivityKey = "ButtonSensitivity";
    static constexpr std::string_view kCameraDistanceKey = "CameraDistance";
    static constexpr std::string_view kGearKey = "Gear";
    static constexpr std::string_view kMirrorKey = "Mirror";
    static constexpr std::string_view kAutoFocusKey = "AutoFocus";
    static constexpr std::string_view kNormalDriverKey = "NormalDriver";
    static constexpr std::string_view kGoodDriverKey = "GoodDriver";
    static constexpr std::string_view kProfessionalDriverKey = "ProfessionalDriver";
    static constexpr std::string_view kExcellentDriverKey = "ExcellentDriver";

    // Built-in per-car defaults, by car id.
    static constexpr std::array<std::int32_t, kCarCount> kDefaultSpeed = {
        100, 120, 130, 140, 150, 160, 170, 180, 190, 200, 200, 200, 200, 200, 200, 200, 200, 200};
    static constexpr std::int32_t kDefaultNitro = 100;
    static constexpr std::int32_t kDefaultFuel = 65;
    static constexpr std::int32_t kDefaultCounter = 5;  // upgrade steps still open: none bought yet
    // What one bought upgrade step adds, whatever the car and whichever step it is.
    static constexpr std::int32_t kSpeedStep = 15;  // km/h of top speed
    static constexpr std::int32_t kFuelStep = 20;   // litres of tank
    static constexpr std::int32_t kNitroStep = 25;  // units of nitro

    // Top speed, nitro amount and fuel-tank capacity per car.
    static PerCarArray GetSpeed();
    static bool SetSpeed(const PerCarArray& value);
    static PerCarArray GetNitro();
    static bool SetNitro(const PerCarArray& value);
    static PerCarArray GetFuel();
    static bool SetFuel(const PerCarArray& value);
    // Upgrade steps still open per car: 5 with none bought, down to 1.
    static PerCarArray GetSpeedCounter();
    static bool SetSpeedCounter(const PerCarArray& value);
    static PerCarArray GetNitroCounter();
    static bool SetNitroCounter(const PerCarArray& value);
    static PerCarArray GetFuelCounter();
    static bool SetFuelCounter(const PerCarArray& value);

    // Cars owned and missions unlocked. The setters append "," + ids (one id, or several already
    // joined by ",") to the stored list.
    static std::string GetCar();
    static bool SetCar(std::string_view ids);
    static std::string GetLevel();
    static bool SetLevel(std::string_view ids);
    // Whether id equals one of the list's entries.
    static bool IsInIdList(std::string_view list, std::int32_t id);

    static std::int32_t GetRupees();
    static bool SetRupees(std::int32_t value);
    static std::int32_t GetGold();
    static bool SetGold(std::int32_t value);
    static float GetKMS();  // kilometres driven in all runs
    static bool SetKMS(float value);
    static std::int32_t GetControlType();  // 0 to 2
    static bool SetControlType(std::int32_t value);
    static bool GetSound();
    static bool SetSound(bool value);
    static bool GetIsDataLoaded();  // a cloud read has succeeded on this device
    static bool SetIsDataLoaded(bool value);
    static std::int32_t GetQualityLevel();  // 0 low, 1 medium, 2 high, -1 not chosen yet
    static bool SetQualityLevel(std::int32_t value);
    static std::int32_t GetShadow();  // 1 on, 0 off, -1 not chosen yet
    static bool SetShadow(std::int32_t value);

    static float GetGyroSensitivity();
    static bool SetGyroSensitivity(float value);
    static float GetButtonSensitivity();
    static bool SetButtonSensitivity(float value);
    static std::int32_t GetCameraDistance();
    static bool SetCameraDistance(std::int32_t value);
    static std::int32_t GetGear();
    static bool SetGear(std::int32_t value);
    static std::int32_t GetMirror();
    static bool SetMirror(std::int32_t value);
    static std::int32_t GetAutoFocus();
    static bool SetAutoFocus(std::int32_t value);

    // 1 once the matching driver achievement has been granted.
    static std::int32_t GetNormalDriver();
    static bool SetNormalDriver(std::int32_t value);
    static std::int32_t GetGoodDriver();
    static bool SetGoodDriver(std::int32_t value);
    static std::int32_t GetProfessionalDriver();
    static bool SetProfessionalDriver(std::int32_t value);
    static std::int32_t GetExcellentDriver();
    static bool SetExcellentDriver(std::int32_t value);

    // Puts the in-memory fields back to their start-of-run values, as a new run of the game has them.
    static void ResetForNewRun();

private:
    friend class ProfileTransaction;

    // The in-memory fields, kept in one struct so that a new run can start from a fresh copy.
    struct Fields {
        std::string car;
        std::string level;
        std::int32_t rupees = 0;
        std::int32_t gold = 0;
        std::int32_t controlType = 0;
        std::int32_t qualityLevel = 0;
        bool sound = false;
        bool isDataLoaded = false;
        std::int32_t shadow = 0;
        PerCarArray speed{kDefaultSpeed.begin(), kDefaultSpeed.end()};
        PerCarArray nitro = PerCarArray(kCarCount, kDefaultNitro);
        PerCarArray fuel = PerCarArray(kCarCount, kDefaultFuel);
        PerCarArray speedCount = PerCarArray(kCarCount, kDefaultCounter);
        PerCarArray fuelCount = PerCarArray(kCarCount, kDefaultCounter);
        PerCarArray nitroCount = PerCarArray(kCarCount, kDefaultCounter);
        float kms = 0.0f;
    };
    static Fields fields;

    // The fields of a new run; their arrays are also the built-in defaults of the per-car arrays.
    static const Fields& StartOfRun();
    struct UpgradeArrays;
    static const UpgradeArrays& UpgradeArraysOf(std::string_view key);
    static PerCarArray GetPerCarArray(std::string_view key, PerCarArray& source, const PerCarArray& defaults);
    static PerCarArray RepairPerCarArray(std::string_view key, const PerCarArray& source,
                                         const PerCarArray& defaults);
    static bool SetPerCarArray(std::string_view key, PerCarArray& field, const PerCarArray& value);
    static bool AppendToIdList(std::string_view key, std::string& field, std::string_view ids);

public:
    // The fields by their own names. Only the six arrays are ever read back: they are the re-seed
    // sources of the array getters.
    static inline std::string& car = fields.car;
    static inline std::string& level = fields.level;
    static inline std::int32_t& rupees = fields.rupees;
    static inline std::int32_t& gold = fields.gold;
    static inline std::int32_t& controlType = fields.controlType;
    static inline std::int32_t& qualityLevel = fields.qualityLevel;
    static inline bool& sound = fields.sound;
    static inline bool& isDataLoaded = fields.isDataLoaded;
    static inline std::int32_t& shadow = fields.shadow;
    static inline PerCarArray& speed = fields.speed;
    static inline PerCarArray& nitro = fields.nitro;
    static inline PerCarArray& fuel = fields.fuel;
    static inline PerCarArray& speedCount = fields.speedCount;
    static inline PerCarArray& fuelCount = fields.fuelCount;
    static inline PerCarArray& nitroCount = fields.nitroCount;
    static inline float& kms = fields.kms;
};

inline DataManager::Fields DataManager::fields{};

}  // namespace game
