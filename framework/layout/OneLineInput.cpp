#include "OneLineInput.h"

#include <QLineEdit>
#include <QValidator>

namespace {

qsizetype firstLineBreak(const QString& text) {
    for (qsizetype i = 0; i < text.size(); ++i)
        if (text[i] == u'\n' || text[i] == u'\r')
            return i;
    return -1;
}

// Qt's line edit hands every change to its validator with the cursor just after what was put in,
// and takes the validator's text as the box's; none can be typed, so a line break comes from an
// insertion, which is cut from its first line break to its end.
class OneLineValidator final : public QValidator {
public:
    using QValidator::QValidator;

    State validate(QString& text, int& cursor) const override {
        for (qsizetype cut = firstLineBreak(text); cut >= 0; cut = firstLineBreak(text)) {
            const qsizetype end = cursor > cut ? cursor : text.size();
            text.remove(cut, end - cut);
            cursor = static_cast<int>(cut);
        }
        return Acceptable;
    }
};

} // namespace

void keepInsertionsToOneLine(QLineEdit& edit) {
    edit.setValidator(new OneLineValidator(&edit));
}
