#pragma once
// Keeps the visible struts and springs of a car model between their two mounting points while the
// wheels move. Each row is a pair of ends: the first end of the 16 stretched rows is scaled along
// its local z to the present distance over the distance on the first frame (a spring that stretches
// and compresses); the 8 rows after them are only turned. After all updates of a frame both ends of
// every row turn to face each other, each keeping its roll about the strut's axis. A row with an
// empty end is skipped; the rows are independent of one another.

#include <array>
#include <cstddef>

#include "engine/core/Behaviour.h"
#include "engine/core/Entity.h"
#include "engine/core/Ref.h"

namespace game {

class SuspensionTraction final : public engine::Behaviour {
public:
    using End = engine::Ref<engine::Entity>;

    // Rows 1 to 12 and 17 to 20, first and second end of each.
    End susScal_1A, susScal_2A;
    End susScale_1B, susScale_2B;
    End susScale_1C, susScale_2C;
    End susScale_1D, susScale_2D;
    End susScale_1F, susScale_2F;
    End susScale_1G, susScale_2G;
    End susScale_1E, susScale_2E;
    End susScale_1Q, susScale_2Q;
    End susScale_1W, susScale_2W;
    End susScale_1R, susScale_2R;
    End susScale_1T, susScale_2T;
    End susScale_1Y, susScale_2Y;
    End susScale_1V, susScale_2V;
    End susScale_1N, susScale_2N;
    End susScale_1M, susScale_2M;
    End susScale_1H, susScale_2H;
    // Rows 13 to 16 and 21 to 24.
    End sus_1A_SP, sus_2A_SP;
    End sus_1B_SP, sus_2B_SP;
    End sus_1C_SP, sus_2C_SP;
    End sus_1D_SP, sus_2D_SP;
    End sus_1E_SP, sus_2E_SP;
    End sus_1F_SP, sus_2F_SP;
    End sus_1G_SP, sus_2G_SP;
    End sus_1Q_SP, sus_2Q_SP;
    // Rest lengths of the stretched rows 1 to 16 in world units, measured on the first frame.
    float originalLengthleft1 = 0.0f, originalLengthleft2 = 0.0f, originalLengthleft3 = 0.0f,
          originalLengthleft4 = 0.0f, originalLengthleft5 = 0.0f, originalLengthleft6 = 0.0f,
          originalLengthleft7 = 0.0f, originalLengthleft8 = 0.0f, originalLengthleft9 = 0.0f,
          originalLengthleft10 = 0.0f, originalLengthleft11 = 0.0f, originalLengthleft12 = 0.0f,
          originalLengthleft13 = 0.0f, originalLengthleft14 = 0.0f, originalLengthleft15 = 0.0f,
          originalLengthleft16 = 0.0f;

    static constexpr std::size_t kRowCount = 24;
    static constexpr std::size_t kStretchedRowCount = 16;  // rows 1 to 16, the first in the table

    // Row 1 to 24 as the table lists it, for the scene builders that fill the rows in a loop.
    End& FirstEnd(std::size_t row);
    End& SecondEnd(std::size_t row);
    // Rows 1 to 16; null for the rows that are only turned.
    float* RestLength(std::size_t row);

    void OnStart() override;
    void OnUpdate() override;
    void OnLateUpdate() override;

private:
    struct Row {
        End SuspensionTraction::*first;
        End SuspensionTraction::*second;
        float SuspensionTraction::*restLength;  // null: not stretched
    };
    static const std::array<Row, kRowCount> kRows;
};

}  // namespace game
