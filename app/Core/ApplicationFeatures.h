#pragma once
// Optional features of the program, switched by the tax content rather
// than compiled in: each is a BOOL node "/.System.Program.AppModules.<name>".
// A missing node, or one holding anything but a BOOL, is off. Nothing is
// cached, so a switch follows the schema loaded at the time of the call.

#include <string>

class ApplicationFeatures {
public:
    static ApplicationFeatures* theInstance();

    ApplicationFeatures(const ApplicationFeatures&) = delete;
    ApplicationFeatures& operator=(const ApplicationFeatures&) = delete;

    bool featureEnabled(const std::string& name) const;

private:
    ApplicationFeatures() = default;
};
