"""What is wrong with the input, gathered so that one run reports all of it."""

from contextlib import contextmanager


class InputError(Exception):
    """A fault that stops the work on one item (a line, a range, a size); the items after it go on."""


def fail(message):
    raise InputError(message)


class Problems:
    def __init__(self):
        self.messages = []

    def add(self, message):
        # A range that does not fit its list is met once for every size it is asked about.
        if message not in self.messages:
            self.messages.append(message)

    @contextmanager
    def item(self):
        """The work on one item: a fault in it is noted, and the caller goes on with the next item."""
        try:
            yield
        except InputError as e:
            self.add(str(e))

    def __bool__(self):
        return bool(self.messages)
