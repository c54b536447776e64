/*
 * Counts nested builders in the schema context: construction increments the counter, destruction
 * decrements it without going below zero, and a request is the outermost one while the count is
 * below two.
 */
#include "datamodel/model/NodeSetDefaultRequests.h"

#include "datamodel/model/DMSchemaContext.h"

NodeSetDefaultRequests::NodeSetDefaultRequests(DMSchemaContext& context) : m_context(context) {
    ++m_context.m_setDefaultRequests;
}

NodeSetDefaultRequests::~NodeSetDefaultRequests() {
    if (m_context.m_setDefaultRequests > 0) --m_context.m_setDefaultRequests;
}

NodeSetDefaultRequests::operator bool() const { return m_context.m_setDefaultRequests < 2; }
