#pragma once

// Keeps the program alive and its X connection clean whatever it was started with: Qt writes its
// warnings to standard error, which may be a pipe that nobody reads (a write there would end the
// program by SIGPIPE) or closed (the next descriptor opened, the display's, would take its number,
// and the warnings would go into the X stream). Called first thing in main(), before anything opens
// a descriptor; does nothing on Windows, whose programs have no such streams.
void keepStandardStreamsSafe();
