#pragma once
// Applies an installation patch: an ini file whose section "Components"
// names components (one key each, sorted by name); each component's own
// section gives its "Type" ("zip" in any letter case) and its "File"
// (relative to the patch file's folder, or absolute). A zip component is
// unpacked over the installation root with the system's "unzip".

#include <QString>

namespace patchtool {

// The patch's result: 0 every component applied (also none, or a patch
// file that does not exist); 1 a zip component failed; -1 a component of
// unknown type. One warning line names what failed; a failing component
// stops the patch, the components before it stay applied.
int patch(const QString& patchFile);

// 0 unpacked; -2 the zip file does not exist; -3 "unzip" did not start
// within 30 seconds (not installed, say); -4 it ended with an error (a
// damaged archive, a full disk).
int applyZip(const QString& zipPath, const QString& root);

// The installation root: the folder above the program's folder
// ("<root>/bin/patchtool" unpacks into "<root>").
QString installationRoot();

}  // namespace patchtool
