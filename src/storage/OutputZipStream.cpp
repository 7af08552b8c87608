/*
 * Deflates written bytes into an output buffer, the window, and passes each filled part on to the
 * destination. Initialize must come first, and a non-null m_pOutputBuffer marks the deflater as
 * ready. Deflate keeps data back internally, so the output is complete only once Flush has run,
 * which Terminate does before releasing everything. Discard releases without that last step.
 */
#include "storage/OutputZipStream.h"

#include <cstdlib>

#include "engine/base/Log.h"

namespace {
// Indexed by ZIP_COMPRESS_LEVEL, so the order must match the enum: ZIP_COMPRESS_LEVEL_BEST is 2
// and selects 9.
constexpr int kZlibLevels[] = {0, 1, 9, Z_DEFAULT_COMPRESSION};
}

IOutputZipStream::IOutputZipStream(IOutputStream* destination)
    : m_pcDestination(destination)
{
}

IOutputZipStream::~IOutputZipStream()
{
    Terminate();
}

voidpf IOutputZipStream::ZAlloc(voidpf, uInt items, uInt size)
{
    return std::malloc(static_cast<size_t>(items) * size);
}

void IOutputZipStream::ZFree(voidpf, voidpf address)
{
    std::free(address);
}

bool IOutputZipStream::Initialize(unsigned int bufferSize, ZIP_COMPRESS_LEVEL level)
{
    Terminate();
    if (!m_pcDestination) return false;
    m_pOutputBuffer = static_cast<unsigned char*>(std::malloc(bufferSize ? bufferSize : 1));
    if (!m_pOutputBuffer) {
        eng::log("Insufficient memory [%d]", bufferSize);
        return false;
    }
    m_nOutputBufferSize = bufferSize;
    m_sZStream = z_stream {};
    m_sZStream.zalloc = ZAlloc;
    m_sZStream.zfree = ZFree;
    m_sZStream.opaque = this;
    m_sZStream.next_in = nullptr;
    m_sZStream.avail_in = 0;
    ResetWindow();
    // A value outside the enum's range falls back to zlib's default instead of reading past the
    // table.
    const int zlibLevel = level >= ZIP_COMPRESS_LEVEL_NONE && level <= ZIP_COMPRESS_LEVEL_DEFAULT
        ? kZlibLevels[level]
        : Z_DEFAULT_COMPRESSION;
    const int ret = deflateInit(&m_sZStream, zlibLevel);
    if (ret == Z_OK) return true;
    // The deflater was not set up, so only the buffer is freed; the null pointer makes Write
    // return 0 and Terminate do nothing.
    std::free(m_pOutputBuffer);
    m_pOutputBuffer = nullptr;
    eng::log("Failed to call deflateInit. ret:%d %s", ret, m_sZStream.msg ? m_sZStream.msg : "");
    return false;
}

void IOutputZipStream::ResetWindow()
{
    m_sZStream.next_out = m_pOutputBuffer;
    m_sZStream.avail_out = m_nOutputBufferSize;
}

// Returns how many source bytes deflate consumed, not how many compressed bytes came out.
unsigned int IOutputZipStream::Write(const unsigned char* src, unsigned int count)
{
    if (!m_pOutputBuffer) return 0;
    // The cast is needed because zlib declares next_in without const by default; deflate only
    // reads from it.
    m_sZStream.next_in = const_cast<Bytef*>(src);
    m_sZStream.avail_in = count;
    ResetWindow();
    unsigned int consumed = 0;
    while (m_sZStream.avail_in > 0) {
        const int ret = deflate(&m_sZStream, Z_NO_FLUSH);
        if (ret == Z_STREAM_END) continue;
        if (ret != Z_OK) break;
        consumed = count - m_sZStream.avail_in;
        // The used part of the window: with 4096 bytes in all and 1096 still free, 3000 are
        // offered.
        const unsigned int offered = m_nOutputBufferSize - m_sZStream.avail_out;
        // Deflate often takes input without producing output yet, so there is nothing to pass on.
        if (offered == 0) continue;
        const unsigned int taken = m_pcDestination->Write(m_pOutputBuffer, offered);
        if (taken < offered) {
            eng::log("Incomplete write %d/%d", taken, offered);
            return consumed;
        }
        ResetWindow();
    }
    return consumed;
}

bool IOutputZipStream::WriteWindow()
{
    const unsigned int offered = m_nOutputBufferSize - m_sZStream.avail_out;
    if (offered == 0) return true;
    const unsigned int taken = m_pcDestination->Write(m_pOutputBuffer, offered);
    // The window is emptied even after a short write, so the bytes not taken are dropped, not
    // offered again.
    ResetWindow();
    if (taken == offered) return true;
    eng::log("Failed to write data %d/%d", taken, offered);
    return false;
}

bool IOutputZipStream::Flush()
{
    if (!m_pOutputBuffer) return false;
    int ret;
    // Z_OK from Z_FINISH means that more output is waiting for room, so the window is drained and
    // deflate called again. Z_STREAM_END leaves the last part in the window, which the closing
    // WriteWindow sends. After that the stream takes no more data until Initialize runs again.
    while ((ret = deflate(&m_sZStream, Z_FINISH)) == Z_OK) {
        if (!WriteWindow()) return false;
    }
    if (ret != Z_STREAM_END) {
        eng::log("Failed to deflate. ret:%d %s", ret, m_sZStream.msg ? m_sZStream.msg : "");
        return false;
    }
    return WriteWindow();
}

void IOutputZipStream::Terminate()
{
    if (!m_pOutputBuffer) return;
    Flush();
    Discard();
}

void IOutputZipStream::Discard()
{
    if (!m_pOutputBuffer) return;
    deflateEnd(&m_sZStream);
    std::free(m_pOutputBuffer);
    m_pOutputBuffer = nullptr;
}

unsigned int IOutputZipStream::GetCurrentPosition() const
{
    // Counts compressed bytes produced so far, which lags behind the data written until Flush.
    return static_cast<unsigned int>(m_sZStream.total_out);
}
