/*
 * Formats in two passes, one to measure and one to write, so no fixed buffer cuts a long line.
 */
#include "storage/StorageLog.h"

#include <cstdarg>
#include <cstdio>
#include <string>

#include "engine/base/Log.h"

void StorageLog(const char* format, ...) {
  va_list args;
  va_start(args, format);
  va_list copy;
  // The measuring pass uses up its argument list, so it gets a copy.
  va_copy(copy, args);
  const int length = std::vsnprintf(nullptr, 0, format, copy);
  va_end(copy);
  std::string line(length > 0 ? static_cast<size_t>(length) : 0, '\0');
  std::vsnprintf(line.data(), line.size() + 1, format, args);
  va_end(args);
  // Passed as an argument, so a percent sign in the finished text is not read as a format.
  eng::log("%s", line.c_str());
}
