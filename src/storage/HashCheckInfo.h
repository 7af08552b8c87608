// How a hash-checked input verifies its trailing MAC.
#pragma once

struct SHashCheckInfo {
    unsigned int m_nChunkSize;    // verification read size and inflater buffer size; above 32
    const unsigned char* m_pKey;  // not owned
    unsigned int m_nKeyLength;
    unsigned char* m_pStoredMac;  // optional: receives the 32 bytes found at the end of the file
};
