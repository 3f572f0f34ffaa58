#include "LineEditTextBox.h"

#include <QLineEdit>

std::string LineEditTextBox::text() const {
    return edit_.text().toStdString();
}

void LineEditTextBox::setText(std::string_view text) {
    edit_.setText(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
}
