#pragma once

// Catalogue of the pet characters: armature data sets, costumes, head parts, motions and emoji.
class CCharacterData {
public:
    static CCharacterData* getInstance();
    // Destroys the catalogue; the next getInstance makes a new, uninitialised one.
    static void purgeInstance();

    bool init();

private:
    CCharacterData() = default;
    static CCharacterData* s_pInstance;
};
