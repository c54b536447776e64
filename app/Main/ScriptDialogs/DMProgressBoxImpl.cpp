/*
 * Keeps the open progress boxes in a map keyed by caption. open creates and shows a box, and each
 * update forwards to it and answers whether it is still uncancelled. close deletes the box, whose
 * destructor calls forget to drop the map entry.
 */
#include "app/Main/ScriptDialogs/DMProgressBoxImpl.h"

#include "app/Main/ScriptDialogs/DMProgressBoxDialog.h"

#include <QCoreApplication>
#include <QProgressBar>

#include <algorithm>
#include <climits>
#include <cmath>

DMProgressBoxImpl* DMProgressBoxImpl::theInstance() {
    static DMProgressBoxImpl instance;
    return &instance;
}

DMProgressBoxImpl::~DMProgressBoxImpl() {
    // Widgets outlive the application object only at the very end of the
    // process; then they are left to it.
    if (!QCoreApplication::instance()) return;
    // A box's destruction takes it out of the list: each leaves the list
    // first.
    while (!m_boxes.empty()) {
        DMProgressBoxDialog* box = m_boxes.begin()->second;
        // The entry is erased before delete, so the box's own forget call finds nothing, and the
        // map never changes under this loop.
        m_boxes.erase(m_boxes.begin());
        delete box;
    }
}

bool DMProgressBoxImpl::open(const std::string& caption, const std::string& text, double maximum,
                             bool showRemainingTime, bool showCancelButton) {
    if (m_boxes.count(caption)) return false;
    // The maximum is fitted into 0 to INT_MAX: 99.9 gives 99, and 1e12 gives INT_MAX.
    auto* box = new DMProgressBoxDialog(this, caption, text, toBarValue(maximum, 0, INT_MAX), showRemainingTime,
                                        showCancelButton);
    m_boxes.emplace(caption, box);
    box->show();
    return true;
}

bool DMProgressBoxImpl::update(const std::string& caption, double value) {
    DMProgressBoxDialog* dialog = box(caption);
    if (!dialog) return false;
    const QProgressBar* bar = dialog->progressBar();
    // The value is fitted into the bar's current range: 7.9 on a 0-5 bar gives 5.
    dialog->setProgress(toBarValue(value, bar->minimum(), bar->maximum()));
    return !dialog->cancelButtonClicked();
}

bool DMProgressBoxImpl::update(const std::string& caption) {
    DMProgressBoxDialog* dialog = box(caption);
    if (!dialog) return false;
    dialog->incProgress();
    return !dialog->cancelButtonClicked();
}

bool DMProgressBoxImpl::update(const std::string& caption, const std::string& text) {
    DMProgressBoxDialog* dialog = box(caption);
    if (!dialog) return false;
    dialog->updateMessage(text);
    return !dialog->cancelButtonClicked();
}

bool DMProgressBoxImpl::exists(const std::string& caption) { return m_boxes.count(caption) != 0; }

bool DMProgressBoxImpl::close(const std::string& caption) {
    DMProgressBoxDialog* dialog = box(caption);
    if (!dialog) return false;
    // No erase here, because the box's destructor calls forget, which removes the entry.
    delete dialog;
    return true;
}

DMProgressBoxDialog* DMProgressBoxImpl::box(const std::string& caption) const {
    const auto found = m_boxes.find(caption);
    return found == m_boxes.end() ? nullptr : found->second;
}

void DMProgressBoxImpl::forget(const std::string& caption, const DMProgressBoxDialog* box) {
    const auto found = m_boxes.find(caption);
    // The pointer check leaves alone an entry that belongs to a different box of the same caption.
    if (found != m_boxes.end() && found->second == box) m_boxes.erase(found);
}

int DMProgressBoxImpl::toBarValue(double value, int minimum, int maximum) {
    if (std::isnan(value)) value = 0;
    // Clamping as a double before the cast matters, since converting a double outside int's range
    // to int is undefined. For example, (-2.3, 0, 10) floors to -3 and clamps to 0, while (4.8, 0,
    // 10) gives 4.
    return static_cast<int>(std::clamp(std::floor(value), static_cast<double>(minimum), static_cast<double>(maximum)));
}
