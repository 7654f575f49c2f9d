/*
 * Runs ICU regular expressions behind opaque handles, each owning a compiled pattern, its matcher
 * and an alias of the input text. A new handle starts over the empty input; giving it a text
 * redirects the alias and resets the matcher. A search leaves its result in the matcher, and
 * start, end and group read it from there, so they need a successful search first. ICU reports
 * errors through a status code, which two shared templates turn into false, along with a null
 * handle.
 */
#include "TOVRUnicodeRegexFactory.h"
#include "TOVRUnicodeRegexServices.h"

#include "TOVRicuCString.h"

#include <unicode/regex.h>

#include <memory>

using namespace tovricuc;
using Services = TOVRUnicodeRegexServices;

namespace {

struct Regex {
    // Declared before the matcher because members are destroyed in reverse order: the matcher
    // points to the pattern, which has to outlive it.
    std::unique_ptr<icu::RegexPattern> pattern;
    std::unique_ptr<icu::RegexMatcher> matcher;
    // A read-only alias of the input text's units: the matcher refers to this object, which
    // lives as long as it does, and reads the units where they lie.
    icu::UnicodeString input;
};

Regex* RegexOf(void* h) {
    return static_cast<Regex*>(h);
}

icu::RegexMatcher* MatcherOf(void* h) {
    return h != nullptr ? RegexOf(h)->matcher.get() : nullptr;
}

// The alias moves to the new units first; the old text may go once the matcher has moved too.
bool Point(Regex& regex, Text const& text) {
    // False tells ICU that no zero need follow the units, so the length alone marks the end.
    regex.input.setTo(false, icu::ConstChar16Ptr(text.units()), text.length());
    if (regex.input.isBogus()) return false;
    // Needed even when the units stay at the same address, since the matcher keeps its own idea of
    // the input length, position and last match.
    regex.matcher->reset(regex.input);
    return true;
}

// Both the answer and the status count: an operation that ICU aborts, say for a start beyond the
// input, gives false whatever it returned.
template <class Op>
bool Succeeds(void* h, Op op) {
    icu::RegexMatcher* m = MatcherOf(h);
    if (m == nullptr) return false;
    UErrorCode status = U_ZERO_ERROR;
    bool const answer = op(*m, status);
    return U_SUCCESS(status) && answer;
}

// The result is complete in s before out is touched, so a failed operation leaves out as it was,
// and out may be the same handle as the replacement. The catch keeps a failed allocation from
// crossing the interface.
template <class Op>
bool Store(void* h, void* out, Op op) {
    icu::RegexMatcher* m = MatcherOf(h);
    if (m == nullptr || out == nullptr) return false;
    try {
        UErrorCode status = U_ZERO_ERROR;
        icu::UnicodeString const s = op(*m, status);
        return U_SUCCESS(status) && AsText(out)->Assign(s);
    } catch (...) {
        return false;
    }
}

} // namespace

void* TOVRUnicodeRegexFactory::make(void const* pattern, unsigned flags) {
    if (pattern == nullptr) return nullptr;
    try {
        auto regex = std::make_unique<Regex>();
        UParseError where;
        UErrorCode status = U_ZERO_ERROR;
        // The pattern comes first because the matcher is created from it; until release, the
        // unique_ptr frees whatever was built on an early return.
        regex->pattern.reset(
            icu::RegexPattern::compile(View(*AsText(pattern)), flags, where, status));
        if (U_FAILURE(status) || regex->pattern == nullptr) return nullptr;
        regex->matcher.reset(regex->pattern->matcher(status));
        if (U_FAILURE(status) || regex->matcher == nullptr) return nullptr;
        return regex.release();
    } catch (...) {
        return nullptr;
    }
}

void* TOVRUnicodeRegexFactory::make(void const* pattern, void const* input, unsigned flags) {
    void* h = make(pattern, flags);
    // On failure destroy also nulls h, so the return below yields null and not a dangling handle.
    if (h != nullptr && input != nullptr && !Point(*RegexOf(h), *AsText(input))) destroy(h);
    return h;
}

void TOVRUnicodeRegexFactory::destroy(void*& h) {
    delete static_cast<Regex*>(h);
    h = nullptr;
}

bool Services::reset(void* h) {
    icu::RegexMatcher* m = MatcherOf(h);
    if (m == nullptr) return false;
    m->reset();
    return true;
}

bool Services::reset(void* h, int index) {
    return Succeeds(h, [index](icu::RegexMatcher& m, UErrorCode& status) {
        m.reset(index, status);
        return true;
    });
}

bool Services::reset(void* h, void const* input) {
    return MatcherOf(h) != nullptr && input != nullptr && Point(*RegexOf(h), *AsText(input));
}

bool Services::reset(void* h, void const* input, void* own) {
    if (MatcherOf(h) == nullptr || input == nullptr || own == nullptr) return false;
    Regex& regex = *RegexOf(h);
    Text const& source = *AsText(input);
    Text& keep = *AsText(own);
    // Already the matcher's own text: nothing to copy, but the alias must pick up its current
    // units and length.
    if (&source == &keep) return Point(regex, keep);
    // A copy that does not fit moves own's units: the matcher first reads the source, which
    // outlives this call.
    if (!keep.Fits(source.length()) && !Point(regex, source)) return false;
    if (!keep.Assign(source.units(), source.length())) {
        // The matcher may be on the source by now, which the caller need not keep alive, so it
        // goes back to own.
        Point(regex, keep);
        return false;
    }
    // Also needed after a copy that fitted: with 5 units replaced by 3, the alias would still span
    // 5.
    return Point(regex, keep);
}

// Continues after the previous match: "a+" over "baac" first matches with start 1 and end 3, and
// the next call gives false.
bool Services::find(void* h) {
    return Succeeds(h, [](icu::RegexMatcher& m, UErrorCode& status) { return m.find(status); });
}

bool Services::find(void* h, int start) {
    return Succeeds(
        h, [start](icu::RegexMatcher& m, UErrorCode& status) { return m.find(start, status); });
}

bool Services::lookingAt(void* h) {
    return Succeeds(h,
                    [](icu::RegexMatcher& m, UErrorCode& status) { return m.lookingAt(status); });
}

bool Services::lookingAt(void* h, int start) {
    return Succeeds(h, [start](icu::RegexMatcher& m, UErrorCode& status) {
        return m.lookingAt(start, status);
    });
}

bool Services::matches(void* h) {
    return Succeeds(h, [](icu::RegexMatcher& m, UErrorCode& status) { return m.matches(status); });
}

bool Services::matches(void* h, int start) {
    return Succeeds(
        h, [start](icu::RegexMatcher& m, UErrorCode& status) { return m.matches(start, status); });
}

int Services::start(void* h) {
    icu::RegexMatcher* m = MatcherOf(h);
    if (m == nullptr) return -1;
    UErrorCode status = U_ZERO_ERROR;
    // Without a current match ICU sets an error status, which becomes the -1 below.
    std::int64_t const at = m->start64(status);
    return U_SUCCESS(status) ? static_cast<int>(at) : -1;
}

int Services::end(void* h) {
    icu::RegexMatcher* m = MatcherOf(h);
    if (m == nullptr) return -1;
    UErrorCode status = U_ZERO_ERROR;
    std::int64_t const at = m->end64(status);
    return U_SUCCESS(status) ? static_cast<int>(at) : -1;
}

bool Services::group(void* h, void* out) {
    return Store(h, out, [](icu::RegexMatcher& m, UErrorCode& status) { return m.group(status); });
}

// A replacement that names a group the pattern lacks makes ICU fail, so the result is false and
// out keeps its text.
bool Services::replaceFirst(void* h, void const* replacement, void* out) {
    if (replacement == nullptr) return false;
    return Store(h, out, [replacement](icu::RegexMatcher& m, UErrorCode& status) {
        return m.replaceFirst(View(*AsText(replacement)), status);
    });
}

bool Services::replaceAll(void* h, void const* replacement, void* out) {
    if (replacement == nullptr) return false;
    return Store(h, out, [replacement](icu::RegexMatcher& m, UErrorCode& status) {
        return m.replaceAll(View(*AsText(replacement)), status);
    });
}
