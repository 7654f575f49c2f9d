/*
 * Passes every operation to the unicode services through one handle, made in the constructor and
 * given back in the destructor. Each method has the handle checked first, so a missing one throws
 * before an argument is looked at; only then does a text without a string object give false. The
 * matcher keeps state between calls: Find, LookingAt and Matches leave behind the match that
 * Start, End and Group read.
 */
#include "TOVRRegexMatcher.h"

#include "TOVRMissingImpl.h"
#include "TOVRUnicodeRegexFactory.h"
#include "TOVRUnicodeRegexServices.h"

using Factory = TOVRUnicodeRegexFactory;
using Services = TOVRUnicodeRegexServices;

namespace {

// The request text names the calling method; a suffix such as _index or _string tells its
// overloads apart.
void* Checked(void* h, wchar_t const* request) {
    return TOVRCheckedImpl(h, TOVRMissingImplClass::RegexMatcher, request);
}

} // namespace

TOVRRegexMatcher::TOVRRegexMatcher(TOVRString const& p, unsigned flags) : ICUpImpl(nullptr) {
    // This return does not throw: the handle stays null, and the first operation on the object
    // throws instead.
    if (p.getImpl() == nullptr) return;
    pattern = p;
    ICUpImpl = Factory::make(pattern.getImpl(), flags);
}

TOVRRegexMatcher::TOVRRegexMatcher(TOVRString const& p, TOVRString const& in, unsigned flags)
    : ICUpImpl(nullptr) {
    if (p.getImpl() == nullptr) return;
    // Both members are set before the matcher is made, since it is built on their string objects
    // and not on those of the arguments.
    input = in;
    pattern = p;
    ICUpImpl = Factory::make(pattern.getImpl(), input.getImpl(), flags);
}

TOVRRegexMatcher::~TOVRRegexMatcher() {
    // The members are destroyed after this body, so the matcher goes while the input and pattern
    // it was built on still exist.
    Factory::destroy(ICUpImpl);
}

bool TOVRRegexMatcher::Reset() {
    Services::reset(Checked(ICUpImpl, L"TOVRRegexMatcher::Reset"));
    return true;
}

bool TOVRRegexMatcher::Reset(int index) {
    return Services::reset(Checked(ICUpImpl, L"TOVRRegexMatcher::Reset_index"), index);
}

bool TOVRRegexMatcher::Reset(TOVRString const& text) {
    void* h = Checked(ICUpImpl, L"TOVRRegexMatcher::Reset_string");
    if (text.getImpl() == nullptr) return false;
    // The services copy the text into the matcher's own, moving the matcher off any units
    // before they go.
    return input.getImpl() != nullptr && Services::reset(h, text.getImpl(), input.getImpl());
}

bool TOVRRegexMatcher::Find() {
    return Services::find(Checked(ICUpImpl, L"TOVRRegexMatcher::Find"));
}

bool TOVRRegexMatcher::Find(int start) {
    return Services::find(Checked(ICUpImpl, L"TOVRRegexMatcher::Find_index"), start);
}

bool TOVRRegexMatcher::LookingAt() {
    return Services::lookingAt(Checked(ICUpImpl, L"TOVRRegexMatcher::LookingAt"));
}

bool TOVRRegexMatcher::LookingAt(int start) {
    return Services::lookingAt(Checked(ICUpImpl, L"TOVRRegexMatcher::LookingAt_index"), start);
}

bool TOVRRegexMatcher::Matches() {
    return Services::matches(Checked(ICUpImpl, L"TOVRRegexMatcher::Matches"));
}

bool TOVRRegexMatcher::Matches(int start) {
    return Services::matches(Checked(ICUpImpl, L"TOVRRegexMatcher::Matches_index"), start);
}

int TOVRRegexMatcher::Start() {
    return Services::start(Checked(ICUpImpl, L"TOVRRegexMatcher::Start"));
}

int TOVRRegexMatcher::End() {
    return Services::end(Checked(ICUpImpl, L"TOVRRegexMatcher::End"));
}

bool TOVRRegexMatcher::Group(TOVRString& out) {
    void* h = Checked(ICUpImpl, L"TOVRRegexMatcher::Group");
    // The services write into the string object out already has; without one there is nowhere to
    // put the match.
    return out.getImpl() != nullptr && Services::group(h, out.getImpl());
}

bool TOVRRegexMatcher::ReplaceFirst(TOVRString const& replacement, TOVRString& out) {
    void* h = Checked(ICUpImpl, L"TOVRRegexMatcher::ReplaceFirst");
    // The tests run left to right, so a missing string object on either side gives false before
    // the services are called.
    return replacement.getImpl() != nullptr && out.getImpl() != nullptr &&
           Services::replaceFirst(h, replacement.getImpl(), out.getImpl());
}

bool TOVRRegexMatcher::ReplaceAll(TOVRString const& replacement, TOVRString& out) {
    void* h = Checked(ICUpImpl, L"TOVRRegexMatcher::ReplaceAll");
    return replacement.getImpl() != nullptr && out.getImpl() != nullptr &&
           Services::replaceAll(h, replacement.getImpl(), out.getImpl());
}
