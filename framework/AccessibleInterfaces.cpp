#include "AccessibleInterfaces.h"

#include "AccessibleComboBox.h"
#include "AccessibleLineEdit.h"

#include <QComboBox>
#include <QLineEdit>

namespace {

QAccessibleInterface* createInterface(const QString& className, QObject* object) {
    if (className == QLatin1String("QLineEdit"))
        return new AccessibleLineEdit(static_cast<QLineEdit*>(object));
    if (className == QLatin1String("QComboBox") && !static_cast<QComboBox*>(object)->isEditable())
        return new AccessibleComboBox(static_cast<QComboBox*>(object));
    return nullptr;
}

} // namespace

void installAccessibleInterfaces() {
    QAccessible::installFactory(createInterface);
}
