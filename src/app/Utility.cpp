#include "app/Utility.h"

#include <sys/time.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <iterator>
#include <utility>

#include "engine/base/Log.h"
#include "engine/io/Files.h"
#include "engine/platform/Application.h"
#include "engine/render/FrameCache.h"
#include "engine/render/RenderTypes.h"
#include "engine/scene/Node.h"
#include "engine/scene/RenderTarget.h"
#include "engine/scene/Sprite.h"
#include "text/Language.h"

namespace
{
// printf-style formatting of a few integers into a string.
template <typename... TArgs>
std::string Format(const char* szFormat, TArgs... args)
{
    // snprintf cuts the text at 63 characters, well above what the short integer formats here
    // produce.
    char szBuffer[64];
    std::snprintf(szBuffer, sizeof(szBuffer), szFormat, args...);
    return szBuffer;
}

constexpr int SECONDS_PER_MINUTE = 60;
constexpr int SECONDS_PER_HOUR = 3600;
constexpr int SECONDS_PER_DAY = 86400;
constexpr int SECONDS_PER_WEEK = 604800;
constexpr int MINUTES_PER_HOUR = 60;
constexpr int MINUTES_PER_DAY = 1440;

constexpr const char* s_aszPlatformNames[] = {
    "Windows", "Linux", "MacOS", "Android", "iPhone", "iPad",
    "BlackBerry", "NaCl", "Emscripten", "Tizen", "WinRT", "WP8",
};

// Names of language numbers 0 to 15; higher numbers are reported as "????".
constexpr const char* s_aszLanguageNames[] = {
    "English", "ChineseTraditional", "ChineseSimplified", "French", "Italian", "German",
    "Spanish", "Dutch", "Russian", "Korean", "Japanese", "Hungarian",
    "Portuguese", "Arabic", "Norwegian", "Polish",
};

template <size_t N>
const char* NameOf(const char* const (&aszNames)[N], int nIndex)
{
    if (nIndex < 0 || nIndex >= static_cast<int>(N))
        return "????";
    return aszNames[nIndex];
}
} // namespace

// Rounds halves away from zero: 2.5 gives floor(3.0) = 3 and -2.5 gives ceil(-3.0) = -3. The
// result has to fit an int.
int MyRound(float fValue)
{
    if (fValue < 0.0f)
        return static_cast<int>(std::ceil(fValue - 0.5f));
    return static_cast<int>(std::floor(fValue + 0.5f));
}

float RescaleNode(eng::Node* pcNode, float fWidth, float fHeight)
{
    const eng::Size size = pcNode->contentSize();
    // An empty node has no usable ratio; its scale stays as it was and 1 is returned.
    if (size.width <= 0.0f || size.height <= 0.0f)
        return 1.0f;
    const float fScaleX = fWidth / size.width;
    const float fScaleY = fHeight / size.height;
    // The smaller ratio keeps the node inside the box with its proportions: 200 x 100 into 100 x
    // 100 gives 0.5 and 1, so 0.5 is used.
    const float fScale = fScaleX < fScaleY ? fScaleX : fScaleY;
    pcNode->setScale(fScale);
    return fScale;
}

const char* GetTargetPlatformString()
{
    return NameOf(s_aszPlatformNames, eng::context().application().platformId());
}

std::string GetDeviceModelString()
{
    return eng::context().application().deviceModel();
}

const char* GetCurrentLanguageString()
{
    return NameOf(s_aszLanguageNames, GetCurrentLanguage());
}

float RandomValueBetween(float fMin, float fMax)
{
    // lrand48 yields 0 to 2^31 - 1, so dividing by 2^31 gives a value from 0 up to but not
    // including 1.
    const double dUnit = static_cast<double>(lrand48()) / 2147483648.0;
    const float fValue = static_cast<float>(fMin + dUnit * (static_cast<double>(fMax) - fMin));
    // Rounding to float may land on fMax itself, which the range excludes.
    if (fMin < fMax && fValue >= fMax)
        return std::nextafter(fMax, fMin);
    return fValue;
}

// Whole seconds since the epoch; the microseconds are dropped.
int GetCurrentTickTime()
{
    struct timeval sNow;
    gettimeofday(&sNow, nullptr);
    return static_cast<int>(sNow.tv_sec);
}

// Writes into the caller's buffer, which needs up to 15 bytes with the terminator, and returns it
// for use in an expression.
char* ScoreFormat(int nValue, char* szBuffer)
{
    char szDigits[16];
    const int nDigits = std::snprintf(szDigits, sizeof(szDigits), "%d", nValue);
    char* pcOut = szBuffer;
    for (int i = 0; i < nDigits; ++i)
    {
        // A comma goes in when the characters left are a multiple of 3: 1234567 gets one with 6
        // left and one with 3 left, giving "1,234,567". The i > 0 test stops 123456 from starting
        // with one.
        if (i > 0 && (nDigits - i) % 3 == 0)
            *pcOut++ = ',';
        *pcOut++ = szDigits[i];
    }
    *pcOut = '\0';
    return szBuffer;
}

// 3725 s gives "01:02:05". Hours are not wrapped into days, so 90000 s gives "25:00:00".
std::string TimeToString(int nSeconds)
{
    return Format("%02d:%02d:%02d", nSeconds / SECONDS_PER_HOUR,
                      nSeconds / SECONDS_PER_MINUTE % MINUTES_PER_HOUR, nSeconds % SECONDS_PER_MINUTE);
}

std::string TimeToStringHHMM(int nSeconds)
{
    return Format("%02d:%02d", nSeconds / SECONDS_PER_HOUR, nSeconds / SECONDS_PER_MINUTE % MINUTES_PER_HOUR);
}

// Whole hours drop out through the modulo, so 3725 s gives "2:05".
std::string TimeToStringMMSS(int nSeconds)
{
    return Format("%d:%02d", nSeconds / SECONDS_PER_MINUTE % MINUTES_PER_HOUR, nSeconds % SECONDS_PER_MINUTE);
}

// Tries units from weeks down and uses the first with a count above zero: 200000 s is 0 weeks and
// 2 days, so it reads "2 days ago".
std::string TimeToAgo(int nSeconds)
{
    if (nSeconds / SECONDS_PER_WEEK > 0)
        return Format("%d weeks ago", nSeconds / SECONDS_PER_WEEK);
    if (nSeconds / SECONDS_PER_DAY > 0)
        return Format("%d days ago", nSeconds / SECONDS_PER_DAY);
    if (nSeconds / SECONDS_PER_HOUR > 0)
        return Format("%d hours ago", nSeconds / SECONDS_PER_HOUR);
    if (nSeconds / SECONDS_PER_MINUTE % MINUTES_PER_HOUR > 0)
        return Format("%d minutes ago", nSeconds / SECONDS_PER_MINUTE % MINUTES_PER_HOUR);
    return Format("%d seconds ago", nSeconds % SECONDS_PER_MINUTE);
}

// Takes minutes, unlike the formatters above, and keeps only the largest unit: 59 gives "59m", 90
// gives "1h" and 1500 gives "1d".
std::string GetTimeString(int nMinutes)
{
    if (nMinutes < MINUTES_PER_HOUR)
        return Format("%dm", nMinutes);
    if (nMinutes < MINUTES_PER_DAY)
        return Format("%dh", nMinutes / MINUTES_PER_HOUR);
    return Format("%dd", nMinutes / MINUTES_PER_DAY);
}

void GetFirstName(const std::string& strFullName, std::string& strFirstName)
{
    // Without a space find returns npos and substr takes the whole name; a leading space gives an
    // empty result.
    strFirstName = strFullName.substr(0, strFullName.find(' '));
}

eng::ValueList CreateValueVector(int n1)
{
    return {eng::Value(n1)};
}

eng::ValueList CreateValueVector(int n1, int n2)
{
    return {eng::Value(n1), eng::Value(n2)};
}

eng::ValueList CreateValueVector(int n1, int n2, int n3)
{
    return {eng::Value(n1), eng::Value(n2), eng::Value(n3)};
}

eng::ValueList CreateValueVector(int n1, int n2, int n3, int n4)
{
    return {eng::Value(n1), eng::Value(n2), eng::Value(n3), eng::Value(n4)};
}

eng::ValueList CreateValueVector(int n1, int n2, int n3, int n4, int n5)
{
    return {eng::Value(n1), eng::Value(n2), eng::Value(n3), eng::Value(n4), eng::Value(n5)};
}

// Saves each frame of a sheet as its own image under the frame's name. The sheet must enter the
// frame cache first, because the sprites are created from there by name.
void DecomposePackedTexture(const std::string& strPlistFile)
{
    if (!eng::context().frames().addSpriteFramesWithFile(strPlistFile))
        return;
    eng::Files& cFiles = eng::context().files();
    // The plist is read again here for its list of frame names.
    const eng::ValueDict dictSheet = cFiles.readPlist(cFiles.fullPathFor(strPlistFile));
    const auto itFrames = dictSheet.find("frames");
    if (itFrames == dictSheet.end())
        return;
    for (const auto& [strName, valueFrame] : itFrames->second.asDict())
    {
        eng::log("%s", strName.c_str());
        eng::Sprite* pcSprite = eng::Sprite::createWithFrameName(strName);
        const eng::Size size = pcSprite->contentSize();
        eng::RenderTarget* pcTarget =
            eng::RenderTarget::create(static_cast<int>(size.width), static_cast<int>(size.height));
        // A target that cannot be created costs only this frame; the loop goes on with the next.
        if (pcTarget == nullptr)
            continue;
        // The target is just as large as the sprite, so its lower-left corner has to sit at the
        // origin for the whole frame to be drawn.
        pcSprite->setAnchorPoint(eng::Vec2(0.0f, 0.0f));
        pcSprite->setPosition(0.0f, 0.0f);
        // Opaque blending copies colour and alpha as they are instead of mixing them with the
        // cleared background.
        pcSprite->setBlendFunc(eng::BlendFunc::opaque());
        pcTarget->beginWithClear(0.0f, 0.0f, 0.0f, 0.0f);
        pcTarget->renderNode(pcSprite);
        pcTarget->end();
        pcTarget->saveToFile(strName, true);
    }
}
