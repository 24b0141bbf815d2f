// Small key-value store for settings and light progress (int, float and string values), kept in one
// JSON object in the data folder.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace zg::engine {

// The file holds one JSON object: ints as JSON integers, floats as numbers with a fraction, strings
// as strings, keys in the order they were first written. Every Set/Delete that changes the content
// hands the new text to the background writer at once (WriteFileInBackground in files.h: atomic
// replacement off the main thread, a newer text replacing a waiting older one, loads seeing the
// waiting text first); setting a value it already has writes nothing.
//
// If nothing was loaded yet, the first call loads DataFolder::File("prefs.json"). A missing file is
// an empty store. A file that cannot be parsed (or is not an object, or cannot be read) is logged
// as an error and moved aside to "<file>.corrupt" (".corrupt.1", ".corrupt.2"... if that name is
// taken), and the store starts empty. If it cannot even be moved aside, the store still works in
// memory but never writes, so the old file is not lost. Values of other JSON types are skipped with
// a warning naming the key, as are integers outside the int range; the file is then kept aside the
// same way before anything is written over it, and the values that could be read are written in
// its place.
//
// Reading a key as another type returns the default, except that an int reads fine as a float.
// Setting a key to another type than the one read from the file (a "1" where the game keeps an
// int) keeps the file aside the same way, with an error naming the key, before it is written
// over; a key set in this run may change type freely.
// Non-finite floats cannot be stored in JSON: SetFloat refuses them with a warning.
// All functions are thread-safe.
class PlayerPrefs {
 public:
  static void Load(const std::filesystem::path& file);  // replaces what is in memory
  static void LoadDefault();                            // Load(DataFolder::File("prefs.json"))

  static int GetInt(std::string_view key, int defaultValue = 0);
  static void SetInt(std::string_view key, int value);
  static float GetFloat(std::string_view key, float defaultValue = 0.0f);
  static void SetFloat(std::string_view key, float value);
  static std::string GetString(std::string_view key, std::string_view defaultValue = "");
  static void SetString(std::string_view key, std::string_view value);

  static bool HasKey(std::string_view key);
  static void DeleteKey(std::string_view key);
  static void DeleteAll();

  // Hands the current content to the writer now. Normally not needed: changes are written as they
  // happen.
  static void Save();
  static std::filesystem::path FilePath();
};

}  // namespace zg::engine
