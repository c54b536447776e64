#pragma once
// A byte buffer passed by value whose copies share the bytes: handing an
// entry of a container file on copies nothing, and the bytes are freed with
// the last copy. Not thread-safe (plain counts), like the references it
// stands on.

#include "base/RefCounted.h"

namespace Compress {
using ::cRef;
using ::cRefCounted;
}  // namespace Compress

class cBuffer {
public:
    class cBufferImpl : public Compress::cRefCounted {
    public:
        // Takes the array (from new[]) over.
        cBufferImpl(char* data, long length) : m_pData(data), m_nLength(length) {}
        ~cBufferImpl() override { delete[] m_pData; }
        cBufferImpl(const cBufferImpl&) = delete;
        cBufferImpl& operator=(const cBufferImpl&) = delete;

        char* GetBuffer() const { return m_pData; }
        long GetBufferLength() const { return m_nLength; }

    private:
        char* m_pData;
        long m_nLength;
    };

    // Null data, length 0.
    cBuffer();
    // Owns `data`, an array from new[]; the length is taken as given.
    cBuffer(char* data, long length);
    cBuffer(const cBuffer&) = default;
    cBuffer& operator=(const cBuffer&) = default;
    virtual ~cBuffer();

    char* GetBuffer() const { return m_impl->GetBuffer(); }
    long GetBufferLength() const { return m_impl->GetBufferLength(); }

private:
    Compress::cRef<cBufferImpl> m_impl;
};
