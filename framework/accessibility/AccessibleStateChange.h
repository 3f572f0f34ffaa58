#pragma once

class QWidget;

// Tells assistive technology that `control` has been expanded or collapsed, as its accessible
// interface now reports it.
void tellExpandedChange(QWidget& control);
