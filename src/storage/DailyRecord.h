// The player's daily challenge in the save data: the last day whose attempt counted, that
// attempt's score and replay, the streak of days played up to it, and the id of its record in the day's
// score table. Only the first game of a day counts; later games of the same day are practice.
// Reads and writes the save data's dictionary; does not save. Main thread only.
#pragma once

#include <string>

#include "engine/base/Value.h"

class CDailyRecord {
public:
    static constexpr const char* KEY_DAY = "DailyDay";  // text "YYYY-MM-DD"
    static constexpr const char* KEY_SCORE = "DailyScore";  // int
    static constexpr const char* KEY_STREAK = "DailyStreak";  // int
    static constexpr const char* KEY_OBJECT_ID = "DailyObjectId";  // text, the record of KEY_DAY
    static constexpr const char* KEY_REPLAY = "DailyReplay";  // text, the counted game's replay

    explicit CDailyRecord(eng::ValueDict& mapData) : m_mapData(mapData) { }

    // The last counted day (CDailyChallenge), NO_DAY before the first.
    int LastDay() const;
    int LastScore() const;
    bool IsCounted(int nDay) const { return LastDay() == nDay; }
    // Counts nScore as the attempt of day nDay and moves the streak on; false (and nothing
    // changes) when that day already has its attempt or lies before the last counted one.
    bool Count(int nDay, int nScore, const std::string& strReplay = "");
    std::string Replay() const;
    // The streak of days played as it stands on nToday (0 once a day was missed).
    int Streak(int nToday) const;
    // The id of day nDay's record in the daily table; empty when it has none yet.
    std::string ObjectId(int nDay) const;
    void SetObjectId(const std::string& strObjectId);

private:
    const eng::Value& Find(const char* pszKey) const;

    eng::ValueDict& m_mapData;
};
