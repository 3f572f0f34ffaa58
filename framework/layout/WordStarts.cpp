#include "WordStarts.h"

namespace {

bool isBlank(QChar c) {
    return c == u' ';
}

} // namespace

int previousWordStart(QStringView text, int position) {
    while (position > 0 && isBlank(text[position - 1]))
        --position;
    while (position > 0 && !isBlank(text[position - 1]))
        --position;
    return position;
}

int nextWordStart(QStringView text, int position) {
    const auto length = static_cast<int>(text.size());
    while (position < length && !isBlank(text[position]))
        ++position;
    while (position < length && isBlank(text[position]))
        ++position;
    return position;
}
