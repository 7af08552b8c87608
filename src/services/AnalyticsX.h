#pragma once

template <class T> class CGamePart;

// Bridge to the host's analytics service: events of four texts (category, action, label, value).
class AnalyticsX {
public:
    static AnalyticsX* sharedAnalyticsX();
    static void purgeAnalyticsX();

    void reportEvent(const char* category, const char* action, const char* label, const char* value);

private:
    friend class CGamePart<AnalyticsX>;
    AnalyticsX() = default;
};
