// The rules of a round, beside the model: the board layer reports what happened (a trace ended,
// the time ran out) and the round decides: which links the trace claims and the score, and at the
// end the last score, the best score and its replay, the daily attempt, the save, the online
// submission and the analytics event. It shows nothing; the layer shows what it returns.
// Main thread only.
#pragma once

#include <vector>

#include "game/model/TrackTypes.h"

class CCommonUserData;
class CScoreTableClient;
class CTrackUserData;

class CTrackRound {
public:
    CTrackRound(CTrackUserData& model, CCommonUserData& common, CScoreTableClient& scoreTable)
        : m_model(model), m_common(common), m_scoreTable(scoreTable)
    {
    }

    // What a finished trace did: the links it claimed (in order) and whether it solved the board,
    // in which case the score has risen by one.
    struct STraceResult {
        std::vector<int> vecClaimed;
        bool bBoardSolved = false;
    };
    STraceResult TraceEnded(const std::vector<SIntPoint>& vecTrace);

    // The round is over: the save data learns the last and best scores (a daily game counts on the
    // day's table only), a new best is saved and submitted, and the round is reported.
    void Finish();

private:
    CTrackUserData& m_model;
    CCommonUserData& m_common;
    CScoreTableClient& m_scoreTable;
};
