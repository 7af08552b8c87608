// The analytics bridge over JNI: host calls into com/tavik/AnalyticsX/AnalyticsXBridge.
#include "services/AnalyticsXPlatform.h"
#include "services/jni/JavaHost.h"
#include "services/jni/JniServices.h"

namespace {
const char* const HOST_CLASS = "com/tavik/AnalyticsX/AnalyticsXBridge";

void Analytics_reportEventJNI(const char* category, const char* action, const char* label, const char* value)
{
    // Four String parameters in the order category, action, label, value; all share one type, so a
    // swapped pair would still compile and be reported wrongly. A null text goes out as an empty
    // string.
    CallHostVoid(HOST_CLASS, "reportEvent", "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V",
                 category, action, label, value);
}

void Analytics_destroyJNI() { CallHostVoid(HOST_CLASS, "destroyAnalyticsXBridge", "()V"); }
}  // namespace

void InstallAnalyticsXJni()
{
    InstallAnalyticsXPlatform({
        .reportEvent = Analytics_reportEventJNI,
        .destroy = Analytics_destroyJNI,
    });
}
