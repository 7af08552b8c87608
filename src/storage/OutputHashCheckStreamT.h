// Feeds every byte written into a keyed hash on its way to an inner output stream.
#pragma once

#include "storage/OutputStream.h"

template <class THash>
class IOutputHashCheckStreamT : public IOutputStream {
public:
    explicit IOutputHashCheckStreamT(IOutputStream* inner)
        : m_pcInner(inner)
    {
    }

    unsigned int Write(const unsigned char* src, unsigned int count) override
    {
        m_cHash.Update(src, count);
        return m_pcInner->Write(src, count);
    }
    unsigned int GetCurrentPosition() const override { return m_pcInner->GetCurrentPosition(); }

protected:
    IOutputStream* m_pcInner;  // a member of the derived class
    THash m_cHash;
};
