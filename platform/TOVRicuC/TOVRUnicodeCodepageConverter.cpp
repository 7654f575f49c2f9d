/*
 * Wraps an ICU converter in a heap-allocated Converter that callers hold as a void pointer. open
 * installs a callback that counts the substitutions made while decoding, reset and getName work on
 * that handle, and close deletes it. A Converter can hold a second ICU converter, custom, so a
 * reset covers both.
 */
#include "TOVRUnicodeCodepageConverter.h"

#include "TOVRicuCConverter.h"

#include <unicode/ucnv_cb.h>
#include <unicode/ucnv_err.h>

#include <new>

using namespace tovricuc;

namespace {

// ICU's own substitution, counted, so that a decoding can tell that it lost bytes.
void U_CALLCONV CountingToUSubstitute(void const* context, UConverterToUnicodeArgs* args,
                                      char const* codeUnits, int32_t length,
                                      UConverterCallbackReason reason, UErrorCode* err) {
    // Reasons up to UCNV_IRREGULAR mean bytes that did not decode; the later ones, reset, close
    // and clone, lose no text and are not counted.
    if (reason <= UCNV_IRREGULAR && context != nullptr)
        ++*static_cast<std::int32_t*>(const_cast<void*>(context));
    // The null context matters: ICU would read the counter's address as an option string for its
    // own callback.
    UCNV_TO_U_CALLBACK_SUBSTITUTE(nullptr, args, codeUnits, length, reason, err);
}

} // namespace

bool TOVRUnicodeCodepageConverter::open(char const* name, void*& converter) {
    converter = nullptr;
    // ICU refuses the empty name; for us it means the default code page, as null does.
    char const* icuName = (name == nullptr || *name == '\0') ? nullptr : name;
    UErrorCode err = U_ZERO_ERROR;
    icu::LocalUConverterPointer opened(ucnv_open(icuName, &err));
    if (U_FAILURE(err) || opened.isNull()) return false;
    Converter* cnv = new (std::nothrow) Converter();
    if (cnv == nullptr) return false;
    cnv->utf8 = ucnv_getType(opened.getAlias()) == UCNV_UTF8;
    UConverterToUCallback oldCallback = nullptr;
    void const* oldContext = nullptr;
    // ICU keeps the counter's address, so the Converter must stay where it is for as long as the
    // ICU converter uses it.
    ucnv_setToUCallBack(opened.getAlias(), CountingToUSubstitute, &cnv->toUSubstitutions,
                        &oldCallback, &oldContext, &err);
    if (U_FAILURE(err)) {
        delete cnv;
        return false;
    }
    // Ownership moves only now; on the failures above, opened closes the ICU converter itself.
    cnv->own.adoptInstead(opened.orphan());
    converter = cnv;
    return true;
}

void TOVRUnicodeCodepageConverter::reset(void* converter) {
    if (converter == nullptr) return;
    Converter& cnv = *AsConverter(converter);
    std::lock_guard<std::mutex> guard(cnv.lock);
    ucnv_reset(cnv.own.getAlias());
    if (cnv.custom.isValid()) ucnv_reset(cnv.custom.getAlias());
}

void TOVRUnicodeCodepageConverter::close(void*& converter) {
    delete AsConverter(converter);
    converter = nullptr;
}

char const* TOVRUnicodeCodepageConverter::getName(void* converter) {
    if (converter == nullptr) return "";
    UErrorCode err = U_ZERO_ERROR;
    char const* name = ucnv_getName(AsConverter(converter)->own.getAlias(), &err);
    return U_FAILURE(err) || name == nullptr ? "" : name;
}
