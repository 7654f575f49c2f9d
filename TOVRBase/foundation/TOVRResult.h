// TOVRResult: the outcome of nearly every operation of the library and of the translators on it.
// One signed 64-bit code read as number (bits 0-15), domain (16-23) and criticity (24-27).
#ifndef TOVRRESULT_H
#define TOVRRESULT_H

#include "TOVRBaseExport.h"

// The named codes are plain compile-time longs: they compare with, construct and assign results.
constexpr long TOVR_S_SUCCESS = 0x0;
constexpr long TOVR_S_PARTIAL_SUCCESS = 0x1;
constexpr long TOVR_S_NO_ENTITY_TO_TRANSLATE = 0x2;
constexpr long TOVR_S_NO_TRANSLATABLE_GEOMETRY = 0x3;

constexpr long TOVR_E_FAILURE = 0x1000001;
constexpr long TOVR_E_ERROR_ENCOUNTERED = 0x1000002;
constexpr long TOVR_E_NOT_SUPPORTED = 0x1000004;
constexpr long TOVR_E_NOT_IMPLEMENTED = 0x1000005;
constexpr long TOVR_E_UNEXPECTED = 0x1000007;
constexpr long TOVR_E_NOT_INITIALIZED = 0x1000008;
constexpr long TOVR_E_INVALID_COMPONENT = 0x1000009;
constexpr long TOVR_E_INVALID_OBJECT = 0x100000A;
constexpr long TOVR_E_INVALID_ARGUMENT = 0x100000B;
constexpr long TOVR_E_FILE_NOT_FOUND = 0x100000D;
constexpr long TOVR_E_FILE_OPEN = 0x100000E;
constexpr long TOVR_E_FILE_SAVE = 0x100000F;
constexpr long TOVR_E_FILE_ENCRYPTED = 0x1000010;
constexpr long TOVR_E_MODEL_EXCEEDS_BOX = 0x1000011;
constexpr long TOVR_E_MODEL_BELOW_BOX = 0x1000012;
constexpr long TOVR_E_INVALID_WRITE_UNIT = 0x1000013;
constexpr long TOVR_E_VERSION_NOT_SUPPORTED = 0x1000014;
constexpr long TOVR_E_INVALID_FILE = 0x1000015;
constexpr long TOVR_E_FORMAT_NOT_SUPPORTED = 0x1000016;
constexpr long TOVR_E_ALREADY_INITIALIZED = 0x1000018;

constexpr long TOVR_E_BUFFER_INVALID = 0x1000051;
constexpr long TOVR_E_BUFFER_OFFSET = 0x1000052;
constexpr long TOVR_E_BUFFER_SIZE_UNDEFINED = 0x1000053;
constexpr long TOVR_E_BUFFER_END = 0x1000054;
constexpr long TOVR_E_BUFFER_IO = 0x1000055;

constexpr long TOVR_E_NO_FORMAT_HANDLER = 0x1000091;
constexpr long TOVR_E_NO_HEADER_SECTION = 0x1000092;
constexpr long TOVR_E_NO_DATA_SECTION = 0x1000093;
constexpr long TOVR_E_EMPTY_SECTION = 0x1000094;
constexpr long TOVR_E_NO_FILE_INFO_SECTION = 0x1000095;

constexpr long TOVR_F_ABORTED = 0x2000003;
constexpr long TOVR_F_INSTALLATION_PATH = 0x2000019;
constexpr long TOVR_F_MONOLITHIC_ASSEMBLY_IN_CHILD = 0x200001A;

constexpr long TOVR_U_UNDETERMINED = 0x3000006;

class TOVRBASE_EXPORT TOVRResult {
public:
    // No default constructor: every result is made from a code.
    constexpr TOVRResult(long code) : _code(code) {}

    TOVRResult& operator=(long code) {
        _code = code;
        return *this;
    }
    constexpr operator long() const { return _code; }
    constexpr bool operator==(long code) const { return _code == code; }
    constexpr bool operator!=(long code) const { return _code != code; }
    constexpr bool operator==(int code) const { return _code == code; }
    constexpr bool operator!=(int code) const { return _code != code; }
    constexpr bool operator==(TOVRResult const& other) const { return _code == other._code; }
    constexpr bool operator!=(TOVRResult const& other) const { return _code != other._code; }

    constexpr int GetCriticity() const { return static_cast<int>((_code >> 24) & 0xF); }
    constexpr int GetDomain() const { return static_cast<int>((_code >> 16) & 0xFF); }
    constexpr int GetNumber() const { return static_cast<int>(_code & 0xFFFF); }

    constexpr bool IsSuccess() const { return GetCriticity() == 0; }
    constexpr bool IsFailure() const { return GetCriticity() != 0; }
    constexpr bool IsCompleteSuccess() const {
        return IsSuccess() && _code != TOVR_S_PARTIAL_SUCCESS;
    }
    constexpr bool IsPartialSuccess() const { return _code == TOVR_S_PARTIAL_SUCCESS; }
    constexpr bool IsUndetermined() const { return _code == TOVR_U_UNDETERMINED; }
    constexpr bool IsDeterminedFailure() const {
        return IsFailure() && _code != TOVR_U_UNDETERMINED;
    }

    // The worse of the two results wins.
    TOVRResult& operator&=(TOVRResult const& other);
    // A mix of success and failure becomes a partial success. Returns a copy, not a reference.
    TOVRResult operator|=(TOVRResult const& other);

    // The fixed text of the code; "Unknown Result" for a code without one. Never null, never freed.
    char const* GetMessage() const;

    // The small process return code: 0 on success, 1 outside domain 0, else the number.
    int GetReturnCode() const;

    static int GetReturnCode(bool ok) { return ok ? 1 : 0; }
    static char const* GetOKKOString(bool ok) { return ok ? "OK" : "KO"; }

private:
    long _code;
};

#endif
