#pragma once
// What lives for one run of the game, from start to quit: the choices and pending events carried from
// one scene to the next. Nothing of it is stored; each run starts from the values below. Every screen
// reads and writes the fields directly; scene changes never touch them.
//
// Frame thread only (the ad and games-service completions arrive on it through the dispatcher).

#include "engine/math/MathTypes.h"

#include <cstdint>
#include <map>
#include <string>

namespace game {

class StaticVar {
    struct Fields {
        std::int32_t missionNo = 0;          // mission to activate, counted within the current map
        std::int32_t constantMissionNo = 0;  // career mission 0 to 9, the same on both maps
        bool activateMissionPath = false;
        bool passengerSit = false;
        bool restart = false;
        std::int32_t carIndex = 0;  // selected car id
        bool notInGarage = false;   // the garage is a step before a drive, not shopping only
        std::int32_t speedNo = 0;   // upgrade levels of the selected car, 0 to 4
        std::int32_t fuelNo = 0;
        std::int32_t nitroNo = 0;
        bool shadow = false;  // toggle states of the settings panel
        bool mirror = false;
        bool gear = false;
        bool isLoging = false;  // signed in to the games service
        bool doubleReward = false;
        std::int32_t doubleWinAmount = 0;  // rupees
        std::int32_t freeRideSceneNo = 0;  // build index
        bool fuelReward = false;
        bool freeMode = false;
        bool tollReward = false;
        bool boothPanel = false;
        std::string savedGameData;
        std::string dataForCloud;
        bool canUpload = false;
        std::int32_t coinReward = 0;  // rupees of the last random gift; 0 when it was gold
        std::int32_t goldReward = 0;  // gold of the last random gift; 0 when it was rupees
        bool firstLoad = true;        // the splash logo has not been shown yet
        bool autoFocus = true;
        bool bannerAdRequest = false;
        std::int32_t showAdRewardToast = 0;  // 0 main menu, 1 garage, 2 mission menu
        engine::Vector3 carPosition{0.0f, 0.0f, 0.0f};
        bool backToHome = false;
        // Suffixes of AbbreviateNumber by threshold, ascending.
        std::map<std::int32_t, std::string> abbrevations{{1000, "K"}, {1000000, "M"}, {1000000000, "B"}};
    };
    static Fields fields;

public:
    // Display text of an amount: "K", "M" or "B" past a thousand, a million, a billion, at most seven
    // significant digits, always a point as decimal separator (the same text on every machine).
    static std::string AbbreviateNumber(float number);
    // General number format: at most seven significant digits, no trailing zeros, "." as separator.
    static std::string GeneralFormat(float value);

    // Puts every field back to its start-of-run value, as a new run of the game has them.
    static void ResetForNewRun();

    static inline std::int32_t& missionNo = fields.missionNo;
    static inline std::int32_t& constantMissionNo = fields.constantMissionNo;
    static inline bool& activateMissionPath = fields.activateMissionPath;
    static inline bool& passengerSit = fields.passengerSit;
    static inline bool& restart = fields.restart;
    static inline std::int32_t& carIndex = fields.carIndex;
    static inline bool& notInGarage = fields.notInGarage;
    static inline std::int32_t& speedNo = fields.speedNo;
    static inline std::int32_t& fuelNo = fields.fuelNo;
    static inline std::int32_t& nitroNo = fields.nitroNo;
    static inline bool& shadow = fields.shadow;
    static inline bool& mirror = fields.mirror;
    static inline bool& gear = fields.gear;
    static inline bool& isLoging = fields.isLoging;
    static inline bool& doubleReward = fields.doubleReward;
    static inline std::int32_t& doubleWinAmount = fields.doubleWinAmount;
    static inline std::int32_t& freeRideSceneNo = fields.freeRideSceneNo;
    static inline bool& fuelReward = fields.fuelReward;
    static inline bool& freeMode = fields.freeMode;
    static inline bool& tollReward = fields.tollReward;
    static inline bool& boothPanel = fields.boothPanel;
    static inline std::string& savedGameData = fields.savedGameData;
    static inline std::string& dataForCloud = fields.dataForCloud;
    static inline bool& canUpload = fields.canUpload;
    static inline std::int32_t& coinReward = fields.coinReward;
    static inline std::int32_t& goldReward = fields.goldReward;
    static inline bool& firstLoad = fields.firstLoad;
    static inline bool& autoFocus = fields.autoFocus;
    static inline bool& bannerAdRequest = fields.bannerAdRequest;
    static inline std::int32_t& showAdRewardToast = fields.showAdRewardToast;
    static inline engine::Vector3& carPosition = fields.carPosition;
    static inline bool& backToHome = fields.backToHome;
    static inline std::map<std::int32_t, std::string>& abbrevations = fields.abbrevations;
};

inline StaticVar::Fields StaticVar::fields{};

}  // namespace game
