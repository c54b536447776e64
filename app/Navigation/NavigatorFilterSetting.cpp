/*
 * Reads and stores the navigator filter in the program settings; reading gives 0 when nothing is
 * stored.
 */
#include "app/Navigation/NavigatorFilterSetting.h"

#include "app/Core/Configuration.h"
#include "app/options/OptionsConst.h"

int readNavigatorFilter() {
    return cConfiguration::theInstance()->GetInt(OptionsConst::iniSecNavigation, OptionsConst::iniValNavFilter, 0);
}

void writeNavigatorFilter(int filter) {
    cConfiguration* settings = cConfiguration::theInstance();
    // Set runs only when Write fails, so the chosen value still holds for this run.
    if (!settings->Write(OptionsConst::iniSecNavigation, OptionsConst::iniValNavFilter, filter))
        settings->Set(OptionsConst::iniSecNavigation, OptionsConst::iniValNavFilter, filter);
}
