// A replay file keeps every field exactly (a frame's time step to the bit, or the replay parts from the
// recording), and a file that is not a whole replay of ours is refused with the reason.

#include "app/cli/ReplayFile.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>

namespace {

using game::ReplayFile;
using game::ReplayFrame;
using game::ReplayLog;
using Kind = engine::InputEvent::Kind;

// Builds the log that all three tests start from, with values that a careless text format would
// lose. The damage table below also leans on its shape: frame 0 needs two sources, a first event
// with a position and a screen size.
ReplayLog Sample() {
    ReplayLog log;
    // Above 2147483647, so a reader that went through a signed 32-bit integer would not give it
    // back.
    log.giftSeed = 4000000000u;
    log.materialSeed = 7;
    log.startScene = 5;
    log.ads.fill = false;
    log.ads.viewer = ads::AdViewer::CloseEarly;
    log.ads.loadDelayMs = 12;
    log.services.latencyMs = 3;
    log.services.player = "second";
    // One value of each kind: an integer, a float with no exact binary form, and a string whose
    // comma, quotes and newline need care in a text file.
    log.profile = {{"Rupees", std::int32_t(-5)}, {"KMS", 0.1f}, {"Car", std::string("0,3 \"x\"\n")}};
    // The length, 9, is six letters and three bytes; without it the string would end at the zero
    // byte. The last byte, 0xff, is not valid UTF-8, so the contents cannot stand in JSON as plain
    // text.
    log.cloudFiles = {{"cloud.db", std::string("SQLite\0\x01\xff", 9)}};
    ReplayFrame first;
    // Near 0.0069 neighbouring doubles lie about 8.7e-19 apart, so 1e-17 moves the step by about a
    // dozen of them. A decoder that is off by even one fails the exact comparison.
    first.seconds = 1.0 / 144.0 + 1e-17;
    first.dispatched = 2;
    // One source for each completion counted in dispatched, here two; the decoder refuses a frame
    // where they disagree.
    first.sources = {2, 0};
    // The four events fill different members, position and delta, code, vector, then value, so
    // that a mixed-up or dropped member shows.
    first.events = {{Kind::PointerMove, 0, {640.5f, 360.25f}, {-1.0f, 2.0f}},
                    {Kind::KeyDown, 23},
                    {Kind::Acceleration, 0, {}, {}, {0.0f, -1.0f, 0.25f}},
                    {Kind::ControllerAxis, 2, {}, {}, {}, -0.5f}};
    first.actions = {game::WindowAction::CloseAd, game::WindowAction::CloseServiceScreen,
                     game::WindowAction::Quit};
    first.screen = std::pair{1920, 1080};
    // The second frame has no events, actions or screen, which checks that absent parts come back
    // absent.
    log.frames = {first, ReplayFrame{0.25, 0, {}, {}, std::nullopt, {}}};
    log.secondHashes = {0, 0xffffffffffffffffull};
    // The leading zero matters: the file holds the hash as 16 hex digits, so it must be padded.
    log.hash = 0x0123456789abcdefull;
    log.note = "seed 3, frame 12";
    return log;
}

// Encodes and decodes the sample, then compares members one at a time, so that a failure points at
// the field that was lost.
TEST(ReplayFile, EveryFieldComesBackExactly) {
    const ReplayLog log = Sample();
    std::string error;
    const auto back = ReplayFile::Decode(ReplayFile::Encode(log), error);
    ASSERT_TRUE(back) << error;
    EXPECT_EQ(back->giftSeed, log.giftSeed);
    EXPECT_EQ(back->materialSeed, log.materialSeed);
    EXPECT_EQ(back->startScene, 5);
    EXPECT_FALSE(back->ads.fill);
    EXPECT_EQ(back->ads.viewer, ads::AdViewer::CloseEarly);
    EXPECT_EQ(back->ads.loadDelayMs, 12);
    EXPECT_EQ(back->services.latencyMs, 3);
    EXPECT_EQ(back->services.player, "second");
    EXPECT_EQ(back->profile, log.profile);
    EXPECT_EQ(back->cloudFiles, log.cloudFiles);
    ASSERT_EQ(back->frames.size(), 2u);
    EXPECT_EQ(back->frames[0].seconds, log.frames[0].seconds);  // to the bit
    EXPECT_EQ(back->frames[0].dispatched, 2u);
    EXPECT_EQ(back->frames[0].sources, (std::vector<std::uint8_t>{2, 0}));
    ASSERT_EQ(back->frames[0].events.size(), 4u);
    for (std::size_t i = 0; i < 4; ++i) {
        const auto &a = back->frames[0].events[i], &b = log.frames[0].events[i];
        EXPECT_EQ(a.kind, b.kind);
        EXPECT_EQ(a.code, b.code);
        EXPECT_EQ(a.position, b.position);
        EXPECT_EQ(a.delta, b.delta);
        EXPECT_EQ(a.vector, b.vector);
        EXPECT_EQ(a.value, b.value);
    }
    EXPECT_EQ(back->frames[0].actions, log.frames[0].actions);
    EXPECT_EQ(back->frames[0].screen, log.frames[0].screen);
    EXPECT_FALSE(back->frames[1].screen);
    EXPECT_EQ(back->secondHashes, log.secondHashes);
    EXPECT_EQ(back->hash, log.hash);
    EXPECT_EQ(back->note, log.note);

    // A log without a final hash must decode to one without a hash, and not to a hash of zero.
    ReplayLog unfinished = log;
    unfinished.hash.reset();
    EXPECT_FALSE(ReplayFile::Decode(ReplayFile::Encode(unfinished), error)->hash);
}

// A recording made before the completions' sources were kept still plays: its frames hand over
// their completions by count.
TEST(ReplayFile, AVersionOneFileDecodesWithoutSources) {
    // Turns a current file into the older form by lowering the version and dropping the sixth
    // value of each frame, its sources. The count of completions stays.
    nlohmann::json file = nlohmann::json::parse(ReplayFile::Encode(Sample()));
    file["version"] = 1;
    for (auto& frame : file["frames"]) frame.erase(5);
    std::string error;
    const auto back = ReplayFile::Decode(file.dump(), error);
    ASSERT_TRUE(back) << error;
    EXPECT_EQ(back->frames[0].dispatched, 2u);
    EXPECT_TRUE(back->frames[0].sources.empty());
    // Written again, it is a version 1 file still, and reads back the same.
    const std::string again = ReplayFile::Encode(*back);
    EXPECT_EQ(nlohmann::json::parse(again)["version"], 1);
    const auto twice = ReplayFile::Decode(again, error);
    ASSERT_TRUE(twice) << error;
    // Comparing the two texts covers every encoded field at once.
    EXPECT_EQ(ReplayFile::Encode(*twice), again);
}

TEST(ReplayFile, WhatIsNotAWholeReplayIsRefusedWithItsReason) {
    using Json = nlohmann::json;
    // This text decodes, as the first test shows, so each refusal below comes from the one damage
    // done to a fresh copy.
    const Json good = Json::parse(ReplayFile::Encode(Sample()));
    struct Case {
        const char* name;
        void (*damage)(Json&);
        const char* reason;  // a part of the error
    };
    // In a frame's array, index 0 is the time step, 2 the events, 3 the actions, 4 the screen and
    // 5 the sources. The version decides how many values a frame must have, so six are right for
    // the current one and wrong for version 1. Several numbers sit just outside a type: 256 is one
    // past a byte, and 5000000000 does not fit 32 bits.
    const Case cases[] = {
        {"another format", [](Json& j) { j["format"] = "other"; }, "not a safar replay"},
        {"another version", [](Json& j) { j["version"] = 3; }, "another version"},
        {"no frames", [](Json& j) { j.erase("frames"); }, "no frames"},
        {"negative step", [](Json& j) { j["frames"][0][0] = -0.01; }, "negative"},
        {"infinite step", [](Json& j) { j["frames"][0][0] = 1e300; }, "out of range"},
        {"short frame", [](Json& j) { j["frames"][0].erase(5); }, "six values"},
        {"a version 1 frame of six values", [](Json& j) { j["version"] = 1; }, "five values"},
        {"fewer sources than completions", [](Json& j) { j["frames"][0][5].erase(1); }, "one for each"},
        {"sources of words", [](Json& j) { j["frames"][0][5][0] = "ads"; }, "not a whole number"},
        {"source out of range", [](Json& j) { j["frames"][0][5][0] = 256; }, "out of range"},
        {"unknown event", [](Json& j) { j["frames"][0][2][0][0] = 99; }, "out of range"},
        {"event of words", [](Json& j) { j["frames"][0][2][0][2] = "x"; }, "not a number"},
        {"unknown overlay", [](Json& j) { j["frames"][0][3][0] = "open-door"; }, "window action"},
        {"huge screen", [](Json& j) { j["frames"][0][4][0] = 100000; }, "out of range"},
        {"cloud file path", [](Json& j) { j["cloud"][0][0] = "../prefs.db"; }, "plain file name"},
        {"cloud not base64", [](Json& j) { j["cloud"][0][1] = "@@@"; }, "Base64"},
        {"profile kind", [](Json& j) { j["profile"][0][1] = "blob"; }, "profile value"},
        {"int too large", [](Json& j) { j["profile"][0][2] = 5000000000LL; }, "out of range"},
        {"seed negative", [](Json& j) { j["seeds"]["gift"] = -1; }, "out of range"},
        {"bad hash", [](Json& j) { j["hash"] = "xyz"; }, "16 hex digits"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Json damaged = good;
        c.damage(damaged);
        std::string error;
        EXPECT_FALSE(ReplayFile::Decode(damaged.dump(), error));
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
    std::string error;
    // These fail as a whole: no text, cut-off JSON, a top level that is not an object, and an
    // object with nothing but its format. Some reason must be given, but its words are left open.
    for (const char* text : {"", "{", "[]", "null", "{\"format\": \"safar-replay\"}"}) {
        EXPECT_FALSE(ReplayFile::Decode(text, error)) << text;
        EXPECT_FALSE(error.empty());
    }
}

}  // namespace
