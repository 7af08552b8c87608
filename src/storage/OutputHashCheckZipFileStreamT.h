// A compressed, keyed-hash-protected file: a zlib stream followed by the MAC of its bytes.
// The file is valid only after Close() (or destruction), which finishes both.
#pragma once

#include "engine/base/Log.h"
#include "storage/OutputHashCheckFileStreamT.h"
#include "storage/OutputZipStream.h"

template <class THash>
class COutputHashCheckZipFileStreamT : public IOutputZipStream {
public:
    COutputHashCheckZipFileStreamT()
        : IOutputZipStream(&m_cFile)
    {
    }
    ~COutputHashCheckZipFileStreamT() override
    {
        Close();
        m_cFile.Close();
    }

    bool Open(const char* path, unsigned int bufferSize, ZIP_COMPRESS_LEVEL level, const unsigned char* key,
        unsigned int keyLength)
    {
        Close();
        if (!Initialize(bufferSize, level)) {
            eng::log("Failed to initialize z stream for %s", path);
            return false;
        }
        if (!m_cFile.Open(path, key, keyLength)) {
            Discard();
            eng::log("[COutputHashCheckZipFileStreamT] Failed to open: %s", path);
            return false;
        }
        return true;
    }

    // True when the whole file, MAC included, reached the disk's cache; false after a failed
    // write (errno tells why, for example a full disk).
    bool Close()
    {
        if (!m_cFile.IsOpened()) return true;
        Terminate();
        if (!m_cFile.IsOpened()) return false;
        const bool appended = m_cFile.AppendMac();
        return m_cFile.Close() && appended;
    }

private:
    COutputHashCheckFileStreamT<THash> m_cFile;
};
