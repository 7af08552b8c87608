// The score table's bridge over JNI: host calls into com/tavik/ParseX/ParseXBridge and the functions
// it calls back.
#include "app/Utility.h"
#include "engine/base/Context.h"
#include "services/ParseXPlatform.h"
#include "services/jni/JavaHost.h"
#include "services/jni/JniServices.h"

namespace {
const char* const HOST_CLASS = "com/tavik/ParseX/ParseXBridge";

void parsexSetApplicationIdAndClientKeyJNI(const char* applicationId, const char* clientKey)
{
    CallHostVoid(HOST_CLASS, "setApplicationIdAndClientKey", "(Ljava/lang/String;Ljava/lang/String;)V", applicationId,
                 clientKey);
}

void parsexSetScoreReplayJNI(const char* replay)
{
    CallHostVoid(HOST_CLASS, "setScoreReplay", "(Ljava/lang/String;)V", replay);
}

void parsexSetSessionJNI(const char* anonymousId, const char* sessionToken)
{
    CallHostVoid(HOST_CLASS, "setSession", "(Ljava/lang/String;Ljava/lang/String;)V", anonymousId, sessionToken);
}

void parsexSaveScoreJNI(const char* className, const char* playerName, int score, const char* objectId)
{
    CallHostVoid(HOST_CLASS, "doSaveScore", "(Ljava/lang/String;Ljava/lang/String;ILjava/lang/String;)V", className,
                 playerName, score, objectId);
}

void parsexFetchRankingJNI(const char* className)
{
    // The V result means that no rows can come back from this call; they arrive through the
    // parseFetchRankingSet functions below.
    CallHostVoid(HOST_CLASS, "doFetchRanking", "(Ljava/lang/String;)V", className);
}

void parsexSaveDailyScoreJNI(const char* className, const char* playerName, int score, const char* day,
                             const char* objectId)
{
    CallHostVoid(HOST_CLASS, "doSaveDailyScore",
                 "(Ljava/lang/String;Ljava/lang/String;ILjava/lang/String;Ljava/lang/String;)V", className, playerName,
                 score, day, objectId);
}

void parsexFetchDailyRankingJNI(const char* className, const char* day)
{
    CallHostVoid(HOST_CLASS, "doFetchDailyRanking", "(Ljava/lang/String;Ljava/lang/String;)V", className, day);
}

void parsexDestroyJNI() { CallHostVoid(HOST_CLASS, "destroyParseXBridge", "()V"); }
}  // namespace

extern "C" {
JNIEXPORT void JNICALL Java_com_tavik_ParseX_ParseXBridge_parseGameScoreSetObjectId(JNIEnv* pEnv, jclass, jstring objectId)
{
    parsexOnGameScoreSetObjectId(CJavaText(pEnv, objectId).c_str());
}
JNIEXPORT void JNICALL Java_com_tavik_ParseX_ParseXBridge_parseGameScoreSetSession(JNIEnv* pEnv, jclass,
                                                                                   jstring anonymousId,
                                                                                   jstring sessionToken)
{
    parsexOnGameScoreSetSession(CJavaText(pEnv, anonymousId).c_str(), CJavaText(pEnv, sessionToken).c_str());
}
JNIEXPORT void JNICALL Java_com_tavik_ParseX_ParseXBridge_parseDailyScoreSetObjectId(JNIEnv* pEnv, jclass,
                                                                                     jstring objectId)
{
    parsexOnDailyScoreSetObjectId(CJavaText(pEnv, objectId).c_str());
}
JNIEXPORT void JNICALL Java_com_tavik_ParseX_ParseXBridge_parseFetchRankingSetBegin(JNIEnv*, jclass)
{
    parsexOnFetchRankingSetBegin();
}
JNIEXPORT void JNICALL Java_com_tavik_ParseX_ParseXBridge_parseFetchRankingSetData(JNIEnv* pEnv, jclass, jstring objectId,
                                                                                  jstring playerName, jint score)
{
    parsexOnFetchRankingSetData(CJavaText(pEnv, objectId).c_str(), CJavaText(pEnv, playerName).c_str(), score);
}
JNIEXPORT void JNICALL Java_com_tavik_ParseX_ParseXBridge_parseFetchRankingSetDone(JNIEnv*, jclass)
{
    parsexOnFetchRankingSetDone();
}
JNIEXPORT void JNICALL Java_com_tavik_ParseX_ParseXBridge_parseFetchRankingSetFail(JNIEnv*, jclass)
{
    parsexOnFetchRankingSetFail();
}
// The device's names come from the engine; before the engine is up they are empty.
JNIEXPORT jstring JNICALL Java_com_tavik_ParseX_ParseXBridge_localParsePlatform(JNIEnv* pEnv, jclass)
{
    return NewJavaString(pEnv, eng::hasContext() ? GetTargetPlatformString() : "");
}
JNIEXPORT jstring JNICALL Java_com_tavik_ParseX_ParseXBridge_localParseModel(JNIEnv* pEnv, jclass)
{
    return NewJavaString(pEnv, eng::hasContext() ? GetDeviceModelString() : std::string());
}
JNIEXPORT jstring JNICALL Java_com_tavik_ParseX_ParseXBridge_localParseLanguage(JNIEnv* pEnv, jclass)
{
    return NewJavaString(pEnv, eng::hasContext() ? GetCurrentLanguageString() : "");
}
}

void InstallParseXJni()
{
    InstallParseXPlatform({
        .setApplicationIdAndClientKey = parsexSetApplicationIdAndClientKeyJNI,
        .setScoreReplay = parsexSetScoreReplayJNI,
        .setSession = parsexSetSessionJNI,
        .saveScore = parsexSaveScoreJNI,
        .fetchRanking = parsexFetchRankingJNI,
        .saveDailyScore = parsexSaveDailyScoreJNI,
        .fetchDailyRanking = parsexFetchDailyRankingJNI,
        .destroy = parsexDestroyJNI,
    });
}
