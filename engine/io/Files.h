// Files: where resources and writable files live, and whole-file reading and writing.
// Relative names are looked up in what ships with the game first: the search paths below the
// resource root (relative ones, in order), then the resource root itself; only then the search
// paths outside it (the writable and cache folders, in order), so nothing written or downloaded
// can stand in for a shipped file. Results are cached until purgeCachedEntries() or a change of
// paths. The resource root and the writable path are made absolute when set, so a found path
// stays the same path when it is looked up again. Absolute paths are used as they are. Relative
// paths given to the write and directory functions are taken below the writable path. Writes go
// to a temporary file of their own (created exclusively beside the target), are flushed to disk
// and renamed over the target, and the folder is synced (atomic on one file system, and the new
// name survives a power cut). A missing file is an answer, not an error: reads return false (or an
// empty result) without logging.
// Also XML property lists (Apple's PLIST 1.0) to and from ValueDict / ValueList: booleans,
// integers, reals, strings, arrays and dictionaries stay distinct; dates and data are read as
// strings; a null value is written as an empty string. Malformed input (not XML, wrong root,
// unknown elements, bad value text, nesting deeper than kMaxPlistDepth, more than kMaxPlistBytes)
// yields an empty result and one log line.
// Main thread only.
#pragma once

#include "engine/base/Context.h"
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/base/Value.h"

namespace eng {

class Files {
 public:
  Files() = default;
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

  // Creates an empty file of its own beside `target` ("<target>.tmp" and six characters), opened
  // exclusively; returns its descriptor and sets `temporary`, or -1 with errno set.
  static int createTemporaryFor(const std::string& target, std::string& temporary);
  // Syncs the folder that holds `path`, so that a rename into it reaches the disk.
  static bool syncFolderOf(const std::string& path);
  // Removes the temporary files that interrupted writes left in `folder` and below (names ending
  // in ".tmp" and up to eight letters or digits); returns how many. Only safe while no other
  // process writes there.
  static int removeStaleTemporaries(const std::string& folder);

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
  std::string readPath(const std::string& path) const;   // where a read looks
  std::string writePath(const std::string& path) const;  // where a write goes
  bool readPlistText(const std::string& path, std::string& xml) const;  // refuses huge files

  std::string m_resourceRoot;
  std::vector<std::string> m_searchPaths;
  std::string m_writablePath;
  mutable std::unordered_map<std::string, std::string> m_cache;
};

}  // namespace eng
