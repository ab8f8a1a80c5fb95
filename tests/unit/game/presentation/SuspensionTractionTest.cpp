/*
 * Checks a table of struts, each row a pair of ends that SuspensionTraction turns toward each
 * other. The first frame records the rest length of the rows that stretch, and later frames scale
 * the first end by the distance over that length. The tests therefore place the ends, run a frame,
 * move an end and run another. Rows are filled by number through FirstEnd and SecondEnd or through
 * their named fields, and both ways lead to the same ends.
 */
#include "game/presentation/SuspensionTraction.h"

#include <cmath>

#include <gtest/gtest.h>

#include "engine/math/Rotation.h"
#include "engine/math/Vectors.h"
#include "tests/support/SceneTestContext.h"

namespace {

using engine::Vector3;
using game::SuspensionTraction;

class SuspensionTractionTest : public ::testing::Test, public safar::testing::SceneTestContext {
protected:
    void SetUp() override { struts = &Make("Car").AddComponent<SuspensionTraction>(); }

    engine::Entity& End(const Vector3& position) {
        engine::Entity& end = Make("End");
        end.GetTransform().SetPosition(position);
        return end;
    }
    // Fills a row of the table with two new ends, the second straight above the first.
    std::pair<engine::Entity*, engine::Entity*> Row(std::size_t row, const Vector3& at, float length) {
        engine::Entity& first = End(at);
        engine::Entity& second = End(at + Vector3(0.0f, length, 0.0f));
        // Rows count from 1, so the number matches the one in the originalLengthleft fields: row 3
        // has its rest length in originalLengthleft3.
        struts->FirstEnd(row) = first;
        struts->SecondEnd(row) = second;
        return {&first, &second};
    }
    static void ExpectScale(const engine::Entity& end, const Vector3& expected) {
        const Vector3 scale = end.GetTransform().LocalScale();
        EXPECT_NEAR(scale.x, expected.x, 1e-5f);
        EXPECT_NEAR(scale.y, expected.y, 1e-5f);
        EXPECT_NEAR(scale.z, expected.z, 1e-5f);
    }
    // The two ends must stand apart, or there is no direction to compare with.
    static void ExpectFacing(const engine::Entity& end, const engine::Entity& other) {
        const Vector3 toward =
            engine::Normalized(other.GetTransform().Position() - end.GetTransform().Position());
        EXPECT_LT(engine::Angle(end.GetTransform().Forward(), toward), 0.01f);
    }

    SuspensionTraction* struts = nullptr;
};

struct StretchCase {
    const char* name;
    float factor;  // of the first frame's distance
};

void PrintTo(const StretchCase& c, std::ostream* os) {
    *os << c.name;
}

class StretchTest : public SuspensionTractionTest, public ::testing::WithParamInterface<StretchCase> {};

TEST_P(StretchTest, TheFirstEndScalesAlongZToTheDistanceOverItsRestLength) {
    auto [first, second] = Row(3, {1.0f, 0.0f, 0.0f}, 0.5f);
    first->GetTransform().SetLocalScale({2.0f, 3.0f, 4.0f});  // x and y go back to 1
    // Only the first end is stretched, so this scale has to survive both frames.
    second->GetTransform().SetLocalScale({0.5f, 0.5f, 0.5f});
    Frames(1);
    EXPECT_FLOAT_EQ(struts->originalLengthleft3, 0.5f);
    // The rest length is 0.5, so the ratio is the factor itself: for Twice the distance is 1.0 and
    // the z scale 2. It replaces the old z scale of 4 and does not multiply it.
    second->GetTransform().SetPosition({1.0f, 0.5f * GetParam().factor, 0.0f});
    Frames(1);
    ExpectScale(*first, {1.0f, 1.0f, GetParam().factor});
    ExpectScale(*second, {0.5f, 0.5f, 0.5f});
}

INSTANTIATE_TEST_SUITE_P(Distances, StretchTest,
                         ::testing::Values(StretchCase{"Unchanged", 1.0f}, StretchCase{"Twice", 2.0f},
                                           StretchCase{"Compressed", 0.6f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SuspensionTractionTest, RowsKeepTheirOwnRestLengthsAndOnlyTheFirstSixteenStretch) {
    using ST = SuspensionTraction;
    // The named fields of a few irregular rows: row 7 is the E pair, row 13 the first "_SP" pair,
    // row 17 the V pair and row 21 the E "_SP" pair.
    const struct {
        // Pointers to members let one loop fill and check fields whose names follow no single
        // pattern.
        ST::End ST::*first;
        ST::End ST::*second;
        float length;
        bool stretched;
    } rows[] = {{&ST::susScale_1E, &ST::susScale_2E, 0.7f, true},
                {&ST::sus_1A_SP, &ST::sus_2A_SP, 1.3f, true},
                {&ST::susScale_1V, &ST::susScale_2V, 1.0f, false},
                {&ST::sus_1E_SP, &ST::sus_2E_SP, 1.0f, false}};
    for (const auto& row : rows) {
        engine::Entity& first = End({0.0f, 0.0f, 0.0f});
        first.GetTransform().SetLocalScale({2.0f, 2.0f, 2.0f});
        struts->*row.first = first;
        struts->*row.second = End({0.0f, row.length, 0.0f});
    }
    Frames(1);
    EXPECT_FLOAT_EQ(struts->originalLengthleft7, 0.7f);
    EXPECT_FLOAT_EQ(struts->originalLengthleft13, 1.3f);
    // Rows 17 and 21 lie past the sixteen that stretch, so they have no rest length, although
    // their ends were set before the frame ran.
    EXPECT_FALSE(struts->RestLength(17));
    EXPECT_FALSE(struts->RestLength(21));

    // Each second end rises by 1, so row 7 goes from 0.7 to 1.7, a scale of about 2.43, and row 13
    // from 1.3 to 2.3, about 1.77. A rest length shared between rows would give a wrong scale in
    // one of them.
    for (const auto& row : rows) (struts->*row.second)->GetTransform().Translate({0.0f, 1.0f, 0.0f});
    Frames(1);
    for (const auto& row : rows) {
        const engine::Entity& first = *(struts->*row.first);
        if (row.stretched) {
            ExpectScale(first, {1.0f, 1.0f, (row.length + 1.0f) / row.length});
        } else {
            // The scale of 2 set before the first frame is still there: a row that does not
            // stretch does not have its x and y put back to 1 either.
            ExpectScale(first, {2.0f, 2.0f, 2.0f});
        }
    }
}

TEST_F(SuspensionTractionTest, EveryRowTurnsBothEndsToFaceEachOther) {
    std::vector<std::pair<engine::Entity*, engine::Entity*>> rows;
    for (std::size_t row = 1; row <= SuspensionTraction::kRowCount; ++row) {
        // The rows stand 2 units apart along x, so an end paired with a neighbouring row would
        // face clearly the wrong way.
        rows.push_back(Row(row, {float(row) * 2.0f, 0.0f, 0.0f}, 0.5f));
    }
    Frames(1);
    // Every wheel moves its own way.
    for (std::size_t i = 0; i < rows.size(); ++i) {
        // The x and y offsets repeat only after 15 rows, so neighbouring rows move differently and
        // their directions differ.
        rows[i].second->GetTransform().Translate({0.1f * float(i % 5), 0.05f * float(i % 3), -0.2f});
    }
    Frames(1);
    for (const auto& [first, second] : rows) {
        ExpectFacing(*first, *second);
        ExpectFacing(*second, *first);
    }
}

TEST_F(SuspensionTractionTest, EachEndKeepsItsRollAboutTheStrut) {
    engine::Entity& first = End({0.0f, 0.0f, 0.0f});
    engine::Entity& second = End({0.0f, 0.0f, 1.0f});
    // Forward points at the second end from the start, so no turn is needed. A rotation rebuilt
    // from the world's up would undo the roll of 90 degrees.
    first.GetTransform().SetRotation(engine::Euler(0.0f, 0.0f, 90.0f));  // already along the strut, rolled
    struts->susScale_1V = first;
    struts->susScale_2V = second;
    const Vector3 up = first.GetTransform().Up();
    Frames(2);
    EXPECT_LT(engine::Angle(first.GetTransform().Up(), up), 0.01f);
}

TEST_F(SuspensionTractionTest, ARowWithAnEmptyEndIsLeftAloneAndTheOthersWork) {
    engine::Entity& lonely = End({0.0f, 0.0f, 0.0f});
    lonely.GetTransform().SetLocalScale({2.0f, 2.0f, 2.0f});
    const engine::Quaternion rotation = engine::Euler(10.0f, 20.0f, 30.0f);
    lonely.GetTransform().SetRotation(rotation);
    // Row 1 gets no second end and row 17 no first one, so both kinds of gap occur beside the
    // complete row 2.
    struts->susScal_1A = lonely;
    struts->susScale_2V = End({5.0f, 0.0f, 0.0f});  // row 17 without its first end
    auto [first, second] = Row(2, {3.0f, 0.0f, 0.0f}, 1.0f);
    Frames(1);
    second->GetTransform().Translate({0.0f, 1.0f, 0.0f});
    Frames(1);
    ExpectScale(lonely, {2.0f, 2.0f, 2.0f});
    EXPECT_LT(engine::Angle(lonely.GetTransform().Rotation(), rotation), 0.01f);
    EXPECT_FLOAT_EQ(struts->originalLengthleft1, 0.0f);
    // Row 2 grows from 1 to 2. That it stretches at all shows that the work goes on past the
    // incomplete row 1.
    ExpectScale(*first, {1.0f, 1.0f, 2.0f});
    ExpectFacing(*first, *second);
}

TEST_F(SuspensionTractionTest, EndsThatCoincideOnTheFirstFrameKeepTheirLengthAndRotation) {
    engine::Entity& first = End({0.0f, 0.0f, 0.0f});
    engine::Entity& second = End({0.0f, 0.0f, 0.0f});
    const engine::Quaternion rotation = engine::Euler(0.0f, 45.0f, 0.0f);
    first.GetTransform().SetRotation(rotation);
    struts->susScale_1B = first;
    struts->susScale_2B = second;
    Frames(1);
    EXPECT_FLOAT_EQ(struts->originalLengthleft2, 0.0f);
    ExpectScale(first, {1.0f, 1.0f, 1.0f});
    // Two ends at one point give no direction to face, so the turn of 45 degrees has to stay.
    EXPECT_LT(engine::Angle(first.GetTransform().Rotation(), rotation), 0.01f);
    // With a rest length of 0 there is no ratio to scale by, so z stays 1 even at a distance of
    // 0.4. Facing needs only a direction and begins as soon as the ends part.
    second.GetTransform().SetPosition({0.0f, 0.4f, 0.0f});
    Frames(1);
    ExpectScale(first, {1.0f, 1.0f, 1.0f});
    ExpectFacing(first, second);
}

}  // namespace
