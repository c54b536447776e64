/*
 * Builds the checker's tree lines and records on each one a pointer to itself under Qt::UserRole,
 * which fromIndexData reads back from a model index. The constructors differ in their parent (the
 * tree or a message line), in the tool tip, and in the detail flag. The destination widget is
 * looked up once from the rule through the checker's static lookup, using the shared dialog
 * engine. The icon name is stored under IconNameRole next to the icon, so iconName can report it
 * later.
 */
#include "app/DialogSystem/UI/ValidationListItem.h"

#include "app/DialogSystem/UI/ValidationPreview.h"
#include "app/DialogSystem/controls/ADL_Control.h"
#include "app/QtExtensions/PixmapManager.h"

#include <QPixmap>

namespace {

// Registers the pointer type with Qt's meta-type system during static initialisation, so it can be
// carried in a QVariant.
const int kRegistered = qRegisterMetaType<ValidationListItem*>("ValidationListItem*");

}  // namespace

ValidationListItem::ValidationListItem(ValidationPreview* owner, const QString& text)
    : QTreeWidgetItem(owner, QStringList(text)), m_owner(owner) {
    storeSelf();
}

ValidationListItem::ValidationListItem(ADL_Control* control, ADL_Validation* validation, bool kind,
                                       ValidationPreview* owner, const QString& text)
    : QTreeWidgetItem(owner, QStringList(text)),
      m_kind(kind),
      m_destination(ValidationPreview::getDestinationUIControl(validation, ADL_Control::m_pDlgMan)),
      m_validation(validation),
      m_control(control),
      m_owner(owner) {
    setData(0, Qt::ToolTipRole, text);
    storeSelf();
}

ValidationListItem::ValidationListItem(ADL_Control* control, ADL_Validation* validation, bool kind,
                                       ValidationListItem* parent, ValidationPreview* owner, const QString& text)
    : QTreeWidgetItem(parent, QStringList(text)),
      m_kind(kind),
      m_destination(ValidationPreview::getDestinationUIControl(validation, ADL_Control::m_pDlgMan)),
      m_validation(validation),
      m_control(control),
      m_owner(owner),
      m_detail(true) {
    storeSelf();
}

void ValidationListItem::storeSelf() {
    (void)kRegistered;
    // Stored in column 0 only, which is the tree's single column.
    setData(0, Qt::UserRole, QVariant::fromValue(this));
}

void ValidationListItem::setIconName(const char* name) {
    setData(0, IconNameRole, QString::fromLatin1(name));
    QPixmap* picture = PixmapManager::theInstance()->getPixmap(name);
    // The name is stored even when the picture is missing; the icon is then empty.
    setIcon(0, picture ? QIcon(*picture) : QIcon());
}

ValidationListItem* ValidationListItem::fromIndexData(const QVariant& data) {
    // Returns null when the data holds no line pointer.
    return data.canConvert<ValidationListItem*>() ? data.value<ValidationListItem*>() : nullptr;
}
