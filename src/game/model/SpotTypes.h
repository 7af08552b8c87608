#pragma once
// The two kinds of spot picture. A picture is a spot type and an index into that type's list of
// the spot catalogue.

enum ESPOT_TYPE {
    ESPOT_TYPE_REGULAR = 0,
    ESPOT_TYPE_IRREGULAR = 1,
    ESPOT_TYPE_COUNT = 2,
    ESPOT_TYPE_NONE = 255,  // a grid cell without a picture
};
