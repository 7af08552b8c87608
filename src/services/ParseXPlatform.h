// The score table's platform functions: the only code of the ParseX bridge that knows the host.
// Each ParseX operation calls one entry of the table the host installs at start
// (InstallParseXPlatform): the phone's over JNI (services/jni/), the desktop's in
// host/desktop/score/. Until then every entry does nothing. Main thread only.
//
// The host answers through the parsexOn* handlers, which pass each event to the bridge's
// listener (nothing happens without one). Both the exported JNI functions and the desktop score
// table call them, always on the main thread. setScoreReplay hands over the replay of the score the
// following saveScore or saveDailyScore saves, setSession the player's anonymous sign-in as the
// save data keeps it; after saveScore, parsexOnGameScoreSetObjectId with the player's record id
// (possibly before the record exists: the id is chosen first, so a creation cut short is finished
// under the same id; parsexOnDailyScoreSetObjectId after saveDailyScore) and, when the host signs
// the player in, parsexOnGameScoreSetSession with the anonymous id and session token to keep;
// after fetchRanking or fetchDailyRanking, either Begin, one Data per row in leaderboard order
// and Done, or Fail.
#pragma once

struct SParseXPlatform {
    void (*setApplicationIdAndClientKey)(const char* applicationId, const char* clientKey) = [](const char*,
                                                                                                const char*) {};
    void (*setScoreReplay)(const char* replay) = [](const char*) {};
    void (*setSession)(const char* anonymousId, const char* sessionToken) = [](const char*, const char*) {};
    void (*saveScore)(const char* className, const char* playerName, int score,
                      const char* objectId) = [](const char*, const char*, int, const char*) {};
    void (*fetchRanking)(const char* className) = [](const char*) {};
    // The daily table: one record per player and day ("YYYY-MM-DD").
    void (*saveDailyScore)(const char* className, const char* playerName, int score, const char* day,
                           const char* objectId) = [](const char*, const char*, int, const char*, const char*) {};
    void (*fetchDailyRanking)(const char* className, const char* day) = [](const char*, const char*) {};
    void (*destroy)() = [] {};
};

// Replaces the whole table (a default-made one puts the do-nothing entries back).
void InstallParseXPlatform(const SParseXPlatform& sPlatform);

void parsexOnGameScoreSetObjectId(const char* objectId);
void parsexOnGameScoreSetSession(const char* anonymousId, const char* sessionToken);
void parsexOnDailyScoreSetObjectId(const char* objectId);
void parsexOnFetchRankingSetBegin();
void parsexOnFetchRankingSetData(const char* objectId, const char* playerName, int score);
void parsexOnFetchRankingSetDone();
void parsexOnFetchRankingSetFail();
