// An input whose last 32 bytes are the HMAC of everything before them. After a successful
// check, reads stop where the MAC begins; before one (or after a failed one) nothing is readable.
#pragma once

#include "storage/HashCheckInfo.h"
#include "storage/InputStream.h"

class IInputHashCheckStream : public IInputStream {
public:
    explicit IInputHashCheckStream(IInputStream* inner);

    unsigned int Read(void* dst, unsigned int count) override;
    bool Rewind() override;
    unsigned int Skip(unsigned int count) override;
    long long GetCurrentPosition() const override;
    bool IsEndOfStream() const override;
    virtual ~IInputHashCheckStream() = default;

    // Verifies the trailing MAC and leaves the inner stream rewound; totalSize becomes its length.
    bool HashCheck(long long& totalSize, SHashCheckInfo& info);
    // Streams the input once through buffer (chunkSize bytes), holding back the last 32 bytes.
    template <class THmac>
    bool HmacShaTest(long long& totalSize, const unsigned char* key, unsigned int keyLength,
        unsigned int chunkSize, unsigned char* buffer, unsigned char* storedMac);

protected:
    IInputStream* m_pcInner;  // a member of the derived class
    unsigned int m_nMacSize = 0;
    long long m_nPayloadEnd = 0;

private:
    unsigned int ClampToPayload(unsigned int count) const;
};
