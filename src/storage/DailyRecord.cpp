#include "storage/DailyRecord.h"

#include "game/model/DailyChallenge.h"

const eng::Value& CDailyRecord::Find(const char* pszKey) const
{
    static const eng::Value missing{};
    const auto found = m_mapData.find(pszKey);
    return found == m_mapData.end() ? missing : found->second;
}

int CDailyRecord::LastDay() const
{
    return CDailyChallenge::ParseDay(Find(KEY_DAY).asString());
}

int CDailyRecord::LastScore() const
{
    return Find(KEY_SCORE).asInt();
}

bool CDailyRecord::Count(int nDay, int nScore, const std::string& strReplay)
{
    const int nLastDay = LastDay();
    if (nDay == CDailyChallenge::NO_DAY || (nLastDay != CDailyChallenge::NO_DAY && nDay <= nLastDay))
        return false;
    m_mapData[KEY_STREAK] = CDailyChallenge::NextStreak(nLastDay, Find(KEY_STREAK).asInt(), nDay);
    m_mapData[KEY_DAY] = CDailyChallenge::FormatDay(nDay);
    m_mapData[KEY_SCORE] = nScore;
    m_mapData[KEY_REPLAY] = strReplay;
    m_mapData.erase(KEY_OBJECT_ID);
    return true;
}

std::string CDailyRecord::Replay() const
{
    return Find(KEY_REPLAY).asString();
}

int CDailyRecord::Streak(int nToday) const
{
    return CDailyChallenge::CurrentStreak(LastDay(), Find(KEY_STREAK).asInt(), nToday);
}

std::string CDailyRecord::ObjectId(int nDay) const
{
    return IsCounted(nDay) ? Find(KEY_OBJECT_ID).asString() : std::string();
}

void CDailyRecord::SetObjectId(const std::string& strObjectId)
{
    m_mapData[KEY_OBJECT_ID] = strObjectId;
}
