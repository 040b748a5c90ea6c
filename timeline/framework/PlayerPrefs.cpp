/*
 * Static access to the single PlayerPrefs instance, where each call picks the store of its value
 * type. InitKey has to run first: Set skips a missing key and operator[] throws on one. Stores do
 * not share keys, so "level" can hold an int and a float at once.
 */
#include "timeline/framework/PlayerPrefs.h"

namespace Ovo {

// The 0 only fills a new entry; Set then overwrites it, along with any duplicates of the key.
void PlayerPrefs::SetInt(const std::string& key, std::int32_t value)
{
    auto& store = instance().Int;
    store.InitKey(key, 0);
    store.Set(key, value);
}

void PlayerPrefs::SetFloat(const std::string& key, float value)
{
    auto& store = instance().Float;
    store.InitKey(key, 0.0f);
    store.Set(key, value);
}

void PlayerPrefs::SetBool(const std::string& key, bool value)
{
    auto& store = instance().Bool;
    store.InitKey(key, false);
    store.Set(key, value);
}

void PlayerPrefs::SetString(const std::string& key, const std::string& value)
{
    auto& store = instance().String;
    store.InitKey(key, std::string());
    store.Set(key, value);
}

// Reading can add an entry: with "level" missing, GetInt("level", 1) stores 1, and a later
// GetInt("level", 5) still returns 1.
std::int32_t PlayerPrefs::GetInt(const std::string& key, std::int32_t defaultValue)
{
    auto& store = instance().Int;
    store.InitKey(key, defaultValue);
    return store[key];
}

float PlayerPrefs::GetFloat(const std::string& key, float defaultValue)
{
    auto& store = instance().Float;
    store.InitKey(key, defaultValue);
    return store[key];
}

bool PlayerPrefs::GetBool(const std::string& key, bool defaultValue)
{
    auto& store = instance().Bool;
    store.InitKey(key, defaultValue);
    return store[key];
}

std::string PlayerPrefs::GetString(const std::string& key, const std::string& defaultValue)
{
    auto& store = instance().String;
    store.InitKey(key, defaultValue);
    return store[key];
}

bool PlayerPrefs::HasKey(const std::string& key)
{
    const PlayerPrefs& prefs = instance();
    return prefs.Int.HasKey(key) || prefs.Float.HasKey(key) || prefs.String.HasKey(key) || prefs.Bool.HasKey(key) || prefs.Vector2.HasKey(key)
        || prefs.Vector3.HasKey(key) || prefs.Sprite.HasKey(key) || prefs.Color.HasKey(key);
}

// Removes one entry per store, the last one. If a key stands twice in a store, the first stays and
// reads still find it.
void PlayerPrefs::DeleteKey(const std::string& key)
{
    PlayerPrefs& prefs = instance();
    prefs.Int.Delete(key);
    prefs.Float.Delete(key);
    prefs.String.Delete(key);
    prefs.Bool.Delete(key);
    prefs.Vector2.Delete(key);
    prefs.Vector3.Delete(key);
    prefs.Sprite.Delete(key);
    prefs.Color.Delete(key);
    prefs.Color32.Delete(key);
}

// After this, the next Get of a key stores its own default again.
void PlayerPrefs::DeleteAll()
{
    PlayerPrefs& prefs = instance();
    prefs.Int.Clear();
    prefs.Bool.Clear();
    prefs.Float.Clear();
    prefs.String.Clear();
    prefs.Vector2.Clear();
    prefs.Vector3.Clear();
    prefs.Sprite.Clear();
    prefs.Color.Clear();
    prefs.Color32.Clear();
}

} // namespace Ovo
