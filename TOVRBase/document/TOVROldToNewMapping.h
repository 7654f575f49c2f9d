// TOVROldToNewMapping: which new entity replaced which old one while a translator rebuilds a
// model, and the callback that hands a batch of replacement records to the objects that carry
// them out.
#ifndef TOVROLDTONEWMAPPING_H
#define TOVROLDTONEWMAPPING_H

#include "TOVRBaseExport.h"

#include <cstdint>
#include <map>
#include <vector>

// Both entities are held as untyped pointers, never read or freed; the map is ordered by the
// pointers' addresses.
class TOVRBASE_EXPORT TOVROldToNewMapping {
public:
    struct ReplacementData_t;

    // The class of the objects that perform replacements, for the translators to derive from.
    class TOVRBASE_EXPORT Replacer_t {
    public:
        virtual ~Replacer_t();
        // Called once with its own record.
        virtual void Replace(ReplacementData_t& record) = 0;
    };

    // A replacement record: its first member is the object that performs it; the others belong
    // to that object and are not read here.
    struct ReplacementData_t {
        Replacer_t* replacer;
        void* oldEntity;
        void* newEntity;
        void* data;
    };

    class TOVRBASE_EXPORT EntityReplacementCallback_t {
    public:
        // Each record whose replacer is not null goes to its replacer, in vector order; records
        // without one are skipped.
        void Replace(std::vector<ReplacementData_t>& records);
    };

    TOVROldToNewMapping();
    ~TOVROldToNewMapping();

    // Enters the pair unless oldEntity is a key already: the first mapping stays.
    void Add(void* oldEntity, void* newEntity);
    // Nothing when oldEntity is not a key.
    void Remove(void* oldEntity);
    // False, newEntity untouched, when oldEntity is not a key.
    bool Get(void* oldEntity, void*& newEntity) const;
    int Size() const;

private:
    struct AddressOrder {
        bool operator()(void* a, void* b) const {
            return reinterpret_cast<std::uintptr_t>(a) < reinterpret_cast<std::uintptr_t>(b);
        }
    };

    std::map<void*, void*, AddressOrder> _map;
};

#endif
