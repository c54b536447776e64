#pragma once
// Areas of a page that react to the user in the preview: click targets
// that jump to the dialog where a value is entered, and editable fields.
// Both may belong to a text box.

#include "datamodel/layout/LayoutItem.h"
#include "datamodel/goto/GotoRepresentation.h"

#include <cstdint>
#include <string>

class PrintItemHighLight : public PrintableItem {
public:
    virtual bool isConnectedToBox() const { return m_connectedToBox != 0; }
    void setConnectedToBox(bool connected) { m_connectedToBox = connected ? 1 : 0; }

protected:
    PrintItemHighLight() = default;
    PrintItemHighLight(const PrintItemHighLight&) = default;

    std::int32_t m_connectedToBox = 0;
};

// The jump target of the older form: a dialog, a control and the person and
// record the dialog shows.
class MouseSensiInfo {
public:
    virtual ~MouseSensiInfo();
    virtual const char* getControlName() const = 0;
    virtual const char* getDialogName() const = 0;
    virtual int getPersonId() const = 0;
    virtual int getRecordId() const = 0;
    virtual int getDialogId() const = 0;
};

// A click target: exactly one of the two jump descriptions is present.
class PrintItemMouseSensi : public PrintItemHighLight {
public:
    int getItemType() const override { return ITEM_MOUSE_SENSI; }
    virtual const MouseSensiInfo* getOldGotoInfo() const = 0;
    virtual const GotoNavigation::GotoRepresentation* getNewGotoInfo() const = 0;
    // A new target with the same jump and box link; rectangle, style and
    // colour as a new item has them.
    virtual PrintItemMouseSensi* clone() const = 0;
};

class PrintItemMouseSensiImpl : public PrintItemMouseSensi, public MouseSensiInfo {
public:
    PrintItemMouseSensiImpl() = default;

    const MouseSensiInfo* getOldGotoInfo() const override { return this; }
    const GotoNavigation::GotoRepresentation* getNewGotoInfo() const override { return nullptr; }
    PrintItemMouseSensi* clone() const override;
    // "Dialog <name>   Control <name>   Person(p)  Record(r)", made once.
    const char* getItemText() const override;

    const char* getControlName() const override { return m_controlName.c_str(); }
    const char* getDialogName() const override { return m_dialogName.c_str(); }
    int getPersonId() const override { return m_personId; }
    int getRecordId() const override { return m_recordId; }
    int getDialogId() const override { return m_dialogId; }

    void setControlName(const std::string& name) { m_controlName = name; }
    void setDialog(const std::string& name, int id) {
        m_dialogName = name;
        m_dialogId = id;
    }
    void setPersonId(int id) { m_personId = id; }
    void setRecordId(int id) { m_recordId = id; }

private:
    std::int32_t m_personId = 0;
    std::int32_t m_recordId = 0;
    std::int32_t m_dialogId = 0;
    std::string m_dialogName;
    std::string m_controlName;
    mutable std::string m_text;
};

// A click target whose jump is a target of the jump-target language,
// expanded when the page was laid out.
class PrintItemMouseSensiNewGoto : public PrintItemMouseSensi {
public:
    PrintItemMouseSensiNewGoto() = default;

    const MouseSensiInfo* getOldGotoInfo() const override { return nullptr; }
    const GotoNavigation::GotoRepresentation* getNewGotoInfo() const override { return &m_target; }
    PrintItemMouseSensi* clone() const override;
    // The target's text form, made once.
    const char* getItemText() const override;

    void setTarget(const GotoNavigation::GotoRepresentation& target) { m_target = target; }

private:
    GotoNavigation::GotoRepresentation m_target;
    mutable std::string m_text;
};

// A field the user may type into in the preview.
class PrintItemEditable : public PrintItemHighLight {
public:
    enum ColumnID { COLUMN_KEY = 0, COLUMN_VALUE = 1 };

    int getItemType() const override { return ITEM_EDITABLE; }
    // The data-model entry the field edits.
    virtual const char* getEntryName() const = 0;
    virtual bool isCheckBox() const = 0;
    virtual const PI_Rect& getTextAreaMargin() const = 0;
    virtual int getFontHeight() const = 0;
    virtual int getFontID() const = 0;
    // The field's place in keyboard navigation; 0 for none.
    virtual int getTabID() const = 0;

    // The columns of a row of the edit data-source table: "Key", "Value".
    static const char* getColumnName(ColumnID column);
};

class PrintItemEditableImpl : public PrintItemEditable {
public:
    PrintItemEditableImpl(bool checkBox, const std::string& entryName, const PI_Rect& textAreaMargin, int fontHeight,
                          int fontId, int tabId)
        : m_checkBox(checkBox),
          m_entryName(entryName),
          m_textAreaMargin(textAreaMargin),
          m_fontHeight(fontHeight),
          m_fontId(fontId),
          m_tabId(tabId) {}

    bool isPrintableOnPaper() const override { return true; }
    const char* getItemText() const override { return "Edit"; }
    const char* getEntryName() const override { return m_entryName.c_str(); }
    bool isCheckBox() const override { return m_checkBox; }
    const PI_Rect& getTextAreaMargin() const override { return m_textAreaMargin; }
    int getFontHeight() const override { return m_fontHeight; }
    int getFontID() const override { return m_fontId; }
    int getTabID() const override { return m_tabId; }
    // The base, then the font height and the four margins.
    void scaleItemRect(double f) override;

private:
    bool m_checkBox;
    std::string m_entryName;
    PI_Rect m_textAreaMargin;
    int m_fontHeight;
    int m_fontId;
    int m_tabId;
};
