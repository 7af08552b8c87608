/*
 * Resolves names to paths and reads and writes whole files. Reads go through readPath() and
 * fullPathFor(), which walks the search paths and remembers hits in m_cache; writes go through
 * writePath() and ignore the search paths. File contents are written by writeBytes() alone, and
 * the property list functions add PlistCodec on top of the text functions. Changing the resource
 * root or the search paths empties the cache, because a name may then resolve differently. File
 * system calls take a std::error_code so that their failures come back as values, not exceptions.
 */
#include "engine/io/Files.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <regex>
#include <system_error>

#include "engine/base/Log.h"
#include "engine/io/PlistCodec.h"

namespace eng {

namespace fs = std::filesystem;

namespace {
bool isAbsolute(const std::string& path) { return !path.empty() && path.front() == '/'; }

std::string withSlash(std::string path) {
  if (!path.empty() && path.back() != '/') path += '/';
  return path;
}

bool isRegularFile(const std::string& path) {
  std::error_code error;
  return fs::is_regular_file(path, error);
}

// An absolute folder path ending in '/' ("" stays "").
std::string absoluteFolder(const std::string& path) {
  if (path.empty()) return path;
  std::error_code error;
  const fs::path absolute = fs::absolute(path, error);
  // Normalizing works on the text alone: "/game/data/../res" becomes "/game/res/". If no absolute
  // form can be had, the path is kept as given.
  return withSlash(error ? path : absolute.lexically_normal().string());
}

bool writeAll(int fd, const uint8_t* data, size_t size) {
  while (size > 0) {
    const ssize_t written = ::write(fd, data, size);
    // A signal can interrupt the call before anything is written; that calls for a retry, not a
    // failure.
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return false;
    // write() may take fewer bytes than asked: if 60 of 100 are taken, the next round offers the
    // last 40.
    data += written;
    size -= size_t(written);
  }
  return true;
}
}  // namespace

void Files::setResourceRoot(const std::string& path) {
  m_resourceRoot = absoluteFolder(path);
  purgeCachedEntries();
}

void Files::addSearchPath(const std::string& path, bool front) {
  // The slash goes on before comparing, so "dlc" and "dlc/" count as one entry, and fullPathFor()
  // can simply join the parts.
  const std::string entry = withSlash(path);
  for (const std::string& existing : m_searchPaths)
    if (existing == entry) return;
  m_searchPaths.insert(front ? m_searchPaths.begin() : m_searchPaths.end(), entry);
  purgeCachedEntries();
}

void Files::setSearchPaths(const std::vector<std::string>& paths) {
  m_searchPaths.clear();
  for (const std::string& path : paths) addSearchPath(path);
  // Matters for an empty list, where no addSearchPath() call runs to empty the cache.
  purgeCachedEntries();
}

void Files::setWritablePath(const std::string& path) { m_writablePath = absoluteFolder(path); }

std::string Files::fullPathFor(const std::string& name) const {
  if (name.empty()) return "";
  if (isAbsolute(name)) return isRegularFile(name) || isDirectory(name) ? name : "";
  // Only hits are stored, so a name that was missing is searched for again and is found once its
  // file appears.
  if (const auto it = m_cache.find(name); it != m_cache.end()) return it->second;
  std::error_code error;
  auto found = [&](const std::string& candidate) {
    if (!fs::exists(candidate, error)) return false;
    m_cache.emplace(name, candidate);
    return true;
  };
  // With root "/game/" and search paths "hd/" and "/cache/", "a.png" is tried as /game/hd/a.png,
  // /game/a.png and then /cache/a.png.
  for (const std::string& path : m_searchPaths)
    if (!isAbsolute(path) && found(m_resourceRoot + path + name)) return m_resourceRoot + path + name;
  if (found(m_resourceRoot + name)) return m_resourceRoot + name;
  for (const std::string& path : m_searchPaths)
    if (isAbsolute(path) && found(path + name)) return path + name;
  return "";
}

void Files::purgeCachedEntries() { m_cache.clear(); }

std::string Files::readPath(const std::string& path) const {
  const std::string full = fullPathFor(path);
  return full.empty() ? path : full;
}

std::string Files::writePath(const std::string& path) const {
  return isAbsolute(path) ? path : m_writablePath + path;
}

bool Files::exists(const std::string& path) const { return !fullPathFor(path).empty(); }

bool Files::isDirectory(const std::string& path) const {
  std::error_code error;
  // An absolute path must not go through readPath(): fullPathFor() calls back here for it, and the
  // two could recurse without end.
  return fs::is_directory(isAbsolute(path) ? path : readPath(path), error);
}

bool Files::createDirectory(const std::string& path) const {
  const std::string target = writePath(path);
  std::error_code error;
  fs::create_directories(target, error);
  // create_directories() returns false for a folder that already exists, so the outcome is tested
  // instead.
  if (fs::is_directory(target, error)) return true;
  log("Files: cannot create directory %s", target.c_str());
  return false;
}

bool Files::removeFile(const std::string& path) const {
  std::error_code error;
  return fs::remove(writePath(path), error);
}

bool Files::readBytes(const std::string& path, std::vector<uint8_t>& out) const {
  const std::string full = readPath(path);
  // Missing files and folders leave here, before the log calls below.
  if (!isRegularFile(full)) return false;
  std::ifstream in(full, std::ios::binary);
  std::error_code error;
  const auto size = fs::file_size(full, error);
  if (!in || error) {
    log("Files: cannot read %s", full.c_str());
    return false;
  }
  out.resize(static_cast<size_t>(size));
  if (!in.read(reinterpret_cast<char*>(out.data()), static_cast<std::streamsize>(size))) {
    log("Files: cannot read %s", full.c_str());
    out.clear();
    return false;
  }
  return true;
}

bool Files::readText(const std::string& path, std::string& out) const {
  std::vector<uint8_t> bytes;
  if (!readBytes(path, bytes)) return false;
  out.assign(bytes.begin(), bytes.end());
  return true;
}

bool Files::writeBytes(const std::string& path, const void* data, size_t size) const {
  const std::string target = writePath(path);
  std::string temporary;
  const int fd = createTemporaryFor(target, temporary);
  // The chain stops at the first failure, and the rename waits until the data is flushed and the
  // file closed, so a failed write leaves the old target in place.
  bool ok = fd >= 0 && writeAll(fd, static_cast<const uint8_t*>(data), size) && ::fsync(fd) == 0;
  // Saved at once, because close() and remove() below may overwrite errno.
  int writeError = errno;
  // close() runs whenever the file was opened; ok is tested last, so a close error counts only if
  // nothing failed before it.
  if (fd >= 0 && ::close(fd) != 0 && ok) {
    ok = false;
    writeError = errno;
  }
  if (ok && std::rename(temporary.c_str(), target.c_str()) != 0) {
    ok = false;
    writeError = errno;
  }
  if (!ok) {
    if (fd >= 0) std::remove(temporary.c_str());
    log("Files: cannot write %s: %s", target.c_str(), std::strerror(writeError));
    return false;
  }
  syncFolderOf(target);
  m_cache.erase(path);  // a new file may now be found elsewhere
  return true;
}

bool Files::writeText(const std::string& path, std::string_view text) const {
  return writeBytes(path, text.data(), text.size());
}

int Files::createTemporaryFor(const std::string& target, std::string& temporary) {
  std::string name = target + ".tmpXXXXXX";
  // mkostemp() replaces the six X characters in place, so it needs a writable string.
  const int fd = ::mkostemp(name.data(), O_CLOEXEC);
  if (fd >= 0) temporary = name;
  return fd;
}

bool Files::syncFolderOf(const std::string& path) {
  const fs::path folder = fs::path(path).parent_path();
  const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return false;
  const bool synced = ::fsync(fd) == 0;
  ::close(fd);
  return synced;
}

int Files::removeStaleTemporaries(const std::string& folder) {
  // Matches "save.plist.tmpAb12Cd" and "save.tmp", but not "save.tmp-old", as a dash is outside
  // the class, nor a bare ".tmp", which has nothing before the dot.
  static const std::regex temporaryName(R"(.+\.tmp[0-9A-Za-z]{0,8})");
  std::error_code error;
  // Paths are collected first and deleted afterwards, so the walk is not disturbed by its own
  // deletions.
  std::vector<fs::path> stale;
  for (fs::recursive_directory_iterator it(folder, error), end; !error && it != end; it.increment(error))
    if (it->is_regular_file(error) && std::regex_match(it->path().filename().string(), temporaryName))
      stale.push_back(it->path());
  int removed = 0;
  for (const fs::path& path : stale) removed += fs::remove(path, error) ? 1 : 0;
  return removed;
}

bool Files::readPlistText(const std::string& path, std::string& xml) const {
  std::error_code error;
  const auto size = fs::file_size(readPath(path), error);
  // Checked before reading, so that an oversized file is not loaded. If the size cannot be had,
  // readText() decides, and it returns false for a missing file.
  if (!error && size > kMaxPlistBytes) {
    log("Files: bad property list %s: too large", path.c_str());
    return false;
  }
  return readText(path, xml);
}

ValueDict Files::readPlist(const std::string& path) const {
  std::string xml;
  if (!readPlistText(path, xml)) return {};
  return PlistCodec::parse(xml, Value::Type::Dict, path).asDict();
}

bool Files::writePlist(const ValueDict& dict, const std::string& path) const {
  return writeText(path, plistToString(dict));
}

ValueDict Files::plistFromString(std::string_view xml) {
  return PlistCodec::parse(xml, Value::Type::Dict, "(text)").asDict();
}

std::string Files::plistToString(const ValueDict& dict) { return PlistCodec::write(Value(dict)); }

ValueList Files::readPlistArray(const std::string& path) const {
  std::string xml;
  if (!readPlistText(path, xml)) return {};
  return PlistCodec::parse(xml, Value::Type::List, path).asList();
}

bool Files::writePlistArray(const ValueList& list, const std::string& path) const {
  return writeText(path, plistArrayToString(list));
}

ValueList Files::plistArrayFromString(std::string_view xml) {
  return PlistCodec::parse(xml, Value::Type::List, "(text)").asList();
}

std::string Files::plistArrayToString(const ValueList& list) {
  return PlistCodec::write(Value(list));
}

}  // namespace eng
