// The analytics bridge's platform functions: the only code of AnalyticsX that knows the host.
// The phone build implements them over JNI (services/jni/), the desktop build in
// host/desktop/services/. Main thread only.
#pragma once

void Analytics_reportEventJNI(const char* category, const char* action, const char* label, const char* value);
void Analytics_destroyJNI();
