// The score table's platform functions: the only code of the ParseX bridge that knows the host.
// Each ParseX operation forwards to one of these. The phone build implements them over JNI
// (services/jni/), the desktop build in host/desktop/score/. Main thread only.
//
// The host answers through the parsexOn* handlers, which pass each event to the bridge's
// listener (nothing happens without one). Both the exported JNI functions and the desktop score
// table call them, always on the main thread. parsexSetScoreReplayJNI hands over the replay of the
// score the following parsexSaveScoreJNI saves; after parsexSaveScoreJNI, parsexOnGameScoreSetObjectId
// with the player's record id (parsexOnDailyScoreSetObjectId after parsexSaveDailyScoreJNI); after
// parsexFetchRankingJNI or parsexFetchDailyRankingJNI, either Begin, one Data per row in
// leaderboard order and Done, or Fail.
#pragma once

void parsexSetApplicationIdAndClientKeyJNI(const char* applicationId, const char* clientKey);
void parsexSetScoreReplayJNI(const char* replay);
void parsexSaveScoreJNI(const char* className, const char* playerName, int score, const char* objectId);
void parsexFetchRankingJNI(const char* className);
void parsexSaveDailyScoreJNI(const char* className, const char* playerName, int score, const char* day,
                             const char* objectId);
void parsexFetchDailyRankingJNI(const char* className, const char* day);
void parsexDestroyJNI();

void parsexOnGameScoreSetObjectId(const char* objectId);
void parsexOnDailyScoreSetObjectId(const char* objectId);
void parsexOnFetchRankingSetBegin();
void parsexOnFetchRankingSetData(const char* objectId, const char* playerName, int score);
void parsexOnFetchRankingSetDone();
void parsexOnFetchRankingSetFail();
