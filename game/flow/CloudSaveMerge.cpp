#include "game/flow/CloudSaveMerge.h"

#include "game/garage/CarUpgrade.h"

#include <algorithm>
#include <set>
#include <sstream>
#include <vector>

namespace game {
namespace {

// Upgrade steps bought for one kind of one car, 0 to 4, from its counter of steps still open.
int StepsBought(std::int32_t counter) {
    return CarUpgrade::LevelOf(counter);
}

// Fields 5 to 7 hold the values and 8 to 10 their counters, kind by kind (speed, fuel, nitro).
constexpr std::size_t kValueOf[3] = {0, 1, 2};
constexpr std::size_t kCounterOf[3] = {3, 4, 5};

std::vector<std::string> Ids(const std::string& list) {
    std::vector<std::string> ids;
    std::stringstream stream(list);
    for (std::string id; std::getline(stream, id, ',');) {
        if (!id.empty()) ids.push_back(id);
    }
    return ids;
}

// The ids of `a` that `b` lacks.
int Missing(const std::vector<std::string>& a, const std::vector<std::string>& b) {
    const std::set<std::string> in(b.begin(), b.end());
    return int(std::count_if(a.begin(), a.end(), [&in](const std::string& id) { return !in.contains(id); }));
}

// `first` in its order, then the ids of `second` it lacks, each once.
std::string Union(const std::vector<std::string>& first, const std::vector<std::string>& second) {
    std::set<std::string> seen;
    std::string joined;
    for (const auto* ids : {&first, &second}) {
        for (const std::string& id : *ids) {
            if (!seen.insert(id).second) continue;
            if (!joined.empty()) joined += ',';
            joined += id;
        }
    }
    return joined;
}

// How far one side is ahead of the other, counted in what it holds that the other lacks.
struct Lead {
    bool kilometres = false;
    int cars = 0;
    int missions = 0;
    int steps = 0;

    bool Any() const { return kilometres || cars > 0 || missions > 0 || steps > 0; }
    std::string Text() const {
        std::string text;
        const auto add = [&text](const std::string& part) { text += (text.empty() ? "" : ", ") + part; };
        if (kilometres) add("more kilometres");
        if (cars > 0) add(std::to_string(cars) + " car(s)");
        if (missions > 0) add(std::to_string(missions) + " mission(s)");
        if (steps > 0) add(std::to_string(steps) + " upgrade step(s)");
        return text.empty() ? "nothing" : text;
    }
};

Lead LeadOf(const CloudSaveRecord& a, const CloudSaveRecord& b) {
    Lead lead;
    lead.kilometres = a.kms > b.kms;
    lead.cars = Missing(Ids(a.cars), Ids(b.cars));
    lead.missions = Missing(Ids(a.levels), Ids(b.levels));
    for (std::size_t kind = 0; kind < 3; ++kind) {
        for (std::size_t car = 0; car < CloudSaveRecord::kCarCount; ++car) {
            const int more = StepsBought(a.perCar[kCounterOf[kind]][car]) -
                             StepsBought(b.perCar[kCounterOf[kind]][car]);
            lead.steps += std::max(more, 0);
        }
    }
    return lead;
}

CloudSaveRecord Merged(const CloudSaveRecord& local, const CloudSaveRecord& fetched) {
    CloudSaveRecord merged = local;  // the balances stay the local ones
    merged.cars = Union(Ids(local.cars), Ids(fetched.cars));
    merged.levels = Union(Ids(local.levels), Ids(fetched.levels));
    if (fetched.kms > local.kms) {
        merged.kms = fetched.kms;
        merged.kmsText = fetched.kmsText;
    }
    // Per car and kind, the side with more steps bought gives both the counter and the value that
    // goes with it, so that the two always agree.
    for (std::size_t kind = 0; kind < 3; ++kind) {
        for (std::size_t car = 0; car < CloudSaveRecord::kCarCount; ++car) {
            const std::size_t counter = kCounterOf[kind];
            if (StepsBought(fetched.perCar[counter][car]) > StepsBought(local.perCar[counter][car])) {
                merged.perCar[counter][car] = fetched.perCar[counter][car];
                merged.perCar[kValueOf[kind]][car] = fetched.perCar[kValueOf[kind]][car];
            }
        }
    }
    return merged;
}

}  // namespace

const char* CloudSaveDecisionName(CloudSaveDecision decision) {
    switch (decision) {
        case CloudSaveDecision::Replace:
            return "replaced";
        case CloudSaveDecision::Merge:
            return "merged";
        case CloudSaveDecision::Keep:
            break;
    }
    return "kept";
}

CloudSaveOutcome DecideCloudSave(const CloudSaveRecord& local, const CloudSaveRecord& fetched) {
    const Lead fetchedLead = LeadOf(fetched, local);
    const Lead localLead = LeadOf(local, fetched);
    CloudSaveOutcome outcome;
    if (!fetchedLead.Any()) {
        outcome.decision = CloudSaveDecision::Keep;
        outcome.profile = local;
    } else if (!localLead.Any()) {
        outcome.decision = CloudSaveDecision::Replace;
        outcome.profile = fetched;
    } else {
        outcome.decision = CloudSaveDecision::Merge;
        outcome.profile = Merged(local, fetched);
    }
    outcome.reason = "the cloud copy is ahead on " + fetchedLead.Text() + "; this device is ahead on " +
                     localLead.Text();
    return outcome;
}

}  // namespace game
