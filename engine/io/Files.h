// Files: where resources and writable files live, and whole-file reading and writing.
// Relative names are looked up through the search paths (in order, each relative to the resource
// root unless absolute), then the resource root itself; results are cached until
// purgeCachedEntries() or a change of paths. Absolute paths are used as they are. Relative paths
// given to the write and directory functions are taken below the writable path. Writes go to a
// temporary file first and are renamed over the target (atomic on one file system). A missing
// file is an answer, not an error: reads return false (or an empty result) without logging.
// Also XML property lists (Apple's PLIST 1.0) to and from ValueDict / ValueList: booleans,
// integers, reals, strings, arrays and dictionaries stay distinct; dates and data are read as
// strings; a null value is written as an empty string. Malformed input (not XML, wrong root,
// unknown elements, bad value text, nesting deeper than kMaxPlistDepth, more than kMaxPlistBytes)
// yields an empty result and one log line.
// Main thread only.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/base/Value.h"

namespace eng {

class Files {
 public:
  static Files& instance();
  static constexpr int kMaxPlistDepth = 64;
  static constexpr size_t kMaxPlistBytes = 32u << 20;

  void setResourceRoot(const std::string& path);
  const std::string& resourceRoot() const { return m_resourceRoot; }
  void addSearchPath(const std::string& path, bool front = false);  // duplicates are ignored
  void setSearchPaths(const std::vector<std::string>& paths);
  const std::vector<std::string>& searchPaths() const { return m_searchPaths; }
  void setWritablePath(const std::string& path);    // a '/' is appended when missing
  const std::string& writablePath() const { return m_writablePath; }

  std::string fullPathFor(const std::string& name) const;  // "" when nowhere to be found
  void purgeCachedEntries();

  bool exists(const std::string& path) const;   // a name or a path, file or directory
  bool isDirectory(const std::string& path) const;
  bool createDirectory(const std::string& path) const;  // with its parents; true if it exists
  bool removeFile(const std::string& path) const;

  bool readBytes(const std::string& path, std::vector<uint8_t>& out) const;
  bool readText(const std::string& path, std::string& out) const;
  bool writeBytes(const std::string& path, const void* data, size_t size) const;
  bool writeText(const std::string& path, std::string_view text) const;

  // Property lists with a dictionary root.
  ValueDict readPlist(const std::string& path) const;
  bool writePlist(const ValueDict& dict, const std::string& path) const;
  static ValueDict plistFromString(std::string_view xml);
  static std::string plistToString(const ValueDict& dict);
  // Property lists with an array root.
  ValueList readPlistArray(const std::string& path) const;
  bool writePlistArray(const ValueList& list, const std::string& path) const;
  static ValueList plistArrayFromString(std::string_view xml);
  static std::string plistArrayToString(const ValueList& list);

 private:
  Files() = default;
  std::string readPath(const std::string& path) const;   // where a read looks
  std::string writePath(const std::string& path) const;  // where a write goes
  bool readPlistText(const std::string& path, std::string& xml) const;  // refuses huge files

  std::string m_resourceRoot;
  std::vector<std::string> m_searchPaths;
  std::string m_writablePath;
  mutable std::unordered_map<std::string, std::string> m_cache;
};

}  // namespace eng
