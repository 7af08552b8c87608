/*
 * Deflates into a file it owns. Close first finishes the zlib stream, which still sends bytes to
 * the file, and only then closes the file.
 */
#include "storage/OutputZipFileStream.h"

#include "engine/base/Log.h"

COutputZipFileStream::COutputZipFileStream()
    : IOutputZipStream(&m_cFile)
{
}

COutputZipFileStream::~COutputZipFileStream()
{
    // Has to run here: by the time the base destructor calls Terminate, m_cFile is already
    // destroyed and could not take the last bytes.
    Close();
}

bool COutputZipFileStream::Open(const char* path, unsigned int bufferSize, ZIP_COMPRESS_LEVEL level)
{
    Close();
    // Comes before the file is opened, because opening truncates: a failed setup leaves an
    // existing file untouched.
    if (!Initialize(bufferSize, level)) {
        eng::log("Failed to initialize z stream for %s", path);
        return false;
    }
    if (!m_cFile.Open(path)) {
        Discard();
        eng::log("[COutputZipFileStream] Failed to open: %s", path);
        return false;
    }
    return true;
}

void COutputZipFileStream::Close()
{
    if (!m_cFile.IsOpened()) return;
    Terminate();
    m_cFile.Close();
}
