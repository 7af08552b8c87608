#pragma once

#include "game/TrackUserData.h"
#include "services/AdsDelegate.h"
#include "services/ScoreTableClient.h"
#include "storage/CommonUserData.h"

// The user data aggregate: the shared save data with its score-table client, the puzzle model and
// the ad listener.
class CUserData {
public:
    CUserData();

    // The score-table client becomes the bridges' listener, then the puzzle model's Establish.
    void Establish();
    // Both members' shutdown, the score-table client first.
    void PrepareToShutdown();
    // The save data, then the track data.
    void LoadAllData();

    CCommonUserData m_cCommonUserData;
    CScoreTableClient m_cScoreTableClient{m_cCommonUserData};
    CTrackUserData m_cTrackUserData;
    CAdsDelegate m_cAdsDelegate;
};
