/*
 * Inflates a zlib stream straight from a file, with no MAC check. Open needs both the file and the
 * inflater, and undoes the first if the second fails; Close releases them in the opposite order.
 */
#include "storage/InputZipFileStream.h"

#include "engine/base/Log.h"

CInputZipFileStream::CInputZipFileStream()
    : IInputZipStream(&m_cFile)
{
}

CInputZipFileStream::~CInputZipFileStream()
{
    Close();
}

bool CInputZipFileStream::Open(const char* path, unsigned int bufferSize)
{
    if (!m_cFile.Open(path)) {
        eng::log("[CInputZipFileStream] Failed to open: %s", path);
        return false;
    }
    if (!Initialize(bufferSize)) {
        m_cFile.Close();
        eng::log("Failed to initialize z stream for %s", path);
        return false;
    }
    return true;
}

void CInputZipFileStream::Close()
{
    Terminate();
    m_cFile.Close();
}
