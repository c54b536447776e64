#pragma once
// Where the pictures that print forms name are found: below "frw/" in the
// application folder. The names come from form expressions over the tax
// data, so only names that stay inside that folder are opened.

#include <QString>

#include <string>

namespace PeQt {

// The file of the picture, or an empty text for a name that is empty,
// absolute, has a scheme or drive, or a ".." part. "\" counts as "/".
QString formPicturePath(const QString& name);

// The application folder of this library (ends with "/"); a test or a
// program whose content lies apart from its executable points it elsewhere.
std::string applicationFolder();
void setApplicationFolder(const std::string& folder);

}  // namespace PeQt
