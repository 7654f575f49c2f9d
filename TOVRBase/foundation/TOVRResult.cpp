/*
 * Folds the outcomes of several operations into one code, and turns a code into a message or a
 * process return code. In both operators the left side carries the running result and is the only
 * one changed, so the order of the operands matters: of two determined failures, |= keeps the
 * earlier.
 */
#include "TOVRResult.h"

TOVRResult& TOVRResult::operator&=(TOVRResult const& other) {
    long const o = other._code;
    // Complete success covers codes 0, 2 and 3. Among successes the order of gravity is 0, 2, 3,
    // 1, not the numeric one: 3 &= 2 stays 3, while 3 &= 1 becomes 1.
    if (IsCompleteSuccess()) {
        if (o == TOVR_S_PARTIAL_SUCCESS || other.IsFailure() ||
            o == TOVR_S_NO_TRANSLATABLE_GEOMETRY)
            _code = o;
        else if (o == TOVR_S_NO_ENTITY_TO_TRANSLATE && _code != TOVR_S_NO_TRANSLATABLE_GEOMETRY)
            _code = o;
    } else if (_code == TOVR_U_UNDETERMINED) {
        // Undetermined is itself a failure by criticity, so it needs its own branch ahead of the
        // general one; a success leaves it undetermined.
        if (other.IsDeterminedFailure()) _code = o;
    } else if (_code == TOVR_E_NOT_IMPLEMENTED) {
        // This code gives way to whatever follows, a success included: 0x1000005 &= 0 leaves 0.
        // The branch has to precede the general failure test, which would keep the code.
        _code = o;
    } else if (IsFailure()) {
        // A failure is never improved by what follows it.
    } else if (other.IsFailure()) {
        // Partial success: only a failure replaces it.
        _code = o;
    }
    return *this;
}

TOVRResult TOVRResult::operator|=(TOVRResult const& other) {
    if (IsCompleteSuccess()) {
        // Two complete successes keep the left code: 0 |= 2 stays 0.
        if (other.IsPartialSuccess() || other.IsFailure()) _code = TOVR_S_PARTIAL_SUCCESS;
    } else if (IsDeterminedFailure()) {
        if (other.IsSuccess()) _code = TOVR_S_PARTIAL_SUCCESS;
    } else if (_code == TOVR_U_UNDETERMINED) {
        if (other.IsCompleteSuccess())
            _code = TOVR_S_PARTIAL_SUCCESS;
        else if (other.IsDeterminedFailure())
            _code = other._code;
    }
    return *this;
}

char const* TOVRResult::GetMessage() const {
    switch (_code) {
    case TOVR_F_ABORTED:
        return "Aborted";
    case TOVR_F_INSTALLATION_PATH:
        // "guidlines" is the product's own spelling; callers compare the text.
        return "Attempting to use unauthorized installation path.\n"
               "The Installation path appears to have non ASCII characters.\n"
               "Please check the documentation for installation guidlines.";
    case TOVR_U_UNDETERMINED:
        return "Undetermined";
    case TOVR_E_FAILURE:
        return "Failure";
    case TOVR_E_ERROR_ENCOUNTERED:
        return "Error Encountered";
    case TOVR_E_NOT_SUPPORTED:
        return "Not supported";
    case TOVR_E_NOT_IMPLEMENTED:
        return "Method is not implemented";
    case TOVR_E_UNEXPECTED:
        return "Unexpected Error";
    case TOVR_E_INVALID_COMPONENT:
        return "Invalid Component";
    case TOVR_E_INVALID_OBJECT:
        return "Invalid Object";
    case TOVR_E_INVALID_ARGUMENT:
        return "Invalid Argument";
    case TOVR_E_FILE_NOT_FOUND:
        return "File Not Found";
    case TOVR_E_FILE_OPEN:
        return "File Open Error";
    case TOVR_E_FILE_SAVE:
        return "File Save Error";
    case TOVR_E_FILE_ENCRYPTED:
        return "File is encrypted";
    case TOVR_E_MODEL_EXCEEDS_BOX:
        return "Model size exceeds valid box";
    case TOVR_E_MODEL_BELOW_BOX:
        return "Model size is smaller than the valid box";
    case TOVR_E_INVALID_WRITE_UNIT:
        return "File write unit is invalid";
    case TOVR_E_VERSION_NOT_SUPPORTED:
        return "File version is not supported";
    case TOVR_E_INVALID_FILE:
        return "Invalid file";
    case TOVR_E_FORMAT_NOT_SUPPORTED:
        return "File format not supported";
    case TOVR_S_SUCCESS:
        return "Success";
    case TOVR_S_PARTIAL_SUCCESS:
        return "Partial Success";
    case TOVR_S_NO_ENTITY_TO_TRANSLATE:
        return "No Entity to Translate";
    case TOVR_S_NO_TRANSLATABLE_GEOMETRY:
        return "No translatable geometry";
    default:
        // Some named codes end here too, such as TOVR_E_NOT_INITIALIZED and the TOVR_E_BUFFER_
        // codes.
        return "Unknown Result";
    }
}

int TOVRResult::GetReturnCode() const {
    // Partial success has criticity 0 as well, so it also returns 0.
    if (GetCriticity() == 0) return 0;
    if (GetDomain() != 0) return 1;
    // For example 0x100000B has criticity 1, domain 0 and number 0xB, and returns 11; 0x101000B
    // has domain 1 and returns 1.
    return GetNumber();
}
