#pragma once
// What hosts may read of a tax file without its password or schema: the
// items of its quick-view block, as zero-terminated texts and integers
// copied into the caller's buffers.

class IDMDataFileInfo {
public:
    virtual ~IDMDataFileInfo() = default;
    virtual bool readFile(const char* path) = 0;
    virtual int getStringValue(const char* name, char* buffer, int length) const = 0;
    virtual bool getIntValue(const char* name, int& value) const = 0;
    virtual int getItemCount() const = 0;
    virtual int getItemName(int index, char* buffer, int length) const = 0;
};
