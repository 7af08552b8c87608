#pragma once

#include "game/TrackUserData.h"
#include "services/AdsDelegate.h"
#include "storage/CommonUserData.h"

// The user data aggregate: the shared save data, the puzzle model and the ad listener.
class CUserData {
public:
    CUserData();

    // The common data's Establish, then the puzzle model's.
    void Establish();
    // Both members' shutdown, common data first.
    void PrepareToShutdown();
    // The save data, then the track data.
    void LoadAllData();

    CCommonUserData m_cCommonUserData;
    CTrackUserData m_cTrackUserData;
    CAdsDelegate m_cAdsDelegate;
};
