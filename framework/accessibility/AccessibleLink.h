#pragma once

#include "AccessibleClickable.h"

class LinkLabel;

// A link label as assistive technology sees it: role link, the address it shows as name, its
// purpose as description, and a press that opens it exactly as a click does.
class AccessibleLink final : public AccessibleClickable {
public:
    explicit AccessibleLink(LinkLabel* label);

    QString text(QAccessible::Text t) const override;
    QAccessible::State state() const override;
};
