// TOVRStack: a stack of untyped pointers; the timing logger keeps its open tasks on one.
#ifndef TOVRSTACK_H
#define TOVRSTACK_H

#include "TOVRBaseExport.h"
#include "TOVRDynamicArray.h"

// The bottom of the stack is element 0. The stack never owns what its pointers point to. Copies
// duplicate the pointers, so two stacks are independent afterwards.
class TOVRBASE_EXPORT TOVRStack {
public:
    TOVRStack() = default;
    TOVRStack(TOVRStack const& other);
    TOVRStack& operator=(TOVRStack const& other);
    // Not virtual: a stack is a plain member or local, never deleted through a base.
    ~TOVRStack() = default;

    virtual int Size();
    // Returns the new size.
    virtual int Push(void* p);
    // Null when the stack is empty.
    virtual void* Pop();
    virtual void* GetTop();
    virtual bool IsEmpty();
    // The element i places above the bottom; null outside 0 to Size() - 1.
    virtual void* ElementAt(int i);

private:
    TOVRDynamicArray<void*> _elements;
};

#endif
