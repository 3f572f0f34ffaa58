#pragma once

#include <string>
#include <string_view>

// A one-line edit box; texts are UTF-8.
class TextBox {
public:
    virtual ~TextBox() = default;
    virtual std::string text() const = 0;
    virtual void setText(std::string_view text) = 0;
};
