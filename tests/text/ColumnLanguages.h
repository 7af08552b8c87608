// One language number per column of the message table, in column order.
#pragma once

#include "text/MessageData.h"

constexpr ELANGUAGE s_aeColumnLanguages[CMessageData::LANGUAGE_COLUMN_COUNT] = {
    ELANGUAGE_ENGLISH,  ELANGUAGE_CHINESE_SIMPLIFIED, ELANGUAGE_CHINESE_TRADITIONAL,
    ELANGUAGE_JAPANESE, ELANGUAGE_INDONESIAN,         ELANGUAGE_THAI,
    ELANGUAGE_KOREAN,   ELANGUAGE_RUSSIAN,            ELANGUAGE_SPANISH,
    ELANGUAGE_PORTUGUESE,
};
