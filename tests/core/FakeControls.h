/*
 * What is written through the two interfaces is kept in public fields, which code can preset and
 * read back without drawing anything.
 */
#pragma once

#include "PickList.h"
#include "TextBox.h"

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
        // A position outside the items becomes -1: with two items, 1 stays and 2 gives -1. The
        // sign is tested before the cast.
        index = i >= 0 && static_cast<std::size_t>(i) < items.size() ? i : -1;
    }
};

struct FakeTextBox final : TextBox {
    std::string value;
    std::vector<std::string> writes;

    std::string text() const override { return value; }
    void setText(std::string_view text) override {
        value = text;
        writes.push_back(value);
    }
};
