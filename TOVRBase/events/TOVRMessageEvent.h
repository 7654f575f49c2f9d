// TOVRMessageEvent: the event of a message (level 50): progress and information for the log,
// reported with or without the "Message : " header.
#ifndef TOVRMESSAGEEVENT_H
#define TOVRMESSAGEEVENT_H

#include "TOVMEvent.h"
#include "TOVRBaseExport.h"

#include <cstdarg>
#include <type_traits>

class TOVRBASE_EXPORT TOVRMessageEvent : public TOVMEvent {
public:
    // The text is printf-formatted (cut at 1023 characters); an empty result keeps no text. The
    // header is on.
    explicit TOVRMessageEvent(char const* format, ...) __attribute__((format(printf, 2, 3)));
    TOVRMessageEvent(va_list arguments, char const* format);
    // A format with arguments, the first of which is no bool. Without this form, such a call
    // would pick the flag form below (a pointer or a number converts to bool) and format with
    // arguments that are not there.
    template <class First, class... Rest,
              std::enable_if_t<!std::is_same<std::decay_t<First>, bool>::value, int> = 0>
    TOVRMessageEvent(char const* format, First first, Rest... rest)
        : TOVRMessageEvent(Formatted(), true, format, first, rest...) {}
    // The header as given.
    TOVRMessageEvent(char const* format, bool header, ...) __attribute__((format(printf, 2, 4)));
    // The same for arguments whose first is no bool, which would otherwise pick the verbatim
    // form below.
    template <class First, class... Rest,
              std::enable_if_t<!std::is_same<std::decay_t<First>, bool>::value, int> = 0>
    TOVRMessageEvent(char const* format, bool header, First first, Rest... rest)
        : TOVRMessageEvent(Formatted(), header, format, first, rest...) {}
    // The text as it is, never formatted; the last flag is not used.
    TOVRMessageEvent(char const* text, bool header, bool unused);
    ~TOVRMessageEvent() override;

    // "Message : " and the text with the header, the text alone without.
    void GetFormattedDescription(TOVROutputStream* stream) const override;

    // A message with the header.
    static void Fire(char const* format, ...) __attribute__((format(printf, 1, 2)));

private:
    struct Formatted {};
    TOVRMessageEvent(Formatted, bool header, char const* format, ...)
        __attribute__((format(printf, 4, 5)));

    // Messages are raised by the million: a short text is kept in the event itself, which spares
    // one allocation per message; a longer one is a new[] copy.
    static constexpr unsigned kInlineText = 64;

    char* _text; // null, _inlineText or a new[] copy
    bool _header;
    char _inlineText[kInlineText];
};

#endif
