#include "TextUnits.h"

#include "framework/layout/WordStarts.h"

#include <QTextBoundaryFinder>

#include <algorithm>
#include <vector>

namespace {

// Where each unit of the text starts, in ascending order; the first is always 0. Each step of the
// finder is taken only while it moves forward, so the walk ends whatever the finder reports.
std::vector<int> unitStarts(const QString& text, QAccessible::TextBoundaryType unit) {
    const int length = static_cast<int>(text.size());
    std::vector<int> starts{0};
    if (unit == QAccessible::LineBoundary || unit == QAccessible::ParagraphBoundary) {
        for (int i = 0; i < length; ++i)
            if (text[i] == QChar::LineFeed)
                starts.push_back(i + 1);
        return starts;
    }
    if (unit == QAccessible::NoBoundary)
        return starts;
    // The words are the boxes' own, which end at spaces only.
    if (unit == QAccessible::WordBoundary) {
        for (int at = nextWordStart(text, 0); at < length; at = nextWordStart(text, at))
            starts.push_back(at);
        return starts;
    }
    const auto type =
        unit == QAccessible::SentenceBoundary ? QTextBoundaryFinder::Sentence : QTextBoundaryFinder::Grapheme;
    QTextBoundaryFinder finder(type, text);
    qsizetype last = 0;
    for (qsizetype at = finder.toNextBoundary(); at > last && at < length; at = finder.toNextBoundary()) {
        starts.push_back(static_cast<int>(at));
        last = at;
    }
    return starts;
}

QString piece(const QString& text, int from, int to, int* start, int* end) {
    *start = from;
    *end = to;
    return text.mid(from, to - from);
}

} // namespace

QString textUnit(const QString& text, int offset, QAccessible::TextBoundaryType unit, TextSide side,
                 int* start, int* end) {
    const int length = static_cast<int>(text.size());
    if (offset == -1)
        offset = length;
    if (offset < 0 || offset > length)
        return piece(text, -1, -1, start, end);
    const std::vector<int> starts = unitStarts(text, unit);
    const auto count = static_cast<int>(starts.size());
    const auto at = [&](int index) { return starts[static_cast<std::size_t>(index)]; };
    const auto unitEnd = [&](int index) { return index + 1 < count ? at(index + 1) : length; };
    // The unit that holds the offset; past the last one at the end of the text, where no character is.
    int index = static_cast<int>(std::upper_bound(starts.begin(), starts.end(), offset) - starts.begin()) - 1;
    if (offset == length && unit == QAccessible::CharBoundary)
        index = count;
    if (length == 0)
        return piece(text, 0, 0, start, end);
    if (side == TextSide::Before)
        --index;
    else if (side == TextSide::After)
        ++index;
    if (index < 0 || index >= count)
        return piece(text, offset, offset, start, end);
    return piece(text, at(index), unitEnd(index), start, end);
}
