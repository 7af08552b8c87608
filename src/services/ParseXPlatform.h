// The score table's platform functions: the only code of the ParseX bridge that knows the host.
// Each ParseX operation calls one entry of the table the host installs at start
// (InstallParseXPlatform): the phone's over JNI (services/jni/), the desktop's in
// host/desktop/score/. Until then every entry does nothing. Main thread only.
//
// The host answers through the parsexOn* handlers, which pass each event to the bridge's
// listener (nothing happens without one). Both the exported JNI functions and the desktop score
// table call them, always on the main thread. setScoreReplay hands over the replay of the score the
// following saveScore or saveDailyScore saves; after saveScore, parsexOnGameScoreSetObjectId with
// the player's record id (parsexOnDailyScoreSetObjectId after saveDailyScore); after fetchRanking
// or fetchDailyRanking, either Begin, one Data per row in leaderboard order and Done, or Fail.
#pragma once

struct SParseXPlatform {
    void (*setApplicationIdAndClientKey)(const char* applicationId, const char* clientKey) = [](const char*,
                                                                                                const char*) {};
    void (*setScoreReplay)(const char* replay) = [](const char*) {};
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
void parsexOnDailyScoreSetObjectId(const char* objectId);
void parsexOnFetchRankingSetBegin();
void parsexOnFetchRankingSetData(const char* objectId, const char* playerName, int score);
void parsexOnFetchRankingSetDone();
void parsexOnFetchRankingSetFail();
