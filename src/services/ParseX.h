#pragma once

template <class T> class CGamePart;
class ParseXDelegate;

// Bridge to the host's online score table.
class ParseX {
public:
    static ParseX* sharedParseX();
    static void purgeParseX();

    void establish();
    void setApplicationIdAndClientKey(const char* applicationId, const char* clientKey);
    // The replay (JSON text, empty for none) that goes with the next saveScore.
    void setScoreReplay(const char* replay);
    // The player's anonymous sign-in for the saves that follow (empty texts before the first).
    void setSession(const char* anonymousId, const char* sessionToken);
    void saveScore(const char* className, const char* playerName, int score, const char* objectId);
    void fetchRanking(const char* className);
    // The daily table: one record per player and day ("YYYY-MM-DD").
    void saveDailyScore(const char* className, const char* playerName, int score, const char* day,
                        const char* objectId);
    void fetchDailyRanking(const char* className, const char* day);

    // Borrowed pointer: the bridge calls it but does not delete it.
    ParseXDelegate* m_pDelegate = nullptr;

private:
    friend class CGamePart<ParseX>;
    ParseX() = default;
};
