#include "BlankSeparatedWords.h"

#include "WordStarts.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>

#include <algorithm>

namespace {

// Everything goes through the box's own operations, so that its undo, its signals and what it
// tells assistive technology stay as they are.
class WordFilter final : public QObject {
public:
    explicit WordFilter(QLineEdit& edit) : QObject(&edit), edit_(edit) { edit.installEventFilter(this); }

protected:
    // The box is asked nothing before the event is known to be one of these: the events that its
    // destruction sends reach this filter when the box is a QLineEdit no more.
    bool eventFilter(QObject*, QEvent* event) override {
        const QEvent::Type type = event->type();
        if (type != QEvent::KeyPress && type != QEvent::MouseButtonDblClick)
            return false;
        // A box that hides its text keeps Qt's ways, which tell nothing of its words.
        if (edit_.echoMode() != QLineEdit::Normal)
            return false;
        if (type == QEvent::KeyPress)
            return keyPressed(*static_cast<QKeyEvent*>(event));
        return doubleClicked(*static_cast<QMouseEvent*>(event));
    }

private:
    bool keyPressed(const QKeyEvent& key) {
        // Every platform binds its word keys with a modifier: typing goes past at once, without
        // a look at a text that may be long.
        if (!(key.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)))
            return false;
        if (key.matches(QKeySequence::MoveToNextWord))
            edit_.setCursorPosition(rightward());
        else if (key.matches(QKeySequence::MoveToPreviousWord))
            edit_.setCursorPosition(leftward());
        else if (key.matches(QKeySequence::SelectNextWord))
            selectTo(rightward());
        else if (key.matches(QKeySequence::SelectPreviousWord))
            selectTo(leftward());
        else if (key.matches(QKeySequence::DeleteEndOfWord))
            deleteTo(nextWordStart(edit_.text(), edit_.cursorPosition()));
        else if (key.matches(QKeySequence::DeleteStartOfWord))
            deleteTo(previousWordStart(edit_.text(), edit_.cursorPosition()));
        else
            return false;
        return true;
    }

    // As Qt does, the keys go the way they point on the screen: in a right-to-left text the word to
    // the right is the one before.
    int rightward() const {
        const QString text = edit_.text();
        return text.isRightToLeft() ? previousWordStart(text, edit_.cursorPosition())
                                    : nextWordStart(text, edit_.cursorPosition());
    }
    int leftward() const {
        const QString text = edit_.text();
        return text.isRightToLeft() ? nextWordStart(text, edit_.cursorPosition())
                                    : previousWordStart(text, edit_.cursorPosition());
    }

    // The selection's far end moves; the end it grew from stays.
    void selectTo(int position) {
        int anchor = edit_.cursorPosition();
        if (edit_.hasSelectedText())
            anchor = anchor == edit_.selectionStart() ? edit_.selectionEnd() : edit_.selectionStart();
        edit_.setSelection(anchor, position - anchor);
    }

    // A selection goes alone, as Delete takes it; otherwise the text up to where the word key would
    // move the caret.
    void deleteTo(int position) {
        if (edit_.isReadOnly())
            return;
        if (!edit_.hasSelectedText()) {
            const int cursor = edit_.cursorPosition();
            if (position == cursor)
                return;
            edit_.setSelection(cursor, position - cursor);
        }
        edit_.del();
    }

    // Qt's own double click runs first, for its wait for a third click, which selects the whole
    // line. Then the word is made over: the one that holds the character after the caret's place for
    // the click, as Qt picks it, from its start to the next word's, as Windows selects it. The
    // release that follows hands it to X11's primary selection.
    bool doubleClicked(QMouseEvent& click) {
        if (click.button() != Qt::LeftButton)
            return false;
        const QString text = edit_.text();
        const int at = edit_.cursorPositionAt(click.position().toPoint());
        // Straight to the box, past its event filters, this one among them.
        static_cast<QObject&>(edit_).event(&click);
        // A click that ends an input method's composing changes the text; Qt's word stands then.
        if (!text.isEmpty() && edit_.text() == text) {
            const int start = previousWordStart(text, std::min(at + 1, static_cast<int>(text.size())));
            edit_.setSelection(start, nextWordStart(text, start) - start);
        }
        return true;
    }

    QLineEdit& edit_;
};

} // namespace

void keepWordsToBlanks(QLineEdit& edit) {
    new WordFilter(edit);
}
