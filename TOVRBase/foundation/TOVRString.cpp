#include "TOVRString.h"

#include "TOVRMissingImpl.h"
#include "TOVRScratchBuffer.h"
#include "TOVRStringCodepageConverter.h"
#include "TOVRUnicodeStringFactory.h"
#include "TOVRUnicodeStringServices.h"

#include <climits>
#include <cstdint>
#include <memory>

using Factory = TOVRUnicodeStringFactory;
using Services = TOVRUnicodeStringServices;

namespace {

inline void* Checked(void* h, wchar_t const* request) {
    return TOVRCheckedImpl(h, TOVRMissingImplClass::String, request);
}

// A service size without the terminator, plus the terminator; 0 when the service had none.
int WithTerminator(int size) {
    return size < 0 ? 0 : size + 1;
}

TOVRStringCodepageConverter& Cache() {
    return TOVRStringCodepageConverter::Instance();
}

// Where the first element of a caller buffer goes back to 0 after a failed conversion.
template <class T>
TOVRResult FillBuffer(T* buffer, int size, bool (*fill)(void const*, T*, int), void const* h) {
    if (buffer == nullptr || size <= 0) return TOVR_E_INVALID_ARGUMENT;
    buffer[0] = 0;
    if (fill(h, buffer, size)) return TOVR_S_SUCCESS;
    buffer[0] = 0;
    return TOVR_E_FAILURE;
}

// The invariant character set: 7-bit bytes without line feed and ! # $ @ [ \ ] ^ ` { | } ~.
bool IsInvariant(unsigned char c) {
    static constexpr std::uint32_t kMasks[4] = {0xFFFFFBFF, 0xFFFFFFE5, 0x87FFFFFE, 0x87FFFFFE};
    return c < 0x80 && (kMasks[c >> 5] & (std::uint32_t(1) << (c & 31))) != 0;
}

} // namespace

void* TOVRString::BestConverter(char const* codepage) const {
    bool fellBack = false;
    void* converter = Cache().GetBestCodepageConverter(codepage, &fellBack);
    // The text is written in the default code page instead, and says so, as a text made from a
    // code page that does not open does.
    if (fellBack && converter != nullptr) MarkBadConversion();
    return converter;
}

TOVRString::TOVRString() : ICUpImpl(nullptr) {
    void* h = Factory::make();
    Services::nullTerminateString(h);
    Set(h, false);
}

TOVRString::TOVRString(wchar_t const* text) : TOVRString(reinterpret_cast<int const*>(text)) {}

TOVRString::TOVRString(int const* text) : ICUpImpl(nullptr) {
    bool bad = false;
    void* h = (text == nullptr || text[0] == 0) ? Factory::make() : Factory::make(text, bad);
    Services::nullTerminateString(h);
    Set(h, bad);
}

TOVRString::TOVRString(unsigned short const* text) : ICUpImpl(nullptr) {
    void* h = Factory::make(text);
    Services::nullTerminateString(h);
    Set(h, false);
}

TOVRString::TOVRString(unsigned short unit) : ICUpImpl(nullptr) {
    void* h = unit == 0 ? Factory::make() : Factory::make(unit);
    Services::nullTerminateString(h);
    Set(h, false);
}

TOVRString::TOVRString(int codePoint) : ICUpImpl(nullptr) {
    void* h = codePoint == 0 ? Factory::make() : Factory::make(codePoint);
    Services::nullTerminateString(h);
    Set(h, false);
}

TOVRString::TOVRString(wchar_t codePoint) : TOVRString(static_cast<int>(codePoint)) {}

TOVRString::TOVRString(char const* text, char const* codepage) : ICUpImpl(nullptr) {
    bool bad = false;
    try {
        void* converter = Cache().Open(codepage);
        bad = converter == nullptr;
        // A name that does not open decodes in the default code page, as no name does.
        if (converter == nullptr) converter = Cache().Open(nullptr);
        bool substituted = false;
        void* h = converter != nullptr ? Factory::makeWithConverter(text, converter, substituted)
                                       : Factory::make(text, nullptr);
        Set(h, bad || substituted);
        Services::nullTerminateString(h);
    } catch (...) {
        // The text keeps what was made; without an object it throws at its next use.
    }
}

TOVRString::TOVRString(TOVRString const& other) : ICUpImpl(nullptr) {
    Set(Factory::makeCopy(other.getImpl()), other.getBadConversion());
}

TOVRString::~TOVRString() {
    void* h = getImpl();
    Factory::destroy(h);
}

TOVRString& TOVRString::operator=(TOVRString const& other) {
    if (this == &other) return *this;
    void* copy = Factory::makeCopy(other.getImpl());
    void* old = getImpl();
    Factory::destroy(old);
    Set(copy, other.getBadConversion());
    return *this;
}

int TOVRString::length() const {
    return Services::length(Checked(getImpl(), L"TOVRString::length"));
}

unsigned short TOVRString::charAt(int index) const {
    return Services::charAt(Checked(getImpl(), L"TOVRString::charAt"), index);
}

int TOVRString::compareTo(TOVRString const& other) const {
    int result = -1;
    Services::compareCodePointOrder(Checked(getImpl(), L"TOVRString::compareTo"), other.getImpl(),
                                    result);
    return result;
}

int TOVRString::compareToIgnoreCase(TOVRString const& other) const {
    int result = -1;
    Services::compareIgnoringCase(Checked(getImpl(), L"TOVRString::compareToIgnoreCase"),
                                  other.getImpl(), result);
    return result;
}

TOVRString TOVRString::toLower() const {
    Checked(getImpl(), L"TOVRString::toLower");
    TOVRString lower(*this);
    Services::convertToLower(lower.getImpl());
    return lower;
}

TOVRString TOVRString::toUpper() const {
    Checked(getImpl(), L"TOVRString::toUpper");
    TOVRString upper(*this);
    Services::convertToUpper(upper.getImpl());
    return upper;
}

bool TOVRString::startsWith(TOVRString const& prefix) const {
    int const n = prefix.length();
    if (n < 1) return false;
    return substring(0, n).compareTo(prefix) == 0;
}

bool TOVRString::endsWith(TOVRString const& suffix) const {
    int const n = suffix.length();
    if (n < 1) return false;
    int const own = length();
    return substring(own - n, own).compareTo(suffix) == 0;
}

TOVRString TOVRString::substring(int begin, int end) const {
    void const* h = Checked(getImpl(), L"TOVRString::substring");
    // end - begin in 64 bits: a reversed range stays negative and is refused, a long one is cut.
    long long const wanted = static_cast<long long>(end) - begin;
    int const count = wanted > INT_MAX ? INT_MAX : (wanted < 0 ? -1 : static_cast<int>(wanted));
    void* part = nullptr;
    if (!Services::substring(h, part, begin, count)) return TOVRString();
    return TOVRString(part);
}

TOVRString TOVRString::substring(int begin) const {
    return substring(begin, length());
}

int TOVRString::indexOf(unsigned short unit, int start) const {
    return Services::indexOf(Checked(getImpl(), L"TOVRString::indexOf"), unit, start);
}

int TOVRString::indexOf(TOVRString const& needle, int start) const {
    void const* h = Checked(getImpl(), L"TOVRString::indexOf");
    // The services find no empty needle; only then is the needle's emptiness asked for. Its
    // object goes to the services untested, as every argument's does.
    int const at = Services::indexOf(h, needle.getImpl(), start);
    if (at < 0 && Services::length(needle.getImpl()) == 0) {
        int const n = Services::length(h);
        if (n > start) return n;
    }
    return at;
}

int TOVRString::lastIndexOf(unsigned short unit, int start) const {
    return Services::lastIndexOf(Checked(getImpl(), L"TOVRString::lastIndexOf"), unit, start);
}

int TOVRString::lastIndexOf(TOVRString const& needle, int start) const {
    void const* h = Checked(getImpl(), L"TOVRString::lastIndexOf");
    int const at = Services::lastIndexOf(h, needle.getImpl(), start);
    if (at < 0 && Services::length(needle.getImpl()) == 0) {
        int const n = Services::length(h);
        if (n >= start) return n;
    }
    return at;
}

TOVRString TOVRString::replace(unsigned short from, unsigned short to) const {
    void* copy = Factory::makeCopy(Checked(getImpl(), L"TOVRString::replace"));
    if (!Services::replace(copy, from, to)) {
        Factory::destroy(copy);
        return TOVRString();
    }
    return TOVRString(copy);
}

TOVRString TOVRString::operator+(TOVRString const& other) const {
    void* joined = nullptr;
    if (!Services::concatenate(Checked(getImpl(), L"TOVRString::operator+"), other.getImpl(),
                               joined))
        return TOVRString();
    return TOVRString(joined);
}

TOVRString& TOVRString::operator+=(TOVRString const& other) {
    Services::append(Checked(getImpl(), L"TOVRString::operator+="), other.getImpl());
    return *this;
}

int TOVRString::hashCode() const {
    int const h = Services::hashCode(Checked(getImpl(), L"TOVRString::hashCode"));
    return h == INT_MIN || h >= 0 ? h : -h;
}

TOVRString TOVRString::getDefaultCodepage() {
    return TOVRString(Services::getDefaultCodepage(), nullptr);
}

TOVRString TOVRString::SanitizeForWindowsFileName() const {
    TOVRString copy(*this);
    if (copy.length() == 0) return copy;
    static constexpr char kReserved[] = {'>', '<', '*', ':', '"', '?', '|', '\\', '/'};
    for (char c : kReserved)
        copy = copy.replace(static_cast<unsigned short>(c), static_cast<unsigned short>('_'));
    return copy;
}

int TOVRString::getConvertToMBCSSize(char const* codepage) const {
    void const* h = Checked(getImpl(), L"TOVRString::getConvertToMBCSSize");
    void* converter = Cache().GetBestCodepageConverter(codepage);
    if (converter == nullptr) return 0;
    return WithTerminator(Services::getAsMBCSsize(h, converter));
}

int TOVRString::getConvertToWideCharacterSize() const {
    return WithTerminator(
        Services::getAsWCSsize(Checked(getImpl(), L"TOVRString::getConvertToWideCharacterSize")));
}

int TOVRString::getConvertToUTF8Size() const {
    return WithTerminator(
        Services::getAsUTF8size(Checked(getImpl(), L"TOVRString::getConvertToUTF8Size")));
}

int TOVRString::getConvertToUTF16Size() const {
    int const size =
        Services::getAsUTF16size(Checked(getImpl(), L"TOVRString::getConvertToUTF16Size"));
    return size < 0 ? 0 : size;
}

int TOVRString::getConvertToUTF32Size() const {
    return WithTerminator(
        Services::getAsUTF32size(Checked(getImpl(), L"TOVRString::getConvertToUTF32Size")));
}

int TOVRString::getConvertToRestrictedASCIISize() const {
    return getConvertToMBCSSize("US-ASCII");
}

TOVRResult TOVRString::convertToMBCS(char* buffer, int size, char const* codepage,
                                     bool useSubstitute, char substitute) const {
    void const* h = Checked(getImpl(), L"TOVRString::convertToMBCS");
    if (buffer == nullptr || size <= 0) return TOVR_E_INVALID_ARGUMENT;
    void* converter = BestConverter(codepage);
    buffer[0] = '\0';
    if (converter == nullptr) return TOVR_E_UNEXPECTED;
    if (Services::getAsMBCS(h, converter, buffer, size, useSubstitute ? substitute : '\0'))
        return TOVR_S_SUCCESS;
    buffer[0] = '\0';
    return TOVR_E_FAILURE;
}

TOVRResult TOVRString::convertToWideCharacter(wchar_t* buffer, int size) const {
    return FillBuffer(buffer, size, &Services::getAsWCS,
                      Checked(getImpl(), L"TOVRString::convertToWideCharacter"));
}

TOVRResult TOVRString::convertToUTF16(unsigned short* buffer, int size) const {
    return FillBuffer(buffer, size, &Services::getAsUTF16,
                      Checked(getImpl(), L"TOVRString::convertToUTF16"));
}

TOVRResult TOVRString::convertToUTF8(char* buffer, int size) const {
    return FillBuffer(buffer, size, &Services::getAsUTF8,
                      Checked(getImpl(), L"TOVRString::convertToUTF8"));
}

TOVRResult TOVRString::convertToUTF32(int* buffer, int size) const {
    return FillBuffer(buffer, size, &Services::getAsUTF32,
                      Checked(getImpl(), L"TOVRString::convertToUTF32"));
}

TOVRResult TOVRString::convertToMBCS(TOVRSmartArrayPointer<char, DefaultHeapArrayDelete<char>>& out,
                                     char const* codepage, bool useSubstitute,
                                     char substitute) const {
    void const* h = Checked(getImpl(), L"TOVRString::convertToMBCS");
    void* converter = BestConverter(codepage);
    out.reset();
    if (converter == nullptr) return TOVR_E_UNEXPECTED;
    TOVRResult result = TOVR_E_FAILURE;
    int const size = getConvertToMBCSSize(codepage);
    if (size > 0) {
        out.reset(new char[size]);
        out[0] = '\0';
        if (Services::getAsMBCS(h, converter, out.get(), size, useSubstitute ? substitute : '\0'))
            result = TOVR_S_SUCCESS;
        else
            // Never hand out an unterminated part of a conversion.
            out[0] = '\0';
    }
    return result;
}

TOVRResult TOVRString::convertToWideCharacter(
    TOVRSmartArrayPointer<wchar_t, DefaultHeapArrayDelete<wchar_t>>& out) const {
    void const* h = Checked(getImpl(), L"TOVRString::convertToWideCharacter");
    TOVRResult result = TOVR_E_FAILURE;
    int const size = getConvertToWideCharacterSize();
    if (size > 0) {
        out.reset(new wchar_t[size]);
        out[0] = L'\0';
        if (Services::getAsWCS(h, out.get(), size))
            result = TOVR_S_SUCCESS;
        else
            out[0] = L'\0';
    }
    return result;
}

TOVRResult TOVRString::convertToRestrictedASCII(char* buffer, int size) const {
    if (buffer == nullptr) return TOVR_E_INVALID_ARGUMENT;
    // A buffer of no bytes is not written to, not even a terminator.
    if (size < 0) return TOVR_E_FAILURE;
    // Most texts are short: their US-ASCII form is made on the stack.
    TOVRScratchBuffer<char, 256> work(static_cast<std::size_t>(size));
    TOVRResult const result = convertToMBCS(work.data(), size, "US-ASCII", false, '_');
    if (result != TOVR_S_SUCCESS) {
        if (size > 0) buffer[0] = '\0';
        return result;
    }
    // The US-ASCII form ends within size bytes; its terminator is copied too.
    for (int i = 0; i < size; ++i) {
        unsigned char const c = static_cast<unsigned char>(work.data()[i]);
        buffer[i] = (c == 0x1A || !IsInvariant(c)) ? '_' : static_cast<char>(c);
        if (c == 0) break;
    }
    return result;
}

TOVRResult TOVRString::convertToRestrictedASCII(
    TOVRSmartArrayPointer<char, DefaultHeapArrayDelete<char>>& out) const {
    int const size = getConvertToMBCSSize("US-ASCII");
    if (size < 1) return TOVR_E_FAILURE;
    out.reset(new char[size]);
    return convertToRestrictedASCII(out.get(), size);
}
