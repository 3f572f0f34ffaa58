#pragma once

#include "calculator/PickList.h"
#include "calculator/TextBox.h"

#include <string>
#include <vector>

// Plain stand-ins for the window's controls, so that the core runs without a widget.
struct FakePickList final : PickList {
    std::vector<std::string> items;
    int index = -1;

    void clear() override {
        items.clear();
        index = -1;
    }
    void append(std::string_view text) override { items.emplace_back(text); }
    int selectedIndex() const override { return index; }
    void setSelectedIndex(int i) override {
        index = i >= 0 && static_cast<std::size_t>(i) < items.size() ? i : -1;
    }
};

struct FakeTextBox : TextBox {
    std::string value;

    std::string text() const override { return value; }
    void setText(std::string_view text) override { value = text; }
};

// A box that also keeps every text written into it, in order.
struct RecordingTextBox final : FakeTextBox {
    std::vector<std::string> writes;

    void setText(std::string_view text) override {
        FakeTextBox::setText(text);
        writes.push_back(value);
    }
};
