#include "ComboBoxPickList.h"

#include <QComboBox>

void ComboBoxPickList::clear() {
    box_.clear();
}

void ComboBoxPickList::append(std::string_view text) {
    box_.addItem(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
}

int ComboBoxPickList::selectedIndex() const {
    return box_.currentIndex();
}

void ComboBoxPickList::setSelectedIndex(int index) {
    box_.setCurrentIndex(index);
}
