// The exception of a unicode-services wrapper whose handle is missing (the services could not
// make it), shared by the text type, the number formatters and parsers, the date-time formatter
// and the regular-expression matcher.
#ifndef TOVRMISSINGIMPL_H
#define TOVRMISSINGIMPL_H

// The classes that throw it; each names itself in the diagnostic.
enum class TOVRMissingImplClass {
    String,
    NumFormatter,
    StrToNumFormatter,
    DateTimeFormatter,
    RegexMatcher,
    Count // not a class: how many there are
};

// Throws TOVRException with the request text, the diagnostic "<class> ICUpImpl is null. This
// internally-maintained pointer must never be null.", the advice "Contact Customer Support.",
// TOVR_E_FAILURE and an empty message id and catalogue.
[[noreturn]] void TOVRThrowMissingImpl(TOVRMissingImplClass owner, wchar_t const* request);

// h itself; throws as above when it is null.
inline void* TOVRCheckedImpl(void* h, TOVRMissingImplClass owner, wchar_t const* request) {
    if (h == nullptr) TOVRThrowMissingImpl(owner, request);
    return h;
}

#endif
