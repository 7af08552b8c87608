#include "DesktopAnalyticsLog.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "base/AppConfig.h"
#include "engine/base/Context.h"
#include "engine/base/Log.h"
#include "engine/io/Files.h"

namespace fs = std::filesystem;

namespace {
// "2026-12-23T14:36:11.042Z"
std::string UtcNow()
{
    // Seconds and milliseconds both come from this one reading, so they cannot disagree at a
    // second boundary.
    const auto now = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    const auto millis =
        std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char szTime[64];
    // tm_year counts from 1900 and tm_mon from 0: 126 and 11 print as 2026-12.
    std::snprintf(szTime, sizeof szTime, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", utc.tm_year + 1900,
                  utc.tm_mon + 1, utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec, static_cast<int>(millis));
    return szTime;
}

// Moves a file that the next line would take past the cap out of the way.
void RotateIfFull(const std::string& strPath, std::uintmax_t nIncoming)
{
    std::error_code error;
    const std::uintmax_t nSize = fs::file_size(strPath, error);
    // A missing file sets the error, so there is nothing to rotate. At 1048500 bytes, a line of 76
    // just fits the cap and one of 77 rotates.
    if (error || nSize + nIncoming <= CDesktopAnalyticsLog::MAX_BYTES) return;
    fs::rename(strPath, strPath + CDesktopAnalyticsLog::ROTATED_SUFFIX, error);
    // After a failed rename the event still goes to the old file, which then grows past the cap.
    if (error) eng::log("Analytics: cannot rotate %s", strPath.c_str());
}
}  // namespace

std::string CDesktopAnalyticsLog::Path() { return eng::context().files().writablePath() + FILE_NAME; }

// Case does not matter, and an unset or unknown value leaves analytics on.
bool CDesktopAnalyticsLog::IsEnabled()
{
    std::string strValue = CAppConfig::Get(CAppConfig::KEY_ANALYTICS_ENABLED);
    std::transform(strValue.begin(), strValue.end(), strValue.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return strValue != "false" && strValue != "0" && strValue != "no" && strValue != "off";
}

bool CDesktopAnalyticsLog::Append(const char* category, const char* action, const char* label, const char* value)
{
    if (!IsEnabled()) return false;
    // Analytics texts are short words; anything longer is cut so that one event never fills the file.
    auto text = [](const char* psz) { return std::string(psz ? psz : "").substr(0, MAX_FIELD_BYTES); };
    // Line breaks inside a text are escaped by the dump, so an event stays on one line.
    const nlohmann::json event = {{"time", UtcNow()},
                                  {"category", text(category)},
                                  {"action", text(action)},
                                  {"label", text(label)},
                                  {"value", text(value)}};
    // Bytes that are not valid UTF-8 (also a character cut above) become replacement characters.
    const std::string strLine = event.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
    const std::string strPath = Path();
    // Must come before the open, or the stream would go on writing to the renamed file.
    RotateIfFull(strPath, strLine.size());
    std::ofstream out(strPath, std::ios::binary | std::ios::app);
    out << strLine;
    // Closing flushes the buffer, so a full disk shows in the stream state tested next.
    out.close();
    if (out) return true;
    // Only the first failure in a run is logged; later ones just return false.
    static bool s_bReported = false;
    if (!s_bReported) eng::log("Analytics: cannot write %s", strPath.c_str());
    s_bReported = true;
    return false;
}
