/*
 * Answers the file dialog's "Files of type:" label with "Typ:" and passes every other text to the
 * loaded translation.
 */
#include "app/Main/JVXTranslator.h"

#include <cstring>

QString JVXTranslator::translate(const char* context, const char* sourceText, const char* disambiguation,
                                 int n) const {
    if (context && sourceText && std::strcmp(context, "QFileDialog") == 0 &&
        std::strcmp(sourceText, "Files of type:") == 0)
        return QStringLiteral("Typ:");
    return QTranslator::translate(context, sourceText, disambiguation, n);
}
