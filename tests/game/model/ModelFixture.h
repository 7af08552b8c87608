#pragma once
// A model with its grid and links but no board layer or displays, over a catalogue of the given size.

#include "engine/base/Value.h"
#include "game/SpotData.h"
#include "game/TrackUserData.h"

#include <cstdlib>
#include <string>

inline eng::ValueDict MakeCatalogue(int nRegular, int nIrregular)
{
    eng::ValueDict dict;
    const int nCounts[2] = {nRegular, nIrregular};
    for (int eType = 0; eType < 2; ++eType) {
        eng::ValueList list;
        for (int i = 0; i < nCounts[eType]; ++i) {
            list.push_back(eng::ValueDict{{"file", std::string(ESPOT_NAME_ARR[eType]) + std::to_string(i) + ".png"}});
        }
        if (nCounts[eType] >= 0) {
            dict[ESPOT_NAME_ARR[eType]] = list;
        }
    }
    return dict;
}

class ModelFixture {
public:
    explicit ModelFixture(int nRegular = 42, int nIrregular = 42)
    {
        CSpotData::getInstance()->initWithDictionary(MakeCatalogue(nRegular, nIrregular));
        m_model.Mode01_CreateSpots();
    }

    // Generates board number nQuestion (1-based) at difficulty step nStep from a seed.
    void Generate(int nStep, int nQuestion, long nSeed)
    {
        srand48(nSeed);
        m_model.m_nDifficultyStep = nStep;
        m_model.m_nQuestionCount = nQuestion - 1;
        m_model.Mode01_PokeQuestion();
    }

    CTrackUserData m_model;
};
