#pragma once
// The desktop's analytics: each event becomes one JSON line {"time", "category", "action",
// "label", "value"} appended to "analytics.jsonl" in the writable folder. Nothing is sent
// anywhere. When a line would take the file past 1 MiB the file is renamed to
// "analytics.jsonl.1" (replacing the older one) and a new file begins. The setting
// "AnalyticsEnabled" ("false", "0", "no" or "off"; configuration or environment) turns it off.
// Main thread only.

#include <cstddef>
#include <cstdint>
#include <string>

class CDesktopAnalyticsLog {
public:
    static constexpr const char* FILE_NAME = "analytics.jsonl";
    static constexpr const char* ROTATED_SUFFIX = ".1";
    static constexpr std::uintmax_t MAX_BYTES = 1024 * 1024;
    // Longer texts are cut to this many bytes.
    static constexpr std::size_t MAX_FIELD_BYTES = 4096;

    // Appends one event (null texts are empty); false when disabled or the file cannot be written.
    static bool Append(const char* category, const char* action, const char* label, const char* value);
    // The file in the current writable folder.
    static std::string Path();
    static bool IsEnabled();
};
