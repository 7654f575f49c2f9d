#include "TOVRStack.h"

TOVRStack::TOVRStack(TOVRStack const& other) : _elements(other._elements.copy()) {}

TOVRStack& TOVRStack::operator=(TOVRStack const& other) {
    // copy() of the other's elements, then shared by this stack alone.
    if (this != &other) _elements = other._elements.copy();
    return *this;
}

int TOVRStack::Size() {
    return _elements.size();
}

int TOVRStack::Push(void* p) {
    _elements.add(p);
    return _elements.size();
}

void* TOVRStack::Pop() {
    int const n = _elements.size();
    if (n == 0) return nullptr;
    void* const top = _elements[n - 1];
    _elements.removeAt(n - 1);
    return top;
}

void* TOVRStack::GetTop() {
    int const n = _elements.size();
    return n == 0 ? nullptr : _elements[n - 1];
}

bool TOVRStack::IsEmpty() {
    return _elements.size() == 0;
}

void* TOVRStack::ElementAt(int i) {
    return i >= 0 && i < _elements.size() ? _elements[i] : nullptr;
}
