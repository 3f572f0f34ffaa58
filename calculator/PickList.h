#pragma once

#include <string_view>

// A drop-down list from which the user can only pick; items keep the order they were added in.
class PickList {
public:
    virtual ~PickList() = default;
    virtual void clear() = 0;
    virtual void append(std::string_view text) = 0;
    // -1 when nothing is selected.
    virtual int selectedIndex() const = 0;
    // Never raises the list's change event: only a user's pick does.
    virtual void setSelectedIndex(int index) = 0;
};
