/*
 * Keeps arrays and small structures in the preference store as Base64 text. An array is packed as
 * a marker byte for its type followed by its data. SetValue and GetValue do this for the numeric
 * types, helped by a converter that moves one element at a time, while boolean and text arrays
 * have layouts of their own. Packing and unpacking share the cursor idx and the scratch block
 * byteBlock, so Initialize must come before the first use of the cursor and two conversions must
 * not interleave. 64-bit integers and single booleans bypass all this and are stored as plain
 * integers.
 */
#include "game/profile/PlayerPrefX.h"

#include "engine/core/Base64.h"
#include "engine/core/Log.h"
#include "engine/prefs/PrefStore.h"

#include <bit>
#include <cstring>
#include <optional>

namespace game {
namespace {

engine::PrefStore& Store() {
    return engine::PrefStore::Current();
}

std::string Concat(std::string_view a, std::string_view b) {
    std::string text(a);
    text += b;
    return text;
}

void LogCorrupt(std::string_view key) {
    engine::Log::Error(Concat("Corrupt preference file for ", key));
}

// Gives the name used in log messages. A value outside the listed types gets an empty name.
std::string_view TypeName(PlayerPrefX::ArrayType type) {
    switch (type) {
        case PlayerPrefX::ArrayType::Float:
            return "Float";
        case PlayerPrefX::ArrayType::Int32:
            return "Int32";
        case PlayerPrefX::ArrayType::Bool:
            return "Bool";
        case PlayerPrefX::ArrayType::String:
            return "String";
        case PlayerPrefX::ArrayType::Vector2:
            return "Vector2";
        case PlayerPrefX::ArrayType::Vector3:
            return "Vector3";
        case PlayerPrefX::ArrayType::Quaternion:
            return "Quaternion";
        case PlayerPrefX::ArrayType::Color:
            return "Color";
    }
    return {};
}

// The default forms of the array getters: only a missing key gives the filled array.
template <typename T, typename Getter>
std::vector<T> GetOrFill(std::string_view key, const T& defaultValue, std::int32_t defaultSize, Getter get) {
    // A key that exists but holds damaged or wrongly typed data gives what the plain getter
    // returns, an empty array, and not the filled one.
    if (Store().HasKey(key)) return get(key);
    // A negative size is raised to 0 first, since converting -1 to size_t would ask for an
    // enormous vector.
    return std::vector<T>(static_cast<std::size_t>(std::max(defaultSize, 0)), defaultValue);
}

// One code point of a UTF-8 text: its bytes and its UTF-16 code units. A byte that starts no valid
// sequence counts as one byte and one unit, so any text has a length and round-trips unchanged.
struct CodePoint {
    // These defaults are also the answer for an invalid sequence, which CodePointAt returns as {}.
    std::size_t bytes = 1;
    std::size_t units = 1;
};

// Takes the sequence length from the high bits of the lead byte: 110 means two bytes, 1110 three
// and 11110 four. ASCII and stray continuation bytes match none of these and stay at length 1. The
// caller must pass a pos inside the text.
CodePoint CodePointAt(std::string_view text, std::size_t pos) {
    const auto lead = static_cast<unsigned char>(text[pos]);
    std::size_t length = 1;
    if ((lead & 0xE0) == 0xC0) {
        length = 2;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4;
    }
    // A sequence cut off by the end of the text is treated as a single byte. This must precede the
    // loop, which would otherwise read past the end.
    if (pos + length > text.size()) return {};
    for (std::size_t i = 1; i < length; ++i) {
        // Continuation bytes have the form 10xxxxxx. Anything else means that the lead byte stands
        // alone.
        if ((static_cast<unsigned char>(text[pos + i]) & 0xC0) != 0x80) return {};
    }
    // Four-byte sequences encode code points above U+FFFF, which UTF-16 writes as a surrogate
    // pair, hence two units.
    return {length, length == 4 ? 2u : 1u};
}

// The length is neither bytes nor code points. A text of one ASCII letter, one two-byte letter and
// one four-byte symbol has 7 bytes and 3 code points but 1 + 1 + 2 = 4 units.
std::size_t Utf16Length(std::string_view text) {
    std::size_t units = 0;
    for (std::size_t pos = 0; pos < text.size();) {
        const CodePoint cp = CodePointAt(text, pos);
        pos += cp.bytes;
        units += cp.units;
    }
    return units;
}

// Moves `pos` (a byte offset into text) forward by `units` UTF-16 code units. Fails when the text
// ends first or the step would end inside a surrogate pair, which a UTF-8 text cannot split.
bool AdvanceUnits(std::string_view text, std::size_t& pos, std::size_t units) {
    while (units > 0) {
        if (pos >= text.size()) return false;
        const CodePoint cp = CodePointAt(text, pos);
        // With one unit left and a two-unit code point ahead, stepping would also make the
        // unsigned counter wrap around. On failure pos may already have moved, so callers must not
        // go on using it.
        if (cp.units > units) return false;
        pos += cp.bytes;
        units -= cp.units;
    }
    return true;
}

}  // namespace

// --- building blocks -------------------------------------------------------------------------------

void PlayerPrefX::Initialize() {
    // Sets the byte order offsets that ConvertTo4Bytes and ConvertFrom4Bytes use, and rewinds the
    // shared cursor.
    const bool little = std::endian::native == std::endian::little;
    endianDiff1 = little ? 0 : 3;
    endianDiff2 = little ? 0 : 1;
    idx = 1;  // the first byte after the marker
}

// Packs and stores a numeric array. The converter must write exactly vectorNumber four-byte values
// per element: the buffer is sized for that, and the writes through the cursor are not
// bounds-checked.
template <typename T>
bool PlayerPrefX::SetValue(std::string_view key, std::span<const T> array, ArrayType arrayType,
                           int vectorNumber, FromConverter<T> convert) {
    // One marker byte plus four bytes per component. Two Vector3 elements take 1 + 4 * 3 * 2 = 25
    // bytes, and an empty array takes the marker alone.
    Bytes bytes(1 + 4 * static_cast<std::size_t>(vectorNumber) * array.size());
    bytes[0] = static_cast<std::uint8_t>(arrayType);
    Initialize();
    for (std::size_t i = 0; i < array.size(); ++i) convert(array, bytes, static_cast<int>(i));
    return SaveBytes(key, bytes);
}

// Appends the stored elements to list. A missing key leaves the list as it was without a message,
// while damaged data or another type's marker leaves it so and logs an error.
template <typename T>
void PlayerPrefX::GetValue(std::string_view key, std::vector<T>& list, ArrayType arrayType, int vectorNumber,
                           ToConverter<T> convert) {
    if (!Store().HasKey(key)) return;
    const std::optional<Bytes> decoded = engine::Base64Decode(Store().GetString(key));
    const std::size_t elementSize = 4 * static_cast<std::size_t>(vectorNumber);
    // The data after the marker must divide evenly into elements, so the converters cannot read
    // past the end. For Vector3, 25 bytes pass because 24 is a multiple of 12, while 24 bytes fail
    // because 23 is not. Testing for empty first keeps size() - 1 from wrapping.
    if (!decoded || decoded->empty() || (decoded->size() - 1) % elementSize != 0) {
        LogCorrupt(key);
        return;
    }
    const Bytes& bytes = *decoded;
    // The length alone cannot tell types apart: a Float array and an Int32 array of equal count
    // have the same size. The marker decides.
    if (bytes[0] != static_cast<std::uint8_t>(arrayType)) {
        engine::Log::Error(Concat(key, Concat(Concat(" is not a ", TypeName(arrayType)), " array")));
        return;
    }
    Initialize();
    // Each converter call consumes one element through the cursor, so the loop index serves only
    // as a counter.
    const std::size_t count = (bytes.size() - 1) / elementSize;
    list.reserve(count);
    for (std::size_t i = 0; i < count; ++i) convert(list, bytes);
}

// Converters of the ConvertFrom kind pick their element by i but write wherever the cursor stands,
// so elements must be converted in ascending order.
void PlayerPrefX::ConvertFromInt(std::span<const std::int32_t> array, Bytes& bytes, int i) {
    ConvertInt32ToBytes(array[i], bytes);
}

void PlayerPrefX::ConvertFromFloat(std::span<const float> array, Bytes& bytes, int i) {
    ConvertFloatToBytes(array[i], bytes);
}

void PlayerPrefX::ConvertFromVector2(std::span<const engine::Vector2> array, Bytes& bytes, int i) {
    ConvertFloatToBytes(array[i].x, bytes);
    ConvertFloatToBytes(array[i].y, bytes);
}

void PlayerPrefX::ConvertFromVector3(std::span<const engine::Vector3> array, Bytes& bytes, int i) {
    ConvertFloatToBytes(array[i].x, bytes);
    ConvertFloatToBytes(array[i].y, bytes);
    ConvertFloatToBytes(array[i].z, bytes);
}

// Components are stored as x, y, z, w. ConvertToQuaternion has to read them in this same order, as
// changing one side alone would scramble saved data.
void PlayerPrefX::ConvertFromQuaternion(std::span<const engine::Quaternion> array, Bytes& bytes, int i) {
    ConvertFloatToBytes(array[i].x, bytes);
    ConvertFloatToBytes(array[i].y, bytes);
    ConvertFloatToBytes(array[i].z, bytes);
    ConvertFloatToBytes(array[i].w, bytes);
}

void PlayerPrefX::ConvertFromColor(std::span<const engine::Color> array, Bytes& bytes, int i) {
    ConvertFloatToBytes(array[i].r, bytes);
    ConvertFloatToBytes(array[i].g, bytes);
    ConvertFloatToBytes(array[i].b, bytes);
    ConvertFloatToBytes(array[i].a, bytes);
}

void PlayerPrefX::ConvertToInt(std::vector<std::int32_t>& list, const Bytes& bytes) {
    list.push_back(ConvertBytesToInt32(bytes));
}

void PlayerPrefX::ConvertToFloat(std::vector<float>& list, const Bytes& bytes) {
    list.push_back(ConvertBytesToFloat(bytes));
}

// The components are read into locals first: the order of evaluation of constructor arguments is
// unspecified, and each read advances the cursor.
void PlayerPrefX::ConvertToVector2(std::vector<engine::Vector2>& list, const Bytes& bytes) {
    const float x = ConvertBytesToFloat(bytes);
    const float y = ConvertBytesToFloat(bytes);
    list.emplace_back(x, y);
}

void PlayerPrefX::ConvertToVector3(std::vector<engine::Vector3>& list, const Bytes& bytes) {
    const float x = ConvertBytesToFloat(bytes);
    const float y = ConvertBytesToFloat(bytes);
    const float z = ConvertBytesToFloat(bytes);
    list.emplace_back(x, y, z);
}

void PlayerPrefX::ConvertToQuaternion(std::vector<engine::Quaternion>& list, const Bytes& bytes) {
    const float x = ConvertBytesToFloat(bytes);
    const float y = ConvertBytesToFloat(bytes);
    const float z = ConvertBytesToFloat(bytes);
    const float w = ConvertBytesToFloat(bytes);
    // The constructor takes w first although w is stored last.
    list.emplace_back(w, x, y, z);
}

void PlayerPrefX::ConvertToColor(std::vector<engine::Color>& list, const Bytes& bytes) {
    // The components are filled in by separate statements, which fixes the order of the reads.
    engine::Color color;
    color.r = ConvertBytesToFloat(bytes);
    color.g = ConvertBytesToFloat(bytes);
    color.b = ConvertBytesToFloat(bytes);
    color.a = ConvertBytesToFloat(bytes);
    list.push_back(color);
}

// Copies the value's bytes in machine order into the scratch block, from which ConvertTo4Bytes
// writes them out in stored order.
void PlayerPrefX::ConvertInt32ToBytes(std::int32_t i, Bytes& bytes) {
    std::memcpy(byteBlock.data(), &i, 4);
    ConvertTo4Bytes(bytes);
}

// Copies the bit pattern rather than converting to text, so the float comes back exactly as it
// was.
void PlayerPrefX::ConvertFloatToBytes(float f, Bytes& bytes) {
    std::memcpy(byteBlock.data(), &f, 4);
    ConvertTo4Bytes(bytes);
}

// The block has to be filled from the cursor position before it is copied out. The call also moves
// the cursor on by four.
std::int32_t PlayerPrefX::ConvertBytesToInt32(const Bytes& bytes) {
    ConvertFrom4Bytes(bytes);
    std::int32_t i = 0;
    std::memcpy(&i, byteBlock.data(), 4);
    return i;
}

float PlayerPrefX::ConvertBytesToFloat(const Bytes& bytes) {
    ConvertFrom4Bytes(bytes);
    float f = 0.0f;
    std::memcpy(&f, byteBlock.data(), 4);
    return f;
}

// Stored order is little-endian: a straight copy on a little-endian machine, reversed on a big one.
void PlayerPrefX::ConvertTo4Bytes(Bytes& bytes) {
    // The value 1000 is 0x000003E8 and is stored as E8 03 00 00. On a big-endian machine the
    // offsets are 3 and 1, so the block is read at 3, 2, 1, 0, which yields the same stored bytes.
    bytes[idx] = byteBlock[endianDiff1];
    bytes[idx + 1] = byteBlock[1 + endianDiff2];
    bytes[idx + 2] = byteBlock[2 - endianDiff2];
    bytes[idx + 3] = byteBlock[3 - endianDiff1];
    idx += 4;
}

void PlayerPrefX::ConvertFrom4Bytes(const Bytes& bytes) {
    // The exact mirror of ConvertTo4Bytes: the same index pairs with source and target exchanged.
    // The two must be changed together.
    byteBlock[endianDiff1] = bytes[idx];
    byteBlock[1 + endianDiff2] = bytes[idx + 1];
    byteBlock[2 - endianDiff2] = bytes[idx + 2];
    byteBlock[3 - endianDiff1] = bytes[idx + 3];
    idx += 4;
}

// Base64 turns arbitrary bytes, zeros included, into plain text that a string entry can hold.
bool PlayerPrefX::SaveBytes(std::string_view key, const Bytes& bytes) {
    return Store().SetString(key, engine::Base64Encode(bytes));
}

// --- numeric arrays --------------------------------------------------------------------------------

bool PlayerPrefX::SetIntArray(std::string_view key, std::span<const std::int32_t> intArray) {
    return SetValue(key, intArray, ArrayType::Int32, 1, &ConvertFromInt);
}

// An empty result can mean a missing key, damaged data, another type's marker or a stored empty
// array. Callers that need to tell a missing key apart must use the form with a default.
std::vector<std::int32_t> PlayerPrefX::GetIntArray(std::string_view key) {
    std::vector<std::int32_t> list;
    GetValue(key, list, ArrayType::Int32, 1, &ConvertToInt);
    return list;
}

std::vector<std::int32_t> PlayerPrefX::GetIntArray(std::string_view key, std::int32_t defaultValue,
                                                   std::int32_t defaultSize) {
    // The lambda selects the one-argument overload, since the bare name of an overloaded function
    // could not be deduced as the getter. The other default forms do likewise.
    return GetOrFill(key, defaultValue, defaultSize, [](std::string_view k) { return GetIntArray(k); });
}

bool PlayerPrefX::SetFloatArray(std::string_view key, std::span<const float> floatArray) {
    return SetValue(key, floatArray, ArrayType::Float, 1, &ConvertFromFloat);
}

std::vector<float> PlayerPrefX::GetFloatArray(std::string_view key) {
    std::vector<float> list;
    GetValue(key, list, ArrayType::Float, 1, &ConvertToFloat);
    return list;
}

std::vector<float> PlayerPrefX::GetFloatArray(std::string_view key, float defaultValue,
                                              std::int32_t defaultSize) {
    return GetOrFill(key, defaultValue, defaultSize, [](std::string_view k) { return GetFloatArray(k); });
}

bool PlayerPrefX::SetVector2Array(std::string_view key, std::span<const engine::Vector2> vector2Array) {
    // The component count passed here must agree with the one in GetVector2Array and with the
    // number of values its converters move. The same holds for the other vector types.
    return SetValue(key, vector2Array, ArrayType::Vector2, 2, &ConvertFromVector2);
}

std::vector<engine::Vector2> PlayerPrefX::GetVector2Array(std::string_view key) {
    std::vector<engine::Vector2> list;
    GetValue(key, list, ArrayType::Vector2, 2, &ConvertToVector2);
    return list;
}

std::vector<engine::Vector2> PlayerPrefX::GetVector2Array(std::string_view key, engine::Vector2 defaultValue,
                                                          std::int32_t defaultSize) {
    return GetOrFill(key, defaultValue, defaultSize, [](std::string_view k) { return GetVector2Array(k); });
}

bool PlayerPrefX::SetVector3Array(std::string_view key, std::span<const engine::Vector3> vector3Array) {
    return SetValue(key, vector3Array, ArrayType::Vector3, 3, &ConvertFromVector3);
}

std::vector<engine::Vector3> PlayerPrefX::GetVector3Array(std::string_view key) {
    std::vector<engine::Vector3> list;
    GetValue(key, list, ArrayType::Vector3, 3, &ConvertToVector3);
    return list;
}

std::vector<engine::Vector3> PlayerPrefX::GetVector3Array(std::string_view key, engine::Vector3 defaultValue,
                                                          std::int32_t defaultSize) {
    return GetOrFill(key, defaultValue, defaultSize, [](std::string_view k) { return GetVector3Array(k); });
}

bool PlayerPrefX::SetQuaternionArray(std::string_view key,
                                     std::span<const engine::Quaternion> quaternionArray) {
    return SetValue(key, quaternionArray, ArrayType::Quaternion, 4, &ConvertFromQuaternion);
}

std::vector<engine::Quaternion> PlayerPrefX::GetQuaternionArray(std::string_view key) {
    std::vector<engine::Quaternion> list;
    GetValue(key, list, ArrayType::Quaternion, 4, &ConvertToQuaternion);
    return list;
}

std::vector<engine::Quaternion> PlayerPrefX::GetQuaternionArray(std::string_view key,
                                                                engine::Quaternion defaultValue,
                                                                std::int32_t defaultSize) {
    return GetOrFill(key, defaultValue, defaultSize,
                     [](std::string_view k) { return GetQuaternionArray(k); });
}

bool PlayerPrefX::SetColorArray(std::string_view key, std::span<const engine::Color> colorArray) {
    return SetValue(key, colorArray, ArrayType::Color, 4, &ConvertFromColor);
}

std::vector<engine::Color> PlayerPrefX::GetColorArray(std::string_view key) {
    std::vector<engine::Color> list;
    GetValue(key, list, ArrayType::Color, 4, &ConvertToColor);
    return list;
}

std::vector<engine::Color> PlayerPrefX::GetColorArray(std::string_view key, engine::Color defaultValue,
                                                      std::int32_t defaultSize) {
    return GetOrFill(key, defaultValue, defaultSize, [](std::string_view k) { return GetColorArray(k); });
}

// --- boolean arrays --------------------------------------------------------------------------------

bool PlayerPrefX::SetBoolArray(std::string_view key, const std::vector<bool>& boolArray) {
    // The layout is one marker byte, four bytes of element count, then one bit per element rounded
    // up to whole bytes. Ten elements take 5 + 17 / 8 = 7 bytes.
    Bytes bytes(5 + (boolArray.size() + 7) / 8);
    bytes[0] = static_cast<std::uint8_t>(ArrayType::Bool);
    for (std::size_t i = 0; i < boolArray.size(); ++i) {
        // Bits fill each byte from the lowest up. Element 9 lands in byte 5 + 1 = 6 with mask 1 <<
        // 1 = 2. False elements need no write because the buffer starts zeroed.
        if (boolArray[i]) bytes[5 + i / 8] |= static_cast<std::uint8_t>(1u << (i % 8));
    }
    Initialize();
    // With the cursor just set to 1, the count goes into bytes 1 to 4. It is needed because the
    // padding bits of the last byte would otherwise read as extra elements.
    ConvertInt32ToBytes(static_cast<std::int32_t>(boolArray.size()), bytes);
    return SaveBytes(key, bytes);
}

std::vector<bool> PlayerPrefX::GetBoolArray(std::string_view key) {
    if (!Store().HasKey(key)) return {};
    const std::optional<Bytes> decoded = engine::Base64Decode(Store().GetString(key));
    // Five bytes are the marker and the count, the least that the reads below touch.
    if (!decoded || decoded->size() < 5) {
        LogCorrupt(key);
        return {};
    }
    const Bytes& bytes = *decoded;
    if (bytes[0] != static_cast<std::uint8_t>(ArrayType::Bool)) {
        engine::Log::Error(Concat(key, " is not a boolean array"));
        return {};
    }
    Initialize();
    const std::int32_t count = ConvertBytesToInt32(bytes);
    // A negative count can only come from a damaged block; there is no array of that size to give.
    if (count < 0) {
        LogCorrupt(key);
        return {};
    }
    // Elements past the stored bits read as false.
    std::vector<bool> result(static_cast<std::size_t>(count), false);
    const std::size_t storedBits = (bytes.size() - 5) * 8;
    // Both limits matter: the count stops before the padding bits, and storedBits stops before the
    // end of the block when the count claims more than was stored.
    for (std::size_t i = 0; i < result.size() && i < storedBits; ++i) {
        result[i] = (bytes[5 + i / 8] >> (i % 8)) & 1u;
    }
    return result;
}

std::vector<bool> PlayerPrefX::GetBoolArray(std::string_view key, bool defaultValue,
                                            std::int32_t defaultSize) {
    // Same rule as GetOrFill: the filled array is given only when the key is missing.
    if (Store().HasKey(key)) return GetBoolArray(key);
    return std::vector<bool>(static_cast<std::size_t>(std::max(defaultSize, 0)), defaultValue);
}

// --- text arrays -----------------------------------------------------------------------------------

bool PlayerPrefX::SetStringArray(std::string_view key, std::span<const std::string> stringArray) {
    // The entry has two parts: a Base64 table with the marker and one length byte per element,
    // then "|" and all the texts run together. The lengths are what separates the texts again, so
    // elements may themselves contain "|".
    Bytes bytes(1 + stringArray.size());
    bytes[0] = static_cast<std::uint8_t>(ArrayType::String);
    Initialize();
    std::string joined;
    for (const std::string& element : stringArray) {
        const std::size_t length = Utf16Length(element);
        // A length has to fit in one byte. Returning here, before anything is written, leaves the
        // previously stored array in place.
        if (length >= 256) {
            engine::Log::Error(Concat("Strings cannot be longer than 255 characters when setting ", key));
            return false;
        }
        bytes[idx] = static_cast<std::uint8_t>(length);
        idx += 1;
        joined += element;
    }
    return Store().SetString(key, engine::Base64Encode(bytes) + "|" + joined);
}

std::vector<std::string> PlayerPrefX::GetStringArray(std::string_view key) {
    if (!Store().HasKey(key)) return {};
    const std::string stored = Store().GetString(key);
    // The Base64 alphabet has no "|", so the first one found is the separator even when the texts
    // contain more.
    const std::size_t separator = stored.find('|');
    // The table holds at least the marker, and one byte already encodes to four Base64 characters,
    // so a separator before position 4 cannot follow a complete table.
    if (separator == std::string::npos || separator < 4) {
        LogCorrupt(key);
        return {};
    }
    const std::optional<Bytes> decoded = engine::Base64Decode(std::string_view(stored).substr(0, separator));
    if (!decoded || decoded->empty()) {
        LogCorrupt(key);
        return {};
    }
    const Bytes& table = *decoded;
    if (table[0] != static_cast<std::uint8_t>(ArrayType::String)) {
        engine::Log::Error(Concat(key, " is not a string array"));
        return {};
    }
    Initialize();
    std::vector<std::string> result;
    result.reserve(table.size() - 1);
    std::size_t position = separator + 1;
    for (std::size_t i = 1; i < table.size(); ++i) {
        const std::size_t start = position;
        // Lengths count UTF-16 units while position is a byte offset, so the step has to walk the
        // text. An element that cannot be completed discards the whole result instead of returning
        // a partial one. Text left over after the last element is ignored.
        if (!AdvanceUnits(stored, position, table[idx])) {
            LogCorrupt(key);
            return {};
        }
        idx += 1;
        result.push_back(stored.substr(start, position - start));
    }
    return result;
}

std::vector<std::string> PlayerPrefX::GetStringArray(std::string_view key, std::string_view defaultValue,
                                                     std::int32_t defaultSize) {
    // The default is converted to std::string so that the element type is deduced as the one
    // GetStringArray returns.
    return GetOrFill(key, std::string(defaultValue), defaultSize,
                     [](std::string_view k) { return GetStringArray(k); });
}

// --- single values ---------------------------------------------------------------------------------

bool PlayerPrefX::SetVector2(std::string_view key, engine::Vector2 vector) {
    // Single structures are stored as Float arrays, not under their own array type.
    // GetVector2Array would therefore reject this entry by its marker, while GetFloatArray can
    // read it.
    const float floats[] = {vector.x, vector.y};
    return SetFloatArray(key, floats);
}

engine::Vector2 PlayerPrefX::GetVector2(std::string_view key) {
    const std::vector<float> floats = GetFloatArray(key);
    // Missing or unreadable data arrives as an empty list and gives the zero vector. Extra floats
    // are ignored.
    if (floats.size() < 2) return engine::Vector2(0.0f);
    return {floats[0], floats[1]};
}

engine::Vector2 PlayerPrefX::GetVector2(std::string_view key, engine::Vector2 defaultValue) {
    // The default covers only a missing key. An entry that exists but cannot be read gives the
    // zero vector, as in the one-argument form. The other structures follow this pattern with
    // their own fallback values.
    return Store().HasKey(key) ? GetVector2(key) : defaultValue;
}

bool PlayerPrefX::SetVector3(std::string_view key, engine::Vector3 vector) {
    const float floats[] = {vector.x, vector.y, vector.z};
    return SetFloatArray(key, floats);
}

engine::Vector3 PlayerPrefX::GetVector3(std::string_view key) {
    const std::vector<float> floats = GetFloatArray(key);
    if (floats.size() < 3) return engine::Vector3(0.0f);
    return {floats[0], floats[1], floats[2]};
}

engine::Vector3 PlayerPrefX::GetVector3(std::string_view key, engine::Vector3 defaultValue) {
    return Store().HasKey(key) ? GetVector3(key) : defaultValue;
}

bool PlayerPrefX::SetQuaternion(std::string_view key, engine::Quaternion vector) {
    const float floats[] = {vector.x, vector.y, vector.z, vector.w};
    return SetFloatArray(key, floats);
}

engine::Quaternion PlayerPrefX::GetQuaternion(std::string_view key) {
    const std::vector<float> floats = GetFloatArray(key);
    if (floats.size() < 4) return engine::kQuaternionIdentity;
    // SetQuaternion stores x, y, z, w, so index 3 is w, which the constructor takes first.
    return engine::Quaternion(floats[3], floats[0], floats[1], floats[2]);
}

engine::Quaternion PlayerPrefX::GetQuaternion(std::string_view key, engine::Quaternion defaultValue) {
    return Store().HasKey(key) ? GetQuaternion(key) : defaultValue;
}

bool PlayerPrefX::SetColor(std::string_view key, engine::Color color) {
    const float floats[] = {color.r, color.g, color.b, color.a};
    return SetFloatArray(key, floats);
}

engine::Color PlayerPrefX::GetColor(std::string_view key) {
    const std::vector<float> floats = GetFloatArray(key);
    // The fallback has alpha 0 as well, so an unreadable colour is fully transparent black.
    if (floats.size() < 4) return engine::Color{0.0f, 0.0f, 0.0f, 0.0f};
    return engine::Color{floats[0], floats[1], floats[2], floats[3]};
}

engine::Color PlayerPrefX::GetColor(std::string_view key, engine::Color defaultValue) {
    return Store().HasKey(key) ? GetColor(key) : defaultValue;
}

// --- 64-bit integers and booleans ------------------------------------------------------------------

void PlayerPrefX::SplitLong(std::int64_t input, std::int32_t& lowBits, std::int32_t& highBits) {
    // Going through unsigned types makes the shift fill with zeros and keeps the bits unchanged.
    // The value 4294967301 is 2^32 + 5 and splits into low 5 and high 1, while -1 gives -1 in both
    // halves.
    const auto bits = static_cast<std::uint64_t>(input);
    lowBits = static_cast<std::int32_t>(static_cast<std::uint32_t>(bits & 0xFFFFFFFFu));
    highBits = static_cast<std::int32_t>(static_cast<std::uint32_t>(bits >> 32));
}

bool PlayerPrefX::SetLong(std::string_view key, std::int64_t value) {
    std::int32_t lowBits = 0;
    std::int32_t highBits = 0;
    SplitLong(value, lowBits, highBits);
    // Both halves are written even if the first is refused, and the result is true only when both
    // were stored.
    const bool lowStored = Store().SetInt(Concat(key, "_lowBits"), lowBits);
    const bool highStored = Store().SetInt(Concat(key, "_highBits"), highBits);
    return lowStored && highStored;
}

std::int64_t PlayerPrefX::GetLong(std::string_view key) {
    return GetLong(key, 0);
}

// The default is split in the same way as a stored value, and a half without an entry takes its
// half of the default.
std::int64_t PlayerPrefX::GetLong(std::string_view key, std::int64_t defaultValue) {
    std::int32_t lowDefault = 0;
    std::int32_t highDefault = 0;
    SplitLong(defaultValue, lowDefault, highDefault);
    // The cast to unsigned has to come before widening. A low half of -1 would otherwise be
    // sign-extended and set every bit of the high half when the two are combined.
    const auto lowBits = static_cast<std::uint32_t>(Store().GetInt(Concat(key, "_lowBits"), lowDefault));
    const auto highBits = static_cast<std::uint32_t>(Store().GetInt(Concat(key, "_highBits"), highDefault));
    return static_cast<std::int64_t>((static_cast<std::uint64_t>(highBits) << 32) | lowBits);
}

bool PlayerPrefX::SetBool(std::string_view name, bool value) {
    return Store().SetInt(name, value ? 1 : 0);
}

bool PlayerPrefX::GetBool(std::string_view name) {
    // Any stored number other than 1 reads as false.
    return Store().GetInt(name) == 1;
}

bool PlayerPrefX::GetBool(std::string_view name, bool defaultValue) {
    return Store().GetInt(name, defaultValue ? 1 : 0) == 1;
}

// --- diagnostics -----------------------------------------------------------------------------------

void PlayerPrefX::ShowArrayType(std::string_view key) {
    const std::optional<Bytes> decoded = engine::Base64Decode(Store().GetString(key));
    if (!decoded) {
        LogCorrupt(key);
        return;
    }
    if (decoded->empty()) return;
    const std::uint8_t marker = (*decoded)[0];
    // The marker is compared before the cast. One above Color's is logged as a number, since
    // TypeName has no name for it.
    const std::string name = marker <= static_cast<std::uint8_t>(ArrayType::Color)
                                 ? std::string(TypeName(static_cast<ArrayType>(marker)))
                                 : std::to_string(marker);
    engine::Log::Info(Concat(key, Concat(Concat(" is a ", name), " array")));
}

}  // namespace game
