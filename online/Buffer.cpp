/*
 * Constructs buffers whose counted, shared implementation owns and frees the bytes.
 */
#include "online/Buffer.h"

cBuffer::cBuffer() : m_impl(new cBufferImpl(nullptr, 0)) {}

cBuffer::cBuffer(char* data, long length) : m_impl(new cBufferImpl(data, length)) {}

cBuffer::~cBuffer() = default;
