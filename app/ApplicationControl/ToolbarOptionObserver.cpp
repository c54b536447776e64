/*
 * Watches the settings cache for changes that alter how toolbars look, and has the factory rebuild
 * every toolbar when one arrives. The constructor registers the observer for both sections and the
 * destructor unregisters it from the same list, so a section added to kSections is covered on both
 * sides. A notification only compares the changed key with each shaping key.
 */
#include "app/ApplicationControl/ToolbarOptionObserver.h"

#include "app/ApplicationControl/QTToolbarFactoryUI.h"
#include "app/options/OptionsConst.h"

#include <QString>

namespace {

const char* const kSections[] = {OptionsConst::iniSecToolbar, OptionsConst::iniSecHilfe};
const char* const kShapingKeys[] = {OptionsConst::iniValToolbarStil, OptionsConst::iniValHilfeLinkTyp,
                                    OptionsConst::iniValShowZirkon, OptionsConst::iniValSearchbarVisible};

}  // namespace

ToolbarOptionObserver::ToolbarOptionObserver(QTToolbarFactoryUI* factory) : m_factory(factory) {
    for (const char* section : kSections) cConfiguration::theInstance()->Register(this, section);
}

ToolbarOptionObserver::~ToolbarOptionObserver() {
    for (const char* section : kSections) cConfiguration::theInstance()->Unregister(this, section);
}

void ToolbarOptionObserver::notifyConfigurationChanged(const std::string&, const std::string& key) {
    // Keys arrive in upper case; the section is not compared, so each key
    // counts in either section.
    const QString upperKey = QString::fromStdString(key).toUpper();
    for (const char* shaping : kShapingKeys) {
        // Both sides are upper-cased, so a key spelled in any case matches its shaping key.
        if (upperKey == QString(shaping).toUpper()) {
            // The return stops the loop after the first match, so one notification causes at most
            // one refresh.
            m_factory->refreshAll();
            return;
        }
    }
}
