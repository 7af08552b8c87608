// A file whose written bytes all pass through a keyed hash; the owner appends the MAC.
#pragma once

#include "engine/base/Log.h"
#include "storage/OutputFileStream.h"
#include "storage/OutputHashCheckStreamT.h"

template <class THash>
class COutputHashCheckFileStreamT : public IOutputHashCheckStreamT<THash> {
public:
    COutputHashCheckFileStreamT()
        : IOutputHashCheckStreamT<THash>(&m_cFile)
    {
    }

    // Opens (truncates) the file and begins the keyed hash with the key.
    bool Open(const char* path, const unsigned char* key, unsigned int keyLength)
    {
        if (!m_cFile.Open(path)) {
            eng::log("[COutputHashCheckFileStreamT] Failed to open: %s", path);
            return false;
        }
        this->m_cHash.Begin(key, keyLength);
        return true;
    }
    bool Close() { return m_cFile.Close(); }
    bool IsOpened() const { return m_cFile.IsOpened(); }

    // Finishes the keyed hash and writes the MAC straight to the file, not through the hash.
    bool AppendMac()
    {
        unsigned char mac[THash::MAC_SIZE];
        this->m_cHash.End(mac);
        return m_cFile.Write(mac, THash::MAC_SIZE) == THash::MAC_SIZE;
    }

private:
    COutputFileStream m_cFile;
};
