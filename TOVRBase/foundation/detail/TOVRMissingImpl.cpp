#include "TOVRMissingImpl.h"

#include "TOVRException.h"
#include "TOVRNeverDestroyed.h"
#include "TOVRString.h"

#include <array>

namespace {

struct MissingImplTexts {
    TOVRString diagnostic;
    TOVRString advice;
};

MissingImplTexts Texts(wchar_t const* className) {
    return {TOVRString(className) + TOVRString(L" ICUpImpl is null. This internally-maintained "
                                               L"pointer must never be null."),
            TOVRString(L"Contact Customer Support.")};
}

// The fixed texts of every class, built at load (or by a use before that) and never freed. The
// handle is missing when the services could not make an object, most often for want of memory:
// texts made at the throw could then be missing too, while these are there already, also for a
// thrower in another file's destructor at exit. Only the request text is made at the throw.
MissingImplTexts const& TextsOf(TOVRMissingImplClass owner) {
    // In the order of TOVRMissingImplClass.
    constexpr std::size_t kClasses = static_cast<std::size_t>(TOVRMissingImplClass::Count);
    static TOVRNeverDestroyed<std::array<MissingImplTexts, kClasses>> const texts(
        std::array<MissingImplTexts, kClasses>{
            {Texts(L"TOVRString"), Texts(L"TOVRNumFormatter"), Texts(L"TOVRStrToNumFormatter"),
             Texts(L"TOVRDateTimeFormatter"), Texts(L"TOVRRegexMatcher")}});
    return (*texts)[static_cast<std::size_t>(owner)];
}

[[maybe_unused]] MissingImplTexts const& g_builtAtLoad = TextsOf(TOVRMissingImplClass::String);

} // namespace

void TOVRThrowMissingImpl(TOVRMissingImplClass owner, wchar_t const* request) {
    MissingImplTexts const& texts = TextsOf(owner);
    throw TOVRException(TOVRString(request), texts.diagnostic, texts.advice, TOVR_E_FAILURE,
                        TOVRString(), TOVRString());
}
