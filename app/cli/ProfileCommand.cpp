#include "app/cli/ProfileCommand.h"

#include "app/cli/RecordFile.h"
#include "app/cli/TextTable.h"
#include "game/flow/CloudSaveRecord.h"
#include "game/flow/GeneralManager.h"
#include "game/flow/ProfileBackups.h"
#include "game/profile/DataManager.h"

#include <charconv>
#include <cstdint>
#include <optional>

namespace game {
namespace {

std::string Text(std::int32_t value) {
    return std::to_string(value);
}

// The shortest text that reads back as the same float: 2 shows as "2", 0.1 as "0.1".
std::string Text(float value) {
    // The shortest form of a float is at most about 15 characters, such as -1.1754944e-38, so it
    // fits and the error code needs no check. to_chars writes no terminating zero, which is why
    // the string is built from two pointers.
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

// Has a name of its own because a bool passed to Text would be promoted to an integer and print as
// 1 or 0.
std::string BoolText(bool value) {
    return value ? "True" : "False";
}

std::string Text(const DataManager::PerCarArray& values) {
    std::string text;
    for (std::size_t i = 0; i < values.size(); ++i) {
        // The comma goes before every value but the first, so 1, 0, 1 gives "1,0,1" and an empty
        // array gives an empty text.
        if (i > 0) text += ',';
        text += std::to_string(values[i]);
    }
    return text;
}

}  // namespace

std::vector<std::pair<std::string, std::string>> ProfileCommand::ReadAll() {
    using D = DataManager;
    // The order here is the order of the printed lines, and a property missing from the list is
    // not shown. The getter's return type picks the Text overload, so changing that type can
    // change how a value prints.
    return {
        {std::string(D::kSpeedKey), Text(D::GetSpeed())},
        {std::string(D::kNitroKey), Text(D::GetNitro())},
        {std::string(D::kFuelKey), Text(D::GetFuel())},
        {std::string(D::kSpeedCounterKey), Text(D::GetSpeedCounter())},
        {std::string(D::kNitroCounterKey), Text(D::GetNitroCounter())},
        {std::string(D::kFuelCounterKey), Text(D::GetFuelCounter())},
        {std::string(D::kCarKey), D::GetCar()},
        {std::string(D::kLevelKey), D::GetLevel()},
        {std::string(D::kRupeesKey), Text(D::GetRupees())},
        {std::string(D::kGoldKey), Text(D::GetGold())},
        {std::string(D::kKMSKey), Text(D::GetKMS())},
        {std::string(D::kControlTypeKey), Text(D::GetControlType())},
        {std::string(D::kSoundKey), BoolText(D::GetSound())},
        {std::string(D::kIsDataLoadedKey), BoolText(D::GetIsDataLoaded())},
        {std::string(D::kQualityLevelKey), Text(D::GetQualityLevel())},
        {std::string(D::kShadowKey), Text(D::GetShadow())},
        {std::string(D::kGyroSensitivityKey), Text(D::GetGyroSensitivity())},
        {std::string(D::kButtonSensitivityKey), Text(D::GetButtonSensitivity())},
        {std::string(D::kCameraDistanceKey), Text(D::GetCameraDistance())},
        {std::string(D::kGearKey), Text(D::GetGear())},
        {std::string(D::kMirrorKey), Text(D::GetMirror())},
        {std::string(D::kAutoFocusKey), Text(D::GetAutoFocus())},
        {std::string(D::kNormalDriverKey), Text(D::GetNormalDriver())},
        {std::string(D::kGoodDriverKey), Text(D::GetGoodDriver())},
        {std::string(D::kProfessionalDriverKey), Text(D::GetProfessionalDriver())},
        {std::string(D::kExcellentDriverKey), Text(D::GetExcellentDriver())},
    };
}

int ProfileCommand::Show(std::ostream& out) {
    for (const auto& [key, value] : ReadAll()) out << key << '\t' << value << '\n';
    out.flush();
    return out ? 0 : 1;
}

int ProfileCommand::Export(std::ostream& out) {
    out << GeneralManager::StoreFinalData() << '\n';
    out.flush();
    return out ? 0 : 1;
}

int ProfileCommand::Import(const std::filesystem::path& file, std::ostream& out, std::ostream& err) {
    std::string error;
    const std::optional<std::string> record = RecordFile::ReadFirstLine(file, error);
    if (!record) {
        err << "safar: " << error << '\n';
        return 1;
    }
    if (!ParseCloudSaveRecord(*record)) {
        out << "not applied: not a well-formed cloud save record\n";
        out.flush();
        return 1;
    }
    // The profile it replaces can always be had back (`safar profile restore`).
    if (!ProfileBackups::Write("before profile import of " + file.string(), error)) {
        err << "safar: not applied: the profile could not be backed up: " << error << '\n';
        return 1;
    }
    if (!GeneralManager::ReadFinalData(*record)) {
        err << "safar: not applied: the stored settings refused the write; the profile is left as it was\n";
        return 1;
    }
    out << "applied\n";
    out.flush();
    return out ? 0 : 1;
}

int ProfileCommand::Backups(const std::filesystem::path& dataFolder, std::ostream& out) {
    const auto backups = ProfileBackups::List(dataFolder / ProfileBackups::kFolderName);
    if (backups.empty()) {
        out << "no backups in " << (dataFolder / ProfileBackups::kFolderName).string() << '\n';
        out.flush();
        return out ? 0 : 1;
    }
    TextTable table({"N", "TIME (UTC)", "CAUSE", "CARS", "MISSIONS", "RUPEES", "GOLD", "KM"});
    int number = 0;
    for (const ProfileBackups::Entry& backup : backups) {
        const std::optional<CloudSaveRecord> record = ParseCloudSaveRecord(backup.record);
        const auto list = [](const std::string& ids) { return ids.empty() ? std::string("0") : "0," + ids; };
        if (record) {
            table.AddRow({std::to_string(++number), backup.time, TextTable::Printable(backup.cause),
                          list(record->cars), list(record->levels), std::to_string(record->rupees),
                          std::to_string(record->gold), record->kmsText});
        } else {
            table.AddRow({std::to_string(++number), backup.time, TextTable::Printable(backup.cause),
                          "(damaged)"});
        }
    }
    table.Print(out, "");
    out.flush();
    return out ? 0 : 1;
}

int ProfileCommand::Restore(const std::filesystem::path& dataFolder, int number, std::ostream& out,
                            std::ostream& err) {
    const auto backups = ProfileBackups::List(dataFolder / ProfileBackups::kFolderName);
    if (number < 1 || std::size_t(number) > backups.size()) {
        err << "safar: no backup " << number << " (there are " << backups.size()
            << "; safar profile backups lists them)\n";
        return 1;
    }
    const ProfileBackups::Entry& backup = backups[std::size_t(number - 1)];
    if (!ParseCloudSaveRecord(backup.record)) {
        err << "safar: backup " << number << " (" << backup.file.string() << ") is not a well-formed record\n";
        return 1;
    }
    std::string error;
    // The profile it replaces becomes a backup itself, so a restore can be undone the same way.
    if (!ProfileBackups::Write("before profile restore of the backup of " + backup.time, error)) {
        err << "safar: not restored: the profile could not be backed up: " << error << '\n';
        return 1;
    }
    if (!GeneralManager::ReadFinalData(backup.record)) {
        err << "safar: not restored: the stored settings refused the write; the profile is left as it was\n";
        return 1;
    }
    out << "restored the backup of " << backup.time << " UTC\n";
    out.flush();
    return out ? 0 : 1;
}

}  // namespace game
