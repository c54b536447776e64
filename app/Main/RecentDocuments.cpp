/*
 * Keeps one process-wide sink pointer: current falls back to a sink that ignores every document
 * while none is installed, and install hands back the previous pointer so callers can restore it.
 */
#include "app/Main/RecentDocuments.h"

namespace {

class NoRecentDocuments : public RecentDocumentsSink {
public:
    void noteNewRecentDocument(const std::string&) override {}
};

RecentDocumentsSink* installedSink = nullptr;

}  // namespace

RecentDocumentsSink& RecentDocumentsSink::current() {
    static NoRecentDocuments standard;
    return installedSink ? *installedSink : standard;
}

RecentDocumentsSink* RecentDocumentsSink::install(RecentDocumentsSink* sink) {
    RecentDocumentsSink* previous = installedSink;
    installedSink = sink;
    return previous;
}
