#include "AccessibleInterfaces.h"

#include "AccessibleComboBox.h"
#include "AccessibleForm.h"
#include "AccessibleLineEdit.h"
#include "AccessibleLink.h"
#include "AccessiblePicture.h"
#include "Announcement.h"
#include "framework/layout/LinkLabel.h"
#include "framework/pictures/PictureView.h"

#include <QComboBox>
#include <QLineEdit>

namespace {

// Qt's factories are plain functions.
const QMetaObject* applicationWindowClass = nullptr;

// Qt asks with the object's class first, then with each base class in turn.
QAccessibleInterface* createInterface(const QString& className, QObject* object) {
    if (className == QLatin1String("QLineEdit"))
        return new AccessibleLineEdit(static_cast<QLineEdit*>(object));
    if (className == QLatin1String("QComboBox") && !static_cast<QComboBox*>(object)->isEditable())
        return new AccessibleComboBox(static_cast<QComboBox*>(object));
    if (className == QLatin1String("LinkLabel"))
        return new AccessibleLink(static_cast<LinkLabel*>(object));
    if (className == QLatin1String("PictureView"))
        return new AccessiblePicture(static_cast<PictureView*>(object));
    if (applicationWindowClass && className == QLatin1String(applicationWindowClass->className()))
        return new AccessibleForm(static_cast<QWidget*>(object));
    if (className == QLatin1String("Announcement") && Announcement::isNotification())
        return new AccessibleAnnouncement(static_cast<Announcement*>(object));
    return nullptr;
}

} // namespace

void installAccessibleInterfaces(const QMetaObject& windowClass) {
    applicationWindowClass = &windowClass;
    QAccessible::installFactory(createInterface);
}
