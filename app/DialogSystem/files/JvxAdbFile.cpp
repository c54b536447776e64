#include "app/DialogSystem/files/JvxAdbFile.h"

#include <istream>
#include <iterator>

JvxAdbFile::JvxAdbFile(DMStringRes& strings, AdbService::AdbFileHeader& header) : AdbFile(strings, header) {}

JvxAdbFile::~JvxAdbFile() = default;

bool JvxAdbFile::readNodes(std::istream& in) {
    m_data.clear();
    m_data.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}
