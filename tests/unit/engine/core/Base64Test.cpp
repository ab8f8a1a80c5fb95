/*
 * Holds the encoder and decoder to a strict form of Base64 in which a byte sequence has exactly
 * one accepted text. Known pairs are checked in both directions, then longer runs of bytes are
 * sent through and back, and malformed texts must give no value instead of a partial result.
 */
#include "engine/core/Base64.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace engine {
namespace {

using namespace std::string_literals;

// Takes the characters without the closing zero of the literal, so "f" gives one byte.
std::vector<std::uint8_t> Bytes(std::string_view text) {
    return {text.begin(), text.end()};
}

struct EncodingCase {
    std::vector<std::uint8_t> bytes;
    std::string text;
};

void PrintTo(const EncodingCase& c, std::ostream* out) {
    *out << '"' << c.text << '"';
}

class Base64EncodingTest : public testing::TestWithParam<EncodingCase> {};

TEST_P(Base64EncodingTest, EncodesAndDecodesBack) {
    EXPECT_EQ(Base64Encode(GetParam().bytes), GetParam().text);
    // The decoder returns an optional, so the empty text must give an empty array and not the
    // missing value that marks a refusal.
    EXPECT_EQ(Base64Decode(GetParam().text), GetParam().bytes);
}

// A remainder of one byte gives two letters and "==", of two bytes three letters and "=". For "f",
// 01100110 splits into 011001, which is Z, and 10 filled up to 100000, which is g.
INSTANTIATE_TEST_SUITE_P(
    Vectors, Base64EncodingTest,
    testing::Values(
        // RFC 4648, section 10.
        EncodingCase{Bytes(""), ""}, EncodingCase{Bytes("f"), "Zg=="}, EncodingCase{Bytes("fo"), "Zm8="},
        EncodingCase{Bytes("foo"), "Zm9v"}, EncodingCase{Bytes("foob"), "Zm9vYg=="},
        EncodingCase{Bytes("fooba"), "Zm9vYmE="}, EncodingCase{Bytes("foobar"), "Zm9vYmFy"},
        // The stored arrays: integers 100 and 120, an empty integer array, three booleans, a length
        // table of two texts.
        EncodingCase{{0x01, 0x64, 0x00, 0x00, 0x00, 0x78, 0x00, 0x00, 0x00}, "AWQAAAB4AAAA"},
        EncodingCase{{0x01}, "AQ=="}, EncodingCase{{0x02, 0x03, 0x00, 0x00, 0x00, 0x05}, "AgMAAAAF"},
        EncodingCase{{0x03, 0x02, 0x01}, "AwIB"},
        // The last two letters of the alphabet.
        EncodingCase{{0xFB, 0xFF}, "+/8="}, EncodingCase{{0xFF, 0xFF, 0xFF}, "////"}),
    [](const testing::TestParamInfo<EncodingCase>& info) { return "Case" + std::to_string(info.index); });

TEST(Base64Test, EveryByteValueRoundTrips) {
    std::vector<std::uint8_t> bytes;
    for (int value = 0; value < 256; ++value) bytes.push_back(static_cast<std::uint8_t>(value));
    // The lengths are 0, 85, 170 and 255, which leave 0, 1, 2 and 0 bytes after the groups of
    // three.
    for (std::size_t length = 0; length <= bytes.size(); length += 85) {  // remainders 0, 1 and 2
        // Takes the tail of the table: length 85 covers the values 171 to 255.
        const std::span<const std::uint8_t> part(bytes.data() + bytes.size() - length, length);
        const std::string text = Base64Encode(part);
        EXPECT_EQ(text.size() % 4, 0u);
        EXPECT_EQ(Base64Decode(text), std::vector<std::uint8_t>(part.begin(), part.end()));
    }
}

struct InvalidCase {
    // A std::string, because one case holds a zero byte, at which a C string would end.
    std::string text;
    const char* why;
};

void PrintTo(const InvalidCase& c, std::ostream* out) {
    *out << c.why;
}

class Base64InvalidTest : public testing::TestWithParam<InvalidCase> {};

TEST_P(Base64InvalidTest, IsRefused) {
    EXPECT_EQ(Base64Decode(GetParam().text), std::nullopt);
}

// Many of these are four characters long, so a check of the length alone would let them pass.
// "AR==" holds 000000 010001: the first eight bits are the byte 1, as in "AQ==", but the four left
// over are 0001 instead of zero. Accepting it would give one byte two spellings.
INSTANTIATE_TEST_SUITE_P(
    Texts, Base64InvalidTest,
    testing::Values(InvalidCase{"A", "one letter"}, InvalidCase{"AQ", "padding left out"},
                    InvalidCase{"AQ=", "padding cut short"}, InvalidCase{"AQ===", "padding too long"},
                    InvalidCase{"AR==", "bits beyond the one byte"},
                    InvalidCase{"AQJ=", "bits beyond the two bytes"}, InvalidCase{"====", "padding only"},
                    InvalidCase{"A===", "three padding characters"}, InvalidCase{"=AAA", "padding first"},
                    InvalidCase{"AA=A", "padding inside a group"},
                    InvalidCase{"AQ==AQ==", "padding before the last group"},
                    InvalidCase{"AQ== ", "trailing blank"}, InvalidCase{" AQ=", "leading blank"},
                    InvalidCase{"AQ\n=", "line break"},
                    InvalidCase{"AAAA\r\nAAAA", "line break between groups"},
                    InvalidCase{"-_AA", "URL-safe alphabet"}, InvalidCase{"AQ=\0"s, "zero byte"},
                    InvalidCase{"Zm\xC3\xA9", "letter outside ASCII"}, InvalidCase{"Zm9v|abc", "separator"}),
    [](const testing::TestParamInfo<InvalidCase>& info) { return "Case" + std::to_string(info.index); });

}  // namespace
}  // namespace engine
