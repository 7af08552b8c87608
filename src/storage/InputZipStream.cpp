/*
 * Inflates a zlib stream on demand, pulling compressed bytes from the source through one input
 * buffer. Initialize must succeed before Read gives anything, and Terminate undoes it. A non-null
 * m_pInputBuffer marks the inflater as set up, and the other methods test it. Input that one Read
 * leaves unused stays in the buffer, tracked by next_in and avail_in, for the next Read.
 */
#include "storage/InputZipStream.h"

#include <cstdlib>
#include <cstring>

#include "engine/base/Log.h"

IInputZipStream::IInputZipStream(IInputStream* source)
    : m_pcSource(source)
{
}

IInputZipStream::~IInputZipStream()
{
    Terminate();
}

voidpf IInputZipStream::ZAlloc(voidpf, uInt items, uInt size)
{
    // Widening before the multiplication matters where size_t has 64 bits: 70000 items of 70000
    // bytes would wrap in 32-bit arithmetic and give too small a block.
    return std::malloc(static_cast<size_t>(items) * size);
}

void IInputZipStream::ZFree(voidpf, voidpf address)
{
    std::free(address);
}

bool IInputZipStream::InitInflater()
{
    m_sZStream.next_in = m_pInputBuffer;
    // Starts with no input, which also drops the compressed bytes left over from before a Rewind.
    m_sZStream.avail_in = 0;
    const int ret = inflateInit(&m_sZStream);
    if (ret == Z_OK) return true;
    eng::log("Failed to call inflateInit. ret:%d %s", ret, m_sZStream.msg ? m_sZStream.msg : "");
    return false;
}

bool IInputZipStream::Initialize(unsigned int bufferSize)
{
    // Releases an earlier inflater first, so a repeated call does not leak it.
    Terminate();
    if (!m_pcSource) return false;
    m_pInputBuffer = static_cast<unsigned char*>(std::malloc(bufferSize ? bufferSize : 1));
    if (!m_pInputBuffer) {
        eng::log("Insufficient memory [%d]", bufferSize);
        return false;
    }
    m_nInputBufferSize = bufferSize;
    m_sZStream = z_stream {};
    m_sZStream.zalloc = ZAlloc;
    m_sZStream.zfree = ZFree;
    m_sZStream.opaque = this;
    if (InitInflater()) return true;
    // Clearing the pointer as well keeps Terminate from calling inflateEnd on an inflater that was
    // never set up.
    std::free(m_pInputBuffer);
    m_pInputBuffer = nullptr;
    return false;
}

void IInputZipStream::Terminate()
{
    if (!m_pInputBuffer) return;
    inflateEnd(&m_sZStream);
    std::free(m_pInputBuffer);
    m_pInputBuffer = nullptr;
}

unsigned int IInputZipStream::Read(void* dst, unsigned int count)
{
    if (!m_pInputBuffer) return 0;
    m_sZStream.next_out = static_cast<Bytef*>(dst);
    m_sZStream.avail_out = count;
    // Input left from the previous call comes first in the stream, so it is used up before the
    // source is asked for more.
    if (m_sZStream.avail_in > 0) {
        const int ret = inflate(&m_sZStream, Z_SYNC_FLUSH);
        if (ret != Z_OK && ret != Z_STREAM_END) {
            eng::log("Failed to inflate. ret:%d %s", ret, m_sZStream.msg ? m_sZStream.msg : "");
            return 0;
        }
        if (m_sZStream.avail_out == 0) return count;
    }
    unsigned int produced = 0;
    while (m_sZStream.avail_out > 0) {
        const unsigned int pending = m_sZStream.avail_in;
        // Moves the unused input to the front to make room behind it. With a buffer of 4096 bytes
        // and 96 pending, the source is asked for up to 4000 bytes, placed at offset 96. The
        // regions may overlap, hence memmove.
        if (pending > 0) std::memmove(m_pInputBuffer, m_sZStream.next_in, pending);
        m_sZStream.next_in = m_pInputBuffer;
        m_sZStream.avail_in =
            pending + m_pcSource->Read(m_pInputBuffer + pending, m_nInputBufferSize - pending);
        const int ret = inflate(&m_sZStream, Z_SYNC_FLUSH);
        if (ret == Z_OK) {
            produced = count - m_sZStream.avail_out;
        } else if (ret == Z_STREAM_END) {
            // The zlib stream is complete, so the count may be short; further reads get
            // Z_STREAM_END again and return 0.
            return count - m_sZStream.avail_out;
        } else {
            // A source that runs dry before the end of the zlib stream also lands here: inflate
            // can make no progress and returns Z_BUF_ERROR, which ends the loop instead of letting
            // it spin.
            eng::log("Failed to call inflate. ret:%d %s", ret, m_sZStream.msg ? m_sZStream.msg : "");
            break;
        }
    }
    return produced;
}

unsigned int IInputZipStream::Skip(unsigned int count)
{
    if (count == 0) return 0;
    // Compressed data cannot be jumped over, so the bytes are inflated into a scratch block as
    // large as the whole distance and thrown away.
    void* scratch = std::malloc(count);
    if (!scratch) {
        eng::log("Failed to skip [%d] due to insufficient memory", count);
        return 0;
    }
    const unsigned int skipped = Read(scratch, count);
    std::free(scratch);
    return skipped;
}

bool IInputZipStream::Rewind()
{
    if (!m_pInputBuffer) return false;
    // The source goes back first; if it cannot, the inflater is left as it was. The allocator
    // hooks in m_sZStream survive inflateEnd, so InitInflater can run again without Initialize.
    if (!m_pcSource->Rewind()) return false;
    inflateEnd(&m_sZStream);
    return InitInflater();
}

long long IInputZipStream::GetCurrentPosition() const
{
    // Counts decompressed bytes, not the position in the source; inflateInit sets it back to 0.
    return static_cast<long long>(m_sZStream.total_out);
}

bool IInputZipStream::IsEndOfStream() const
{
    return m_pcSource && m_pcSource->IsEndOfStream() && m_sZStream.avail_in == 0;
}
