#pragma once
// The gate of the first career map: a car that stays in it on mission 8 or 9 drives on to the
// second map, where those missions close as its local missions 0 and 1.

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace game {

class LoadingScreen;

class Map2Loader final : public engine::Behaviour {
public:
    static constexpr int kSecondCareerMap = 4;  // build index

    engine::Ref<LoadingScreen> loadingscreen;

    void OnTriggerStay(engine::Collider& other) override;
};

}  // namespace game
