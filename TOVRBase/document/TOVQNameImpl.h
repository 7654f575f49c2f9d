// TOVQNameImpl: the implementation object of a name of the public document interface.
#ifndef TOVQNAMEIMPL_H
#define TOVQNAMEIMPL_H

#include "TOVQObjectImpl.h"
#include "TOVRBaseExport.h"
#include "TOVRResult.h"
#include "TOVRString.h"

class TOVRBASE_EXPORT TOVQNameImpl : public TOVQObjectImpl {
public:
    // Named "TOVQName[n]"; holds a copy of name.
    explicit TOVQNameImpl(TOVRString const& name);
    ~TOVQNameImpl() override;

    // The held name, not the automatic one: the base's GetName() still gives "TOVQName[n]".
    using TOVQObjectImpl::GetName;
    TOVRResult SetName(TOVRString const& name);
    TOVRResult GetName(TOVRString& name) const;

private:
    TOVRString _heldName;
};

#endif
