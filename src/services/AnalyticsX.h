#pragma once

// Bridge to the host's analytics service: events of four texts (category, action, label, value).
class AnalyticsX {
public:
    static AnalyticsX* sharedAnalyticsX();
    static void purgeAnalyticsX();

    void reportEvent(const char* category, const char* action, const char* label, const char* value);

private:
    AnalyticsX() = default;
    static AnalyticsX* s_pInstance;
};
