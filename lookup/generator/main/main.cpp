// codelookup_tablegen --banks-csv FILE | --banks-directory FILE
//                     --postcodes FILE --taxoffices FILE --output FILE
// Reads the inputs, refuses a faulty one with its file and line, and
// writes the tables' source; the output is replaced only when complete.

#include "lookup/generator/LookupInput.h"
#include "lookup/generator/TableSource.h"

#include <QByteArray>
#include <QFileInfo>
#include <QSaveFile>
#include <QString>

#include <iostream>
#include <map>
#include <string>
#include <vector>

namespace {

// Exit status 2 marks a wrong call, set apart from status 1 for unreadable input or an unwritable
// output.
int usage() {
    std::cerr << "Aufruf: codelookup_tablegen (--banks-csv DATEI | --banks-directory DATEI) --postcodes DATEI "
                 "--taxoffices DATEI --output DATEI\n";
    return 2;
}

// Only the last path component goes into the generated source; the path arrives in the local 8-bit
// encoding.
std::string fileName(const std::string& path) {
    return QFileInfo(QString::fromLocal8Bit(path.c_str())).fileName().toStdString();
}

}  // namespace

int main(int argc, char** argv) {
    std::map<std::string, std::string> options;
    // Arguments are read as flag-value pairs, and a repeated flag keeps its last value.
    for (int i = 1; i + 1 < argc; i += 2) options[argv[i]] = argv[i + 1];
    const bool fromDirectory = options.count("--banks-directory") != 0;
    // With both bank options given, the directory wins.
    const std::string banks = fromDirectory ? options["--banks-directory"] : options["--banks-csv"];
    const std::string postcodes = options["--postcodes"];
    const std::string offices = options["--taxoffices"];
    const std::string output = options["--output"];
    // Looking up an absent option inserts an empty value, so an empty string means missing; an
    // even argc means an odd number of arguments, so one flag lacks its value.
    if (argc % 2 == 0 || banks.empty() || postcodes.empty() || offices.empty() || output.empty()) return usage();

    using namespace codelookup;
    try {
        Tables tables;
        tables.banks = readFile(banks, fromDirectory ? readBankDirectory : readBankCsv);
        tables.postcodes = readFile(postcodes, readPostcodeCsv);
        tables.taxOffices = readFile(offices, readTaxOfficeCsv);
        // Throws InputError, naming these paths, for duplicate keys or an empty table.
        sortTables(tables, banks, postcodes, offices);

        const std::string source = tableSource(tables, {fileName(banks), fileName(postcodes), fileName(offices)});
        // QSaveFile writes to a temporary file and replaces the output only on commit; after a
        // failed open, short write or failed commit, the old output stays as it was.
        QSaveFile file(QString::fromLocal8Bit(output.c_str()));
        if (!file.open(QIODevice::WriteOnly) ||
            file.write(source.data(), static_cast<qint64>(source.size())) != static_cast<qint64>(source.size()) ||
            !file.commit()) {
            std::cerr << "codelookup_tablegen: " << output << ": nicht schreibbar\n";
            return 1;
        }
    } catch (const InputError& error) {
        std::cerr << "codelookup_tablegen: " << error.what() << "\n";
        return 1;
    }
    return 0;
}
