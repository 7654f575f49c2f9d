// TOVQUnitImpl: the implementation object of a length unit of the public document interface.
#ifndef TOVQUNITIMPL_H
#define TOVQUNITIMPL_H

#include "TOVQObjectImpl.h"
#include "TOVRBaseExport.h"
#include "TOVRResult.h"
#include "TOVRUnit.h"

class TOVRBASE_EXPORT TOVQUnitImpl : public TOVQObjectImpl {
public:
    // Named "TOVQUnit[n]"; copies the unit.
    explicit TOVQUnitImpl(TOVRUnit& unit);
    ~TOVQUnitImpl() override;

    // Stores any value, unchecked.
    TOVRResult SetUnit(TOVRUnit const& unit);
    TOVRResult GetUnit(TOVRUnit& unit) const;

private:
    TOVRUnit _unit;
};

#endif
