#include "TOVRStrToNumFormatter.h"

#include "TOVRException.h"
#include "TOVRMissingImpl.h"
#include "TOVRSharedCHandle.h"
#include "TOVRUnicodeStrToNumFormatterFactory.h"
#include "TOVRUnicodeStrToNumFormatterServices.h"

#include <type_traits>
#include <utility>

using Factory = TOVRUnicodeStrToNumFormatterFactory;
using Services = TOVRUnicodeStrToNumFormatterServices;

namespace {

// Constant-initialised: usable by any file's load-time objects, whatever runs first.
TOVRSharedCHandle<Factory> g_pCFormatter;
static_assert(std::is_trivially_destructible<TOVRSharedCHandle<Factory>>::value,
              "outlives every file's objects");

TOVRSharedCHandleKeeper<Factory> const g_cFormatterKeeper(g_pCFormatter);

// One target: its parse operation of the services, the request text of a missing handle, the
// text of an invalid number, and whether the result-code form fails on every error kind of the
// services (out of range among them) or on an invalid format alone.
template <class T>
struct Target {
    T (*parse)(void*, void const*, Services::ErrorType&);
    wchar_t const* request;
    wchar_t const* invalid;
    bool failsOnEveryError;
};

constexpr Target<double> kDouble = {
    &Services::FormatStrToDouble, L"TOVRStrToNumFormatter::FormatStrToDouble",
    L"Invalid format for TOVRStrToNumFormatter::FormatStrToDouble: ", true};
constexpr Target<int> kInt32 = {
    &Services::FormatStrToInt32_t, L"TOVRStrToNumFormatter::FormatStrToInt",
    L"Invalid format for TOVRStrToNumFormatter::FormatStrToInt32_t: ", true};
constexpr Target<unsigned long> kULong = {
    &Services::FormatStrToULong, L"TOVRStrToNumFormatter::FormatStrToULong",
    L"Invalid format for TOVRStrToNumFormatter::FormatStrToULong: ", false};
constexpr Target<long long> kInt64 = {
    &Services::FormatStrToInt64_t, L"TOVRStrToNumFormatter::FormatStrToInt",
    L"Invalid format for TOVRStrToNumFormatter::FormatStrToInt64_t: ", false};

bool IsEmpty(TOVRString const& text) {
    return text.getImpl() == nullptr || text.length() == 0;
}

// The services find no number in an empty text or one without a string object: emptiness is
// asked for only then, off the path of every number.
//
// Only an invalid format throws: a number beyond the range gives the services' nearest value.
template <class T>
T ByValue(void* impl, Target<T> const& target, TOVRString const& text) {
    void* h = TOVRCheckedImpl(impl, TOVRMissingImplClass::StrToNumFormatter, target.request);
    Services::ErrorType error = Services::Parsed;
    T const value = target.parse(h, text.getImpl(), error);
    if (error != Services::InvalidFormat) return value;
    if (IsEmpty(text)) return 0;
    throw TOVRException(TOVRString(target.invalid) + text);
}

template <class T>
TOVRResult WithResult(void* impl, Target<T> const& target, TOVRString const& text, T& value) {
    TOVRResult result = TOVR_E_FAILURE;
    void* h = TOVRCheckedImpl(impl, TOVRMissingImplClass::StrToNumFormatter, target.request);
    Services::ErrorType error = Services::Parsed;
    T const parsed = target.parse(h, text.getImpl(), error);
    bool const failed =
        target.failsOnEveryError ? error != Services::Parsed : error == Services::InvalidFormat;
    if (failed) return result;
    value = parsed;
    result = TOVR_S_SUCCESS;
    return result;
}

} // namespace

TOVRStrToNumFormatter::TOVRStrToNumFormatter(char const* locale) : ICUpImpl(nullptr) {
    // Only the first letter counts: "Canada" and "C.UTF-8" are the "C" parser as well.
    if (locale == nullptr || locale[0] == 'C')
        ICUpImpl = g_pCFormatter.Take();
    else
        ICUpImpl = Factory::make(locale);
}

TOVRStrToNumFormatter::TOVRStrToNumFormatter(TOVRStrToNumFormatter const& other)
    : ICUpImpl(nullptr) {
    ICUpImpl = g_pCFormatter.Copy(other.ICUpImpl);
}

TOVRStrToNumFormatter& TOVRStrToNumFormatter::operator=(TOVRStrToNumFormatter const& other) {
    if (this != &other) {
        TOVRStrToNumFormatter copy(other);
        std::swap(ICUpImpl, copy.ICUpImpl);
    }
    return *this;
}

TOVRStrToNumFormatter::~TOVRStrToNumFormatter() {
    g_pCFormatter.Give(ICUpImpl);
}

double TOVRStrToNumFormatter::FormatStrToDouble(TOVRString const& text) const {
    return ByValue(ICUpImpl, kDouble, text);
}
int TOVRStrToNumFormatter::FormatStrToInt32_t(TOVRString const& text) const {
    return ByValue(ICUpImpl, kInt32, text);
}
unsigned long TOVRStrToNumFormatter::FormatStrToULong(TOVRString const& text) const {
    return ByValue(ICUpImpl, kULong, text);
}
long long TOVRStrToNumFormatter::FormatStrToInt64_t(TOVRString const& text) const {
    return ByValue(ICUpImpl, kInt64, text);
}

TOVRResult TOVRStrToNumFormatter::FormatStrToDouble(TOVRString const& text, double& value) const {
    return WithResult(ICUpImpl, kDouble, text, value);
}
TOVRResult TOVRStrToNumFormatter::FormatStrToInt32_t(TOVRString const& text, int& value) const {
    return WithResult(ICUpImpl, kInt32, text, value);
}
TOVRResult TOVRStrToNumFormatter::FormatStrToULong(TOVRString const& text,
                                                   unsigned long& value) const {
    return WithResult(ICUpImpl, kULong, text, value);
}
TOVRResult TOVRStrToNumFormatter::FormatStrToInt64_t(TOVRString const& text,
                                                     long long& value) const {
    return WithResult(ICUpImpl, kInt64, text, value);
}
