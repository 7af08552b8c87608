// SettingsStore: the key-value settings store (bool, int, string), kept as an XML property list
// "Settings.plist" in the writable path. Loaded on first use; each change is written at once
// (temporary file, then rename). Main thread only.
#pragma once

#include "engine/base/Context.h"
#include <string>

#include "engine/base/Value.h"

namespace eng {

class SettingsStore {
 public:
  SettingsStore() = default;
  bool boolFor(const std::string& key, bool defaultValue = false);
  void setBool(const std::string& key, bool value);
  int intFor(const std::string& key, int defaultValue = 0);
  void setInt(const std::string& key, int value);
  std::string stringFor(const std::string& key, const std::string& defaultValue = "");
  void setString(const std::string& key, const std::string& value);
  void remove(const std::string& key);
  bool flush();  // writes the file now; false (logged) on failure

  std::string filePath() const;  // where the store lives
  void reload();                 // forgets the values in memory; the file is read on next use

 private:
  void load();
  void set(const std::string& key, Value value);

  ValueDict m_values;
  bool m_loaded = false;
};

}  // namespace eng
