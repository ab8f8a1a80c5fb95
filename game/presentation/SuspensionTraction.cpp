/*
 * Runs every strut through the same loops by way of one static table of member pointers. OnStart
 * measures the rest lengths, OnUpdate scales each first end against them, and OnLateUpdate turns
 * the ends toward each other once the frame's updates have moved them. The ends therefore have to
 * be filled in before OnStart: a row completed later keeps a rest length of 0 and is turned but
 * not stretched.
 */
#include "game/presentation/SuspensionTraction.h"

#include <cassert>

#include "engine/math/Rotation.h"
#include "engine/math/Vectors.h"

namespace game {
namespace {

using ST = SuspensionTraction;

// Turns end to face the point, keeping its own up as the hint so its roll about the strut stays.
// Ends that coincide give no direction; the end then keeps the rotation it has.
void Face(engine::Transform& end, const engine::Vector3& point) {
    const engine::Vector3 toward = point - end.Position();
    if (engine::Normalized(toward) == engine::kVectorZero) return;
    end.SetRotation(engine::LookRotation(toward, end.Up()));
}

}  // namespace

// Position in this table is the row number less one, and it does not follow the letters or the
// declaration order: row 5 is the F pair and row 7 the E pair. Moving an entry renumbers the
// struts for callers that fill rows by number, such as CarPresentation with rows 1 to 4. A null
// third member marks a row that is only turned.
const std::array<ST::Row, ST::kRowCount> ST::kRows{{
    {&ST::susScal_1A, &ST::susScal_2A, &ST::originalLengthleft1},
    {&ST::susScale_1B, &ST::susScale_2B, &ST::originalLengthleft2},
    {&ST::susScale_1C, &ST::susScale_2C, &ST::originalLengthleft3},
    {&ST::susScale_1D, &ST::susScale_2D, &ST::originalLengthleft4},
    {&ST::susScale_1F, &ST::susScale_2F, &ST::originalLengthleft5},
    {&ST::susScale_1G, &ST::susScale_2G, &ST::originalLengthleft6},
    {&ST::susScale_1E, &ST::susScale_2E, &ST::originalLengthleft7},
    {&ST::susScale_1Q, &ST::susScale_2Q, &ST::originalLengthleft8},
    {&ST::susScale_1W, &ST::susScale_2W, &ST::originalLengthleft9},
    {&ST::susScale_1R, &ST::susScale_2R, &ST::originalLengthleft10},
    {&ST::susScale_1T, &ST::susScale_2T, &ST::originalLengthleft11},
    {&ST::susScale_1Y, &ST::susScale_2Y, &ST::originalLengthleft12},
    {&ST::sus_1A_SP, &ST::sus_2A_SP, &ST::originalLengthleft13},
    {&ST::sus_1B_SP, &ST::sus_2B_SP, &ST::originalLengthleft14},
    {&ST::sus_1C_SP, &ST::sus_2C_SP, &ST::originalLengthleft15},
    {&ST::sus_1D_SP, &ST::sus_2D_SP, &ST::originalLengthleft16},
    {&ST::susScale_1V, &ST::susScale_2V, nullptr},
    {&ST::susScale_1N, &ST::susScale_2N, nullptr},
    {&ST::susScale_1M, &ST::susScale_2M, nullptr},
    {&ST::susScale_1H, &ST::susScale_2H, nullptr},
    {&ST::sus_1E_SP, &ST::sus_2E_SP, nullptr},
    {&ST::sus_1F_SP, &ST::sus_2F_SP, nullptr},
    {&ST::sus_1G_SP, &ST::sus_2G_SP, nullptr},
    {&ST::sus_1Q_SP, &ST::sus_2Q_SP, nullptr},
}};

// The range is checked by an assert alone, so the caller has to keep row within 1 to 24 in builds
// without asserts too.
ST::End& ST::FirstEnd(std::size_t row) {
    assert(row >= 1 && row <= kRowCount && "strut rows run from 1 to 24");
    return this->*kRows[row - 1].first;
}

ST::End& ST::SecondEnd(std::size_t row) {
    assert(row >= 1 && row <= kRowCount && "strut rows run from 1 to 24");
    return this->*kRows[row - 1].second;
}

// The pointer leads into this component's own field, so it must not be kept longer than the
// component.
float* ST::RestLength(std::size_t row) {
    assert(row >= 1 && row <= kRowCount && "strut rows run from 1 to 24");
    const Row& r = kRows[row - 1];
    return r.restLength ? &(this->*r.restLength) : nullptr;
}

void ST::OnStart() {
    for (const Row& row : kRows) {
        const End& first = this->*row.first;
        const End& second = this->*row.second;
        if (!row.restLength || !first || !second) continue;
        this->*row.restLength =
            engine::Distance(first->GetTransform().Position(), second->GetTransform().Position());
    }
}

void ST::OnUpdate() {
    for (const Row& row : kRows) {
        const End& first = this->*row.first;
        const End& second = this->*row.second;
        if (!row.restLength || !first || !second) continue;
        const float restLength = this->*row.restLength;
        // Ends that coincided on the first frame give no length to compare with: the strut keeps its
        // modelled length rather than an infinite or undefined scale.
        float stretch = 1.0f;
        // A strut with a rest length of 0.24 whose ends are now 0.30 apart gets 1.25; at 0.18
        // apart it gets 0.75.
        if (restLength > 0.0f) {
            stretch = engine::Distance(first->GetTransform().Position(), second->GetTransform().Position()) /
                      restLength;
        }
        // Replaces the whole scale, so a first end modelled with another x or y scale is set to 1
        // on those axes.
        first->GetTransform().SetLocalScale({1.0f, 1.0f, stretch});
    }
}

void ST::OnLateUpdate() {
    for (const Row& row : kRows) {
        const End& first = this->*row.first;
        const End& second = this->*row.second;
        // No test of the rest length here, so the turned-only rows are handled as well.
        if (!first || !second) continue;
        engine::Transform& a = first->GetTransform();
        engine::Transform& b = second->GetTransform();
        Face(a, b.Position());
        // Turning the first end about its own origin leaves its position unchanged, so the second
        // still aims at the right point.
        Face(b, a.Position());
    }
}

}  // namespace game
