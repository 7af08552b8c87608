// The scratch-folder fixture for character tests: the small pet of PetFiles.h written and the
// character data started on it.
#pragma once

#include "character/PetFiles.h"
#include "engine/base/Context.h"
#include "engine/armature/ArmatureFixture.h"

namespace charactertest {

class CharacterTest : public armaturetest::ArmatureTest {
protected:
    void SetUp() override
    {
        ArmatureTest::SetUp();
        WritePetFiles(m_dir);
        RestartCharacterData();
    }
    // Rewrites the catalogues and starts the character data again.
    void WriteCatalogues(const eng::ValueDict& dictCostumes, const eng::ValueDict& dictHeadParts)
    {
        charactertest::WriteCatalogues(m_dir, dictCostumes, dictHeadParts);
        RestartCharacterData();
    }
    void RestartCharacterData()
    {
        eng::context().files().purgeCachedEntries();
        eng::context().armatures().removeAll();
        CCharacterData::purgeInstance();
        CCharacterData::getInstance()->init();
    }
    // The look filling every slot s with costume 100 + s and head part 200 + s.
    static CharacterHeadParts FullHeadParts()
    {
        CharacterHeadParts ids{};
        for (int i = 0; i < EBASECHAR_HEAD_PARTS_COUNT; ++i) ids[size_t(i)] = 200 + i;
        return ids;
    }
    static CharacterCostumes FullCostumes()
    {
        CharacterCostumes ids{};
        for (int i = 0; i < EBASECHAR_COSTUME_PARTS_COUNT; ++i) ids[size_t(i)] = 100 + i;
        return ids;
    }
};

}  // namespace charactertest
