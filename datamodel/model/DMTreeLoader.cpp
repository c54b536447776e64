#include "datamodel/model/DMTreeLoader.h"

std::uint8_t DMTreeLoader::sm_fileHasDebugInfo = 0;
