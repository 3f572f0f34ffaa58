#pragma once

#include <QLabel>

// A label that is a link: its text is the address it opens when clicked. Assistive technology sees
// a link named by that address, with the label's description as its purpose and an action that
// clicks it; like every label it takes no keyboard focus.
class LinkLabel final : public QLabel {
    Q_OBJECT
public:
    using QLabel::QLabel;
};
