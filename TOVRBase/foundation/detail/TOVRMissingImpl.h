// The exception of a unicode-services wrapper whose handle is missing (the services could not
// make it), shared by the number formatter and the text-to-number parser.
#ifndef TOVRMISSINGIMPL_H
#define TOVRMISSINGIMPL_H

// Throws TOVRException with the request text, the diagnostic className + " ICUpImpl is null.
// This internally-maintained pointer must never be null.", the advice "Contact Customer
// Support.", TOVR_E_FAILURE and an empty message id and catalogue.
[[noreturn]] void TOVRThrowMissingImpl(wchar_t const* className, wchar_t const* request);

// h itself; throws as above when it is null.
inline void* TOVRCheckedImpl(void* h, wchar_t const* className, wchar_t const* request) {
    if (h == nullptr) TOVRThrowMissingImpl(className, request);
    return h;
}

#endif
