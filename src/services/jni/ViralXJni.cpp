// The social bridge over JNI: host calls into com/tavik/ViralX/ViralXBridge and the functions it
// calls back.
#include "services/ViralXPlatform.h"
#include "services/jni/JavaHost.h"
#include "services/jni/JniServices.h"

namespace {
const char* const HOST_CLASS = "com/tavik/ViralX/ViralXBridge";

void Viral_facebookSetAppIdJNI(const char* appId) { CallHostVoid(HOST_CLASS, "facebookSetAppId", "(Ljava/lang/String;)V", appId); }
void Viral_facebookActivateAppJNI() { CallHostVoid(HOST_CLASS, "facebookActivateApp", "()V"); }
void Viral_shareScoreJNI(const char* text) { CallHostVoid(HOST_CLASS, "shareScore", "(Ljava/lang/String;)V", text); }
void Viral_shareTitleJNI(const char* text) { CallHostVoid(HOST_CLASS, "shareTitle", "(Ljava/lang/String;)V", text); }
void Viral_goToRateJNI() { CallHostVoid(HOST_CLASS, "goToRate", "()V"); }
void Viral_goToLikeJNI() { CallHostVoid(HOST_CLASS, "goToLike", "()V"); }
void Viral_goToPrivacyPolicyJNI() { CallHostVoid(HOST_CLASS, "goToPrivacyPolicy", "()V"); }
void Viral_offerToRateJNI() { CallHostVoid(HOST_CLASS, "offerToRate", "()V"); }
void Viral_offerToLikeJNI() { CallHostVoid(HOST_CLASS, "offerToLike", "()V"); }
bool Viral_isAppInstalledJNI(const char* packageId) { return CallHostBoolean(HOST_CLASS, "isAppInstalled", "(Ljava/lang/String;)Z", packageId); }
void Viral_openInAppSheetJNI(const char* appId) { CallHostVoid(HOST_CLASS, "openInAppSheet", "(Ljava/lang/String;)V", appId); }
void Viral_openAppJNI(const char* packageId) { CallHostVoid(HOST_CLASS, "openApp", "(Ljava/lang/String;)V", packageId); }
void Viral_destroyJNI() { CallHostVoid(HOST_CLASS, "destroyViralXBridge", "()V"); }
}  // namespace

extern "C" {
// These exported names encode package, class and method, which is how the JVM binds them to the
// native methods declared in Java. Both the spelling and the C linkage must stay.
JNIEXPORT void JNICALL Java_com_tavik_ViralX_ViralXBridge_onViralRated(JNIEnv*, jclass) { viralxOnRated(); }
JNIEXPORT void JNICALL Java_com_tavik_ViralX_ViralXBridge_onViralLiked(JNIEnv*, jclass) { viralxOnLiked(); }
JNIEXPORT jstring JNICALL Java_com_tavik_ViralX_ViralXBridge_getScreenShotPanelScore(JNIEnv* pEnv, jclass)
{
    // Java cannot take C++ text directly, so this getter and the four after it build a Java string
    // from the game's current value on each call.
    return NewJavaString(pEnv, viralxScreenShotPanelScore());
}
JNIEXPORT jstring JNICALL Java_com_tavik_ViralX_ViralXBridge_getScreenShotPanelTitle(JNIEnv* pEnv, jclass)
{
    return NewJavaString(pEnv, viralxScreenShotPanelTitle());
}
JNIEXPORT jstring JNICALL Java_com_tavik_ViralX_ViralXBridge_getAndroidAppId(JNIEnv* pEnv, jclass)
{
    return NewJavaString(pEnv, viralxAndroidAppId());
}
JNIEXPORT jstring JNICALL Java_com_tavik_ViralX_ViralXBridge_getFacebookPageToLike(JNIEnv* pEnv, jclass)
{
    return NewJavaString(pEnv, viralxFacebookPageToLike());
}
JNIEXPORT jstring JNICALL Java_com_tavik_ViralX_ViralXBridge_getPrivacyPolicyUrl(JNIEnv* pEnv, jclass)
{
    return NewJavaString(pEnv, viralxPrivacyPolicyUrl());
}
}

void InstallViralXJni()
{
    InstallViralXPlatform({
        .facebookSetAppId = Viral_facebookSetAppIdJNI,
        .facebookActivateApp = Viral_facebookActivateAppJNI,
        .shareScore = Viral_shareScoreJNI,
        .shareTitle = Viral_shareTitleJNI,
        .goToRate = Viral_goToRateJNI,
        .goToLike = Viral_goToLikeJNI,
        .goToPrivacyPolicy = Viral_goToPrivacyPolicyJNI,
        .offerToRate = Viral_offerToRateJNI,
        .offerToLike = Viral_offerToLikeJNI,
        .isAppInstalled = Viral_isAppInstalledJNI,
        .openInAppSheet = Viral_openInAppSheetJNI,
        .openApp = Viral_openAppJNI,
        .destroy = Viral_destroyJNI,
    });
}
