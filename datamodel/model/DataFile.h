#pragma once

class DMSchemaContext;

// The tax file bound to a schema's tree, as far as its nodes see it: its
// change state and its read-only flag.
class DataFile {
public:
    enum DataState { Unchanged = 0, DataChanged = 1, SettingsChanged = 2 };

    explicit DataFile(DMSchemaContext& context) : m_schemaContext(context) {}
    DataFile(const DataFile&) = delete;
    DataFile& operator=(const DataFile&) = delete;

    // Settings alone do not make a never saved file changed; a data change
    // makes it an old file.
    void setDataState(DataState state);
    DataState getDataState() const { return m_dataState; }
    // Stored as false unless sm_isReadOnlyEnabled; switching it on marks
    // the tree clean first.
    void setReadOnly(bool readOnly);
    bool isReadOnly() const { return m_readOnly; }

    static bool sm_isReadOnlyEnabled;

    DMSchemaContext& m_schemaContext;
    bool m_readOnly = false;
    DataState m_dataState = Unchanged;
    bool m_newFile = true;
};
