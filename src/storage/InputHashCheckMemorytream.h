// A hash-checked block of memory, verified when constructed.
#pragma once

#include "storage/InputHashCheckStream.h"
#include "storage/InputMemoryStream.h"

// A constructor cannot return the result of the check, so the caller has to ask IsHashOk before
// relying on anything read from the object.
class CInputHashCheckMemorytream : public IInputHashCheckStream {
public:
    CInputHashCheckMemorytream(const unsigned char* data, unsigned int size, SHashCheckInfo& info);
    ~CInputHashCheckMemorytream() override = default;

    virtual bool IsHashOk() const;

private:
    CInputMemoryStream m_cMemory;
    bool m_bHashOk;
};
