#pragma once

#include "calculator/TextBox.h"

class QLineEdit;

// A QLineEdit as the calculator's text box.
class LineEditTextBox final : public TextBox {
public:
    explicit LineEditTextBox(QLineEdit& edit) : edit_(edit) {}

    std::string text() const override;
    void setText(std::string_view text) override;

private:
    QLineEdit& edit_;
};
