#pragma once
// A desktop opener for tests: records every address it is handed instead of
// starting an application, and answers with a chosen result. It installs
// itself for its lifetime and puts the previous opener back when it goes.

#include "services/UserInteraction.h"

#include <QUrl>

#include <vector>

namespace testkit {

class RecordingOpener : public DesktopOpener {
public:
    explicit RecordingOpener(bool result = true);
    ~RecordingOpener() override;
    RecordingOpener(const RecordingOpener&) = delete;
    RecordingOpener& operator=(const RecordingOpener&) = delete;

    bool open(const QUrl& url) override;
    void setResult(bool result) { m_result = result; }
    const std::vector<QUrl>& urls() const { return m_urls; }

private:
    bool m_result;
    std::vector<QUrl> m_urls;
    DesktopOpener* m_previous;
};

}  // namespace testkit
