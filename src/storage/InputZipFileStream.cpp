#include "storage/InputZipFileStream.h"

#include "storage/StorageLog.h"

CInputZipFileStream::CInputZipFileStream() : IInputZipStream(&m_cFile) {}

CInputZipFileStream::~CInputZipFileStream() { Close(); }

bool CInputZipFileStream::Open(const char* path, unsigned int bufferSize) {
  if (!m_cFile.Open(path)) {
    StorageLog("[CInputZipFileStream] Failed to open: %s", path);
    return false;
  }
  if (!Initialize(bufferSize)) {
    m_cFile.Close();
    StorageLog("Failed to initialize z stream for %s", path);
    return false;
  }
  return true;
}

void CInputZipFileStream::Close() {
  Terminate();
  m_cFile.Close();
}
