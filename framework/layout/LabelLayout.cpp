#include "LabelLayout.h"

#include <QLabel>

namespace {

constexpr int kSmallestPixelSize = 7;

void apply(const QList<QLabel*>& labels, const QFont& font,
           const std::vector<std::pair<QLabel*, const QLabel*>>& continuations) {
    for (QLabel* label : labels) {
        QFont styled = font;
        styled.setBold(label->font().bold());
        styled.setUnderline(label->font().underline());
        label->setFont(styled);
        const QFontMetrics metrics(styled);
        label->resize(metrics.horizontalAdvance(label->text()), metrics.height());
    }
    for (const auto& [label, leadIn] : continuations)
        label->move(leadIn->x() + leadIn->width(), leadIn->y());
}

bool fit(const QWidget& form, const QList<QLabel*>& labels) {
    for (const QLabel* label : labels) {
        const int room = label->buddy() ? label->buddy()->x() : form.width();
        if (label->x() + label->width() > room)
            return false;
    }
    return true;
}

} // namespace

void layOutLabels(QWidget& form, const QFont& labelFont,
                  const std::vector<std::pair<QLabel*, const QLabel*>>& continuations) {
    const QList<QLabel*> labels = form.findChildren<QLabel*>(Qt::FindDirectChildrenOnly);
    QFont font = labelFont;
    apply(labels, font, continuations);
    while (!fit(form, labels) && font.pixelSize() > kSmallestPixelSize) {
        font.setPixelSize(font.pixelSize() - 1);
        apply(labels, font, continuations);
    }
}
