#include "character/CharacterData.h"

CCharacterData* CCharacterData::s_pInstance = nullptr;

CCharacterData* CCharacterData::getInstance()
{
    if (!s_pInstance) s_pInstance = new CCharacterData();
    return s_pInstance;
}

void CCharacterData::purgeInstance()
{
    delete s_pInstance;
    s_pInstance = nullptr;
}

bool CCharacterData::init() { return true; }
