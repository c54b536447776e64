#pragma once
// Reads the header and the quick-view block of a tax file; the enciphered
// part is never touched, so no password is needed.

#include "datamodel/model/DataFileHeader.h"
#include "datamodel/model/IDMDataFileInfo.h"
#include "datamodel/model/QuickViewInfo.h"

class DMDataFileInfo : public IDMDataFileInfo {
public:
    // The path is used as given: the caller passes it in the file-system
    // encoding.
    bool readFile(const char* path) override;
    // A DATE as "dd.mm.yyyy", any other kind as its plain text. The number
    // of bytes copied with the zero byte; a text that does not fit is cut.
    // 0 without a successful read, for a missing item or no buffer.
    int getStringValue(const char* name, char* buffer, int length) const override;
    // True only for an existing INT item.
    bool getIntValue(const char* name, int& value) const override;
    int getItemCount() const override;
    // The name at position index (from 0) in byte-wise sorted order.
    int getItemName(int index, char* buffer, int length) const override;

private:
    QuickViewInfo m_info;
    DataFileHeader m_header;
    bool m_valid = false;
};
