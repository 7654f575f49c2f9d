// The foundation's two reports upward: an error text and a message text, raised as events on the
// process bus. The foundation sits below the event classes, so it reaches them only through here.
#ifndef TOVRREPORT_H
#define TOVRREPORT_H

// Private to the library: nothing here is exported.
#pragma GCC visibility push(hidden)

class TOVRReport {
public:
    // An error event whose text is exactly text (never used as a format).
    static void Error(char const* text);
    // A message event (with its "Message : " header) whose text is exactly text.
    static void Message(char const* text);
};

#pragma GCC visibility pop
#endif
