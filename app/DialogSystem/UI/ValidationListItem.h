#pragma once
// One line of the checker: a message line (a rule that reports) or the
// detail line under it (explanation and links), or the plain line shown when
// nothing reports. Every line stores a pointer to itself under Qt::UserRole,
// so the checker's delegate finds the line of a model index.

#include <QMetaType>
#include <QTreeWidgetItem>

class ADL_Control;
class ADL_Validation;
class DialogSystem;
class UI_Control;
class ValidationPreview;

class ValidationListItem : public QTreeWidgetItem {
public:
    // The name of the line's kind icon (Qt::UserRole + 1).
    static constexpr int IconNameRole = Qt::UserRole + 1;

    // The no-message line.
    ValidationListItem(ValidationPreview* owner, const QString& text);
    // A message line; the text is also its tool tip.
    ValidationListItem(ADL_Control* control, ADL_Validation* validation, bool kind, ValidationPreview* owner,
                       const QString& text);
    // The detail line under a message line.
    ValidationListItem(ADL_Control* control, ADL_Validation* validation, bool kind, ValidationListItem* parent,
                       ValidationPreview* owner, const QString& text);

    ADL_Validation* getValidation() const { return m_validation; }
    ADL_Control* getControl() const { return m_control; }
    void setLinkActive(bool active) { m_linkActive = active; }
    bool isLinkActive() const { return m_linkActive; }
    UI_Control* getDestControl() const { return m_destination; }
    ValidationPreview* getOwner() const { return m_owner; }
    bool isKindLine() const { return m_kind; }
    bool isRead() const { return m_read; }
    void setRead(bool read) { m_read = read; }
    bool isDetail() const { return m_detail; }

    void setIconName(const char* name);
    QString iconName() const { return data(0, IconNameRole).toString(); }

    // The line of a model index, or null.
    static ValidationListItem* fromIndexData(const QVariant& data);

private:
    void storeSelf();

    bool m_kind = false;
    UI_Control* m_destination = nullptr;
    ADL_Validation* m_validation = nullptr;
    ADL_Control* m_control = nullptr;
    bool m_linkActive = false;
    ValidationPreview* m_owner;
    bool m_read = false;
    bool m_detail = false;
};

Q_DECLARE_METATYPE(ValidationListItem*)
