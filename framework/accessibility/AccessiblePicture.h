#pragma once

#include "AccessibleClickable.h"

class PictureView;

// A picture as assistive technology sees it: an image named by its accessible name or, when it
// reacts to a click, a button whose press clicks it; a picture that folds its window is expanded or
// collapsed with it.
class AccessiblePicture final : public AccessibleClickable {
public:
    explicit AccessiblePicture(PictureView* picture);

    QAccessible::Role role() const override;
    QAccessible::State state() const override;
};
