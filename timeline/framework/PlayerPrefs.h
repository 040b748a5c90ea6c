#pragma once
// A typed key-value store kept in the record file (PlayerPrefs).qv: one store per value type,
// each a KeyValuePair. Changes live in memory and reach the file with the next quit or pause
// save, like every record of the file store.
//
//     Ovo::PlayerPrefs::SetInt("level", 3);
//     int level = Ovo::PlayerPrefs::GetInt("level", 1);   // a missing key is stored with the default
//     Ovo::PlayerPrefs::Vector2().InitKey("offset", {});  // the stores without Get/Set: through instance()
//
// Quirks the callers may rely on: HasKey asks Int, Float, String, Bool, Vector2, Vector3, Sprite
// and Color, not Quaternion or Color32; DeleteKey and DeleteAll leave Quaternion alone.

#include "platform/core/Math.h"
#include "timeline/framework/KeyValuePair.h"
#include "timeline/framework/Serializable.h"
#include "timeline/framework/ValueTypes.h"

#include <cstdint>
#include <string>

namespace Ovo {

namespace PrefsType {
struct IntPrefs : KeyValuePair<std::int32_t> {};
struct StringPrefs : KeyValuePair<std::string> {};
struct FloatPrefs : KeyValuePair<float> {};
struct BoolPrefs : KeyValuePair<bool> {};
struct QuaternionPrefs : KeyValuePair<Quaternion> {};
struct Vector2Prefs : KeyValuePair<Velto::Platform::Vec2> {};
struct Vector3Prefs : KeyValuePair<Velto::Platform::Vec3> {};
struct SpritePrefs : KeyValuePair<SpriteReference> {};
struct ColorPrefs : KeyValuePair<Velto::Platform::Color> {};
struct Color32Prefs : KeyValuePair<Color32> {};
} // namespace PrefsType

class PlayerPrefs : public Serializable<PlayerPrefs> {
public:
    PrefsType::IntPrefs Int;
    PrefsType::StringPrefs String;
    PrefsType::FloatPrefs Float;
    PrefsType::BoolPrefs Bool;
    PrefsType::QuaternionPrefs Quaternion;
    PrefsType::Vector2Prefs Vector2;
    PrefsType::Vector3Prefs Vector3;
    PrefsType::SpritePrefs Sprite;
    PrefsType::ColorPrefs Color;
    PrefsType::Color32Prefs Color32;
    OVO_FIELDS(Int, String, Float, Bool, Quaternion, Vector2, Vector3, Sprite, Color, Color32)

    static void SetInt(const std::string& key, std::int32_t value);
    static void SetFloat(const std::string& key, float value);
    static void SetBool(const std::string& key, bool value);
    static void SetString(const std::string& key, const std::string& value);
    static std::int32_t GetInt(const std::string& key, std::int32_t defaultValue = 0);
    static float GetFloat(const std::string& key, float defaultValue = 0);
    static bool GetBool(const std::string& key, bool defaultValue = false);
    static std::string GetString(const std::string& key, const std::string& defaultValue = "");

    static bool HasKey(const std::string& key);
    static void DeleteKey(const std::string& key);
    static void DeleteAll();
};

} // namespace Ovo
