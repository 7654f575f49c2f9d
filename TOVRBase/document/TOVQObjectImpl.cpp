/*
 * Numbers, names and counts the interface objects. The atomics are relaxed: each count is exact,
 * but no ordering of other data between threads follows from them.
 */
#include "TOVQObjectImpl.h"

#include "TOVRNumFormatter.h"

// Constant-initialised, so an object built during the start-up of other static objects already
// finds 0 here.
std::atomic<int> TOVQObjectImpl::_objectCounter{0};

TOVQObjectImpl::TOVQObjectImpl() : _useCount(0) {}

TOVQObjectImpl::TOVQObjectImpl(char const* type) : _useCount(0) {
    // The increment hands out the number: two threads never see the same one.
    int const number = _objectCounter.fetch_add(1, std::memory_order_relaxed) + 1;
    _name = TOVRString(type) + TOVRString(L"[") + TOVRNumFormatter("C").FormatInt(number) +
            TOVRString(L"]");
}

TOVQObjectImpl::~TOVQObjectImpl() {
    _useCount.store(0, std::memory_order_relaxed);
}

int TOVQObjectImpl::Ref() {
    return _useCount.fetch_add(1, std::memory_order_relaxed) + 1;
}

int TOVQObjectImpl::Unref() {
    return _useCount.fetch_sub(1, std::memory_order_relaxed) - 1;
}

TOVQObjectImpl* TOVQObjectImpl::Cast(void* object) {
    // The pointer must have been made from a TOVQObjectImpl pointer, since a cast from void
    // adjusts no address.
    return static_cast<TOVQObjectImpl*>(object);
}

void TOVQObjectImpl::SetName(TOVRString const& name) {
    _name = name;
}

TOVRString TOVQObjectImpl::GetName() const {
    return _name;
}
