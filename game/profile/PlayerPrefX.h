#pragma once
// Keeps values the stored settings cannot hold directly (arrays, vectors, rotations, colours, 64-bit
// integers, single booleans) by packing each into one text entry, or into integer entries, under the
// caller's key. Arrays are a one-byte ArrayType marker followed by their elements, every component
// four bytes little-endian on every machine, stored as standard Base64 text.
//
// Text that is not valid Base64 (written by another program, or damaged) reads like any other
// unusable value: "Corrupt preference file for <key>" is logged and the array is empty. A failed read
// never changes the store.
//
// All conversions share one static cursor and scratch block, so the class is not re-entrant: frame
// thread only, and two encodings never interleave.

#include "engine/math/MathTypes.h"

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace game {

class PlayerPrefX {
public:
    // The first byte of every packed block; the values are part of the stored format.
    enum class ArrayType : std::uint8_t {
        Float = 0,
        Int32 = 1,
        Bool = 2,
        String = 3,
        Vector2 = 4,
        Vector3 = 5,
        Quaternion = 6,
        Color = 7,
    };

    // Setters return false when the store refuses the value or a check of the setter fails.
    // The default forms of the getters give defaultSize copies of defaultValue only for a missing key;
    // a key that exists reads as the one-argument form, even when that is empty. A negative
    // defaultSize gives an empty array.
    static bool SetIntArray(std::string_view key, std::span<const std::int32_t> intArray);
    static std::vector<std::int32_t> GetIntArray(std::string_view key);
    static std::vector<std::int32_t> GetIntArray(std::string_view key, std::int32_t defaultValue,
                                                 std::int32_t defaultSize);

    static bool SetFloatArray(std::string_view key, std::span<const float> floatArray);
    static std::vector<float> GetFloatArray(std::string_view key);
    static std::vector<float> GetFloatArray(std::string_view key, float defaultValue,
                                            std::int32_t defaultSize);

    static bool SetVector2Array(std::string_view key, std::span<const engine::Vector2> vector2Array);
    static std::vector<engine::Vector2> GetVector2Array(std::string_view key);
    static std::vector<engine::Vector2> GetVector2Array(std::string_view key, engine::Vector2 defaultValue,
                                                        std::int32_t defaultSize);

    static bool SetVector3Array(std::string_view key, std::span<const engine::Vector3> vector3Array);
    static std::vector<engine::Vector3> GetVector3Array(std::string_view key);
    static std::vector<engine::Vector3> GetVector3Array(std::string_view key, engine::Vector3 defaultValue,
                                                        std::int32_t defaultSize);

    static bool SetQuaternionArray(std::string_view key, std::span<const engine::Quaternion> quaternionArray);
    static std::vector<engine::Quaternion> GetQuaternionArray(std::string_view key);
    static std::vector<engine::Quaternion> GetQuaternionArray(std::string_view key,
                                                              engine::Quaternion defaultValue,
                                                              std::int32_t defaultSize);

    static bool SetColorArray(std::string_view key, std::span<const engine::Color> colorArray);
    static std::vector<engine::Color> GetColorArray(std::string_view key);
    static std::vector<engine::Color> GetColorArray(std::string_view key, engine::Color defaultValue,
                                                    std::int32_t defaultSize);

    static bool SetBoolArray(std::string_view key, const std::vector<bool>& boolArray);
    static std::vector<bool> GetBoolArray(std::string_view key);
    static std::vector<bool> GetBoolArray(std::string_view key, bool defaultValue, std::int32_t defaultSize);

    // Lengths are counted in UTF-16 code units, 0 to 255 per element. A std::string is never absent,
    // so the null-entry refusal of the format cannot arise here.
    static bool SetStringArray(std::string_view key, std::span<const std::string> stringArray);
    static std::vector<std::string> GetStringArray(std::string_view key);
    static std::vector<std::string> GetStringArray(std::string_view key, std::string_view defaultValue,
                                                   std::int32_t defaultSize);

    // Single vectors, rotations and colours are Float arrays (marker 0) of 2, 3, 4 and 4 floats.
    static bool SetVector2(std::string_view key, engine::Vector2 vector);
    static engine::Vector2 GetVector2(std::string_view key);
    static engine::Vector2 GetVector2(std::string_view key, engine::Vector2 defaultValue);
    static bool SetVector3(std::string_view key, engine::Vector3 vector);
    static engine::Vector3 GetVector3(std::string_view key);
    static engine::Vector3 GetVector3(std::string_view key, engine::Vector3 defaultValue);
    static bool SetQuaternion(std::string_view key, engine::Quaternion vector);
    static engine::Quaternion GetQuaternion(std::string_view key);
    static engine::Quaternion GetQuaternion(std::string_view key, engine::Quaternion defaultValue);
    static bool SetColor(std::string_view key, engine::Color color);
    static engine::Color GetColor(std::string_view key);
    static engine::Color GetColor(std::string_view key, engine::Color defaultValue);

    // Two integer entries, key + "_lowBits" (bits 0 to 31) and key + "_highBits" (bits 32 to 63).
    static bool SetLong(std::string_view key, std::int64_t value);
    static std::int64_t GetLong(std::string_view key);
    static std::int64_t GetLong(std::string_view key, std::int64_t defaultValue);
    static void SplitLong(std::int64_t input, std::int32_t& lowBits, std::int32_t& highBits);

    // One integer entry, 1 or 0; anything but 1 reads as false.
    static bool SetBool(std::string_view name, bool value);
    static bool GetBool(std::string_view name);
    static bool GetBool(std::string_view name, bool defaultValue);

    // Logs which kind of array the key holds; a diagnostic only.
    static void ShowArrayType(std::string_view key);

private:
    using Bytes = std::vector<std::uint8_t>;
    template <typename T>
    using FromConverter = void (*)(std::span<const T>, Bytes&, int);
    template <typename T>
    using ToConverter = void (*)(std::vector<T>&, const Bytes&);

    static void Initialize();
    template <typename T>
    static bool SetValue(std::string_view key, std::span<const T> array, ArrayType arrayType,
                         int vectorNumber, FromConverter<T> convert);
    template <typename T>
    static void GetValue(std::string_view key, std::vector<T>& list, ArrayType arrayType, int vectorNumber,
                         ToConverter<T> convert);

    static void ConvertFromInt(std::span<const std::int32_t> array, Bytes& bytes, int i);
    static void ConvertFromFloat(std::span<const float> array, Bytes& bytes, int i);
    static void ConvertFromVector2(std::span<const engine::Vector2> array, Bytes& bytes, int i);
    static void ConvertFromVector3(std::span<const engine::Vector3> array, Bytes& bytes, int i);
    static void ConvertFromQuaternion(std::span<const engine::Quaternion> array, Bytes& bytes, int i);
    static void ConvertFromColor(std::span<const engine::Color> array, Bytes& bytes, int i);
    static void ConvertToInt(std::vector<std::int32_t>& list, const Bytes& bytes);
    static void ConvertToFloat(std::vector<float>& list, const Bytes& bytes);
    static void ConvertToVector2(std::vector<engine::Vector2>& list, const Bytes& bytes);
    static void ConvertToVector3(std::vector<engine::Vector3>& list, const Bytes& bytes);
    static void ConvertToQuaternion(std::vector<engine::Quaternion>& list, const Bytes& bytes);
    static void ConvertToColor(std::vector<engine::Color>& list, const Bytes& bytes);

    static void ConvertInt32ToBytes(std::int32_t i, Bytes& bytes);
    static void ConvertFloatToBytes(float f, Bytes& bytes);
    static std::int32_t ConvertBytesToInt32(const Bytes& bytes);
    static float ConvertBytesToFloat(const Bytes& bytes);
    static void ConvertTo4Bytes(Bytes& bytes);
    static void ConvertFrom4Bytes(const Bytes& bytes);
    static bool SaveBytes(std::string_view key, const Bytes& bytes);

    static inline std::int32_t endianDiff1 = 0;  // 0 on a little-endian machine, 3 on a big-endian one
    static inline std::int32_t endianDiff2 = 0;  // 0 on a little-endian machine, 1 on a big-endian one
    static inline std::int32_t idx = 0;          // next byte of the packed block to write or read
    static inline std::array<std::uint8_t, 4> byteBlock{};  // one number in the machine's byte order
};

}  // namespace game
