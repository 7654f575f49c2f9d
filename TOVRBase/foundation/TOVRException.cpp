/*
 * Fills an exception with three user-facing texts (request, diagnostic, advice) and a result code.
 * The constructors either store given texts as they are or go through one of two SetMessages
 * overloads: one wraps a single message in fixed general texts, the other picks the texts by
 * result code. The message id and catalogue are set apart from these, so neither overload disturbs
 * them.
 */
#include "TOVRException.h"

#include <cstdio>

// Leaves all five texts empty; only the result says that something failed.
TOVRException::TOVRException() : _result(TOVR_E_FAILURE) {}

TOVRException::TOVRException(TOVRString const& message) : _result(TOVR_E_FAILURE) {
    SetMessages(message);
}

// With both names empty, an entry that appends one simply ends after its fixed words.
TOVRException::TOVRException(TOVRResult const& result) : _result(result) {
    SetMessages(result, TOVRString(), TOVRString());
}

// The one-argument SetMessages does not touch the result, so the code given here survives.
// TOVR_E_FILE_NOT_FOUND with the message "disk gone" reads "Translation failed." and "disk gone",
// not the file texts.
TOVRException::TOVRException(TOVRResult const& result, TOVRString const& message)
    : _result(result) {
    SetMessages(message);
}

TOVRException::TOVRException(TOVRResult const& result, TOVRString const& fileName,
                             TOVRString const& formatName)
    : _result(result) {
    SetMessages(result, fileName, formatName);
}

// Takes every text verbatim and never consults the result's table, so texts and result need not
// match.
TOVRException::TOVRException(TOVRString const& request, TOVRString const& diagnostic,
                             TOVRString const& advice, TOVRResult const& result,
                             TOVRString const& messageId, TOVRString const& messageCatalog)
    : _request(request), _diagnostic(diagnostic), _advice(advice), _messageId(messageId),
      _messageCatalog(messageCatalog), _result(result) {}

TOVRException::~TOVRException() = default;

void TOVRException::SetMessages(TOVRString const& message) {
    _request = TOVRString("Translation failed.");
    _diagnostic = message;
    _advice = TOVRString("Please contact customer support for further assistance.");
}

// The spellings ("occured", "guidlines", "Monolitic", the two dots, the two blanks after "file:")
// are the product's own; hosts compare these texts.
void TOVRException::SetMessages(TOVRResult const& result, TOVRString const& fileName,
                                TOVRString const& formatName) {
    // Already done by the constructors' initialisers, but a direct call on an existing exception
    // needs it to keep the code in step with the new texts.
    _result = result;
    switch (static_cast<long>(result)) {
    case TOVR_E_INVALID_OBJECT:
        _request = TOVRString("Operation failed.");
        _diagnostic = TOVRString("An error occured because the object was not valid.");
        _advice = TOVRString("Use Valid Object");
        break;
    case TOVR_E_FILE_NOT_FOUND:
        _request = TOVRString("Attempt to open the file:  ") + fileName;
        _diagnostic = TOVRString("The file is not found.");
        _advice = TOVRString("Please check the case of file name.");
        break;
    case TOVR_E_VERSION_NOT_SUPPORTED:
        _request = TOVRString("Attempt to read the file ") + fileName;
        _diagnostic =
            TOVRString("This data file version is not supported by this software at this time.");
        _advice = TOVRString("Please check the matrix of supported versions in the release notes.");
        break;
    case TOVR_E_INVALID_FILE:
        _request = TOVRString("Attempt to read the file ") + fileName;
        _diagnostic = TOVRString("Cannot read input file, it appears to be an invalid file");
        _advice = TOVRString("Please check that the input file has valid supported data in it.");
        break;
    case TOVR_E_FORMAT_NOT_SUPPORTED:
        _request = TOVRString("Attempt to read the file ") + fileName;
        // The only entry that uses formatName; the others ignore it.
        _diagnostic =
            TOVRString("Input file appears to have unsupported file format ") + formatName;
        _advice = TOVRString("Please check the documentation for supported file formats");
        break;
    case TOVR_E_ALREADY_INITIALIZED:
        _request = TOVRString("Attempt to initialize QuorBit more than once per process.");
        _diagnostic = TOVRString("QuorBit does not allow multiple initializations per process.");
        _advice = TOVRString("Please change the code to only initialize QuorBit once per process.");
        break;
    case TOVR_F_ABORTED:
        _request = TOVRString("The operation was aborted..");
        _diagnostic = TOVRString("User triggered abort.");
        _advice = TOVRString("None.");
        break;
    case TOVR_F_INSTALLATION_PATH:
        _request = TOVRString("Attempting to use unauthorized installation path.");
        _diagnostic = TOVRString("The Installation path appears to have non ASCII characters.");
        _advice = TOVRString("Please check the documentation for installation guidlines.");
        break;
    case TOVR_F_MONOLITHIC_ASSEMBLY_IN_CHILD:
        _request =
            TOVRString("Monolitic Assembly detected in child process without supporting PID.");
        _diagnostic = TOVRString("QuorBit does not support monolithic assemblies with "
                                 "multi-processing unless PID is supported "
                                 "for the format type.");
        _advice = TOVRString("Do not use the TOVKvtMultiProcessSpoolerEx with this part or contact "
                             "customer support.");
        break;
    // Any code without an entry of its own lands here, so the three texts are replaced for every
    // result and none is left over from an earlier call.
    default: {
        _request = TOVRString(result.GetMessage());
        char number[16];
        // Upper-case hexadecimal without a prefix: 26 gives "1A". The cast makes a negative number
        // print as its unsigned bit pattern, -1 as "FFFFFFFF". Eight digits and the terminator
        // need 9 bytes, so 16 suffice for a 32-bit unsigned.
        std::snprintf(number, sizeof number, "%X", static_cast<unsigned>(result.GetNumber()));
        _diagnostic = TOVRString("Operation failed with result code: ") + TOVRString(number);
        _advice = TOVRString("Contact customer support.");
        break;
    }
    }
}

// Replaces both texts at once: a null for one erases what it held before. Request, diagnostic,
// advice and result stay, so this may come before or after SetMessages.
void TOVRException::SetBRXErrorContext(char const* messageId, char const* messageCatalog) {
    _messageId = TOVRString(messageId, nullptr);
    _messageCatalog = TOVRString(messageCatalog, nullptr);
}
