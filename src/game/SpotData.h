#pragma once
// The catalogue of spot pictures, read once at start-up from "spot.plist".
//
// The file is a dictionary of two arrays, "regular" (spot type 0) and "irregular" (spot type 1); an
// entry's position is the picture's index and its "file" string names a plain image file. The same
// pictures are packed into the sheet "spot_sheet.plist" under their "file" names; pictures are drawn
// from the sheet when it has them (a board then draws all its pictures from one texture) and from
// the plain files otherwise. Main thread.

#include "engine/base/Value.h"
#include "game/model/SpotTypes.h"

#include <string>
#include <vector>

namespace eng {
class Sprite;
}

#define ESPOT_NAME_REGULAR "regular"
#define ESPOT_NAME_IRREGULAR "irregular"
extern const char* const ESPOT_NAME_ARR[ESPOT_TYPE_COUNT];

class CSpotData {
public:
    // Cells of the largest board that can need a picture of their own.
    static constexpr int MIN_DISTINCT_PICTURES = 24;

    static CSpotData* getInstance();
    static void purgeInstance();

    // Reads "spot.plist". A catalogue that cannot fill a board (an empty type, fewer than
    // MIN_DISTINCT_PICTURES pictures in all) is refused: logged, kept empty, false returned.
    bool init();
    // The same check and hand-over for a dictionary already in memory.
    bool initWithDictionary(const eng::ValueDict& dict);

    // True when a board can be generated from the held catalogue.
    bool IsPlayable() const;

    int GetEntryCount(int eType) const;
    bool GetValueVector(int eType, eng::ValueList& out) const;
    // Points a sprite at a picture named by an entry's "file": the sheet's frame when the sheet
    // holds it, else the plain file (an empty sprite when that is missing too). Spots and links
    // keep their sprites from board to board and only change the picture.
    void SetPicture(eng::Sprite& sprite, const std::string& strFile);
    // The "file" of entry nIndex; empty when the type is missing. nIndex must lie within the array.
    // The names are read once with the catalogue and shared: nothing is copied or built per call.
    const std::string& GetTextureName(int eType, int nIndex) const;

private:
    const eng::ValueList* ListOf(int eType) const;
    bool CanFillABoard() const;  // logs why not
    void ReadFileNames();

    eng::ValueDict m_dictSpots;
    std::vector<std::string> m_vecFiles[ESPOT_TYPE_COUNT];  // the "file" of every entry, by type
    bool m_bSheetTried = false;  // the picture sheet is loaded with the first picture
};
