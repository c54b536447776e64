#pragma once
// The demo content in a scratch folder of its own, with a data manager on
// its schema and a filled case: what fuzz targets read their inputs into,
// and where their seeds come from. Made on first use; one per process.

#include <string>

class DataManager;

namespace democontent {

class DemoCase {
public:
    static DemoCase& instance();

    DataManager& manager();
    // Back to the filled case (name, income, birthday, two children).
    void refill();
    // Writes the bytes into the scratch folder; the file's path.
    std::string write(const std::string& name, const std::string& bytes) const;
    // The filled case saved as a tax file, with the password or without.
    std::string savedCase(const std::string& password);
    const std::string& folder() const { return m_folder; }

private:
    DemoCase();

    std::string m_folder;
};

}  // namespace democontent
