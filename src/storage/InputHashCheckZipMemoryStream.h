// Inflates a hash-checked block of memory; usable only when IsValid().
#pragma once

#include "storage/InputHashCheckMemorytream.h"
#include "storage/InputZipStream.h"

class CInputHashCheckZipMemoryStream : public IInputZipStream {
public:
    CInputHashCheckZipMemoryStream(const unsigned char* data, unsigned int size, SHashCheckInfo& info);
    ~CInputHashCheckZipMemoryStream() override = default;

    // The MAC matched and the inflater is ready.
    virtual bool IsValid() const;

private:
    CInputHashCheckMemorytream m_cSource;
    bool m_bValid;
};
