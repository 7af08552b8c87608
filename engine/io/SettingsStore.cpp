/*
 * Serves typed settings from one in-memory dictionary that the first access fills from disk. The
 * setters share set(), and both set() and remove() rewrite the whole file through flush(), but
 * only when the dictionary really changed.
 */
#include "engine/io/SettingsStore.h"

#include "engine/base/Log.h"
#include "engine/io/Files.h"

namespace eng {

namespace {
constexpr const char* kFileName = "Settings.plist";
}

std::string SettingsStore::filePath() const { return context().files().writablePath() + kFileName; }

void SettingsStore::load() {
  if (m_loaded) return;
  m_values = context().files().readPlist(filePath());
  // Set whatever readPlist() returned, so the file is not read again until reload().
  m_loaded = true;
}

void SettingsStore::reload() {
  // A change whose flush() failed exists only in memory and is lost here.
  m_values.clear();
  m_loaded = false;
}

bool SettingsStore::boolFor(const std::string& key, bool defaultValue) {
  load();
  const auto it = m_values.find(key);
  return it == m_values.end() ? defaultValue : it->second.asBool();
}

int SettingsStore::intFor(const std::string& key, int defaultValue) {
  load();
  const auto it = m_values.find(key);
  return it == m_values.end() ? defaultValue : it->second.asInt();
}

std::string SettingsStore::stringFor(const std::string& key, const std::string& defaultValue) {
  load();
  const auto it = m_values.find(key);
  return it == m_values.end() ? defaultValue : it->second.asString();
}

void SettingsStore::setBool(const std::string& key, bool value) { set(key, Value(value)); }
void SettingsStore::setInt(const std::string& key, int value) { set(key, Value(value)); }
void SettingsStore::setString(const std::string& key, const std::string& value) {
  set(key, Value(value));
}

void SettingsStore::remove(const std::string& key) {
  load();
  if (m_values.erase(key) != 0) flush();
}

void SettingsStore::set(const std::string& key, Value value) {
  load();
  const auto it = m_values.find(key);
  // Storing an equal value again costs no write. A key not yet stored is written even when its
  // value matches a getter's default, as with setInt(key, 0).
  if (it != m_values.end() && it->second == value) return;
  m_values[key] = std::move(value);
  flush();
}

bool SettingsStore::flush() {
  // Without this, a flush() straight after reload() would write an empty dictionary over the saved
  // settings.
  load();
  if (context().files().writePlist(m_values, filePath())) return true;
  log("SettingsStore: cannot save %s", filePath().c_str());
  return false;
}

}  // namespace eng
