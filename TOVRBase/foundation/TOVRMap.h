// TOVRMap: a doubly linked list of (integer key, untyped pointer) entries with queue, stack and
// search operations, for the sibling libraries.
#ifndef TOVRMAP_H
#define TOVRMAP_H

#include "TOVRBaseExport.h"

// The map owns its nodes, never the values they point to. Keys need not be unique. Copies are
// deep: a copy has nodes of its own holding the same keys and value pointers.
class TOVRBASE_EXPORT TOVRMap {
public:
    class TOVRBASE_EXPORT TOVRMapNode {
    public:
        // Holds one node of a map, or none.
        class TOVRBASE_EXPORT TOVRMapIterator {
        public:
            TOVRMapIterator(TOVRMapNode* node = nullptr) : _node(node) {}
            TOVRMapNode* GetNode() const { return _node; }
            bool IsValid() const { return _node != nullptr; }
            // Moves to the next node (none after the last).
            TOVRMapIterator& operator++() {
                if (_node != nullptr) _node = _node->_next;
                return *this;
            }

        private:
            TOVRMapNode* _node;
        };

        long GetKey() const { return _key; }
        void* GetValue() const { return _value; }
        TOVRMapNode* GetNext() const { return _next; }
        TOVRMapNode* GetPrevious() const { return _previous; }

    private:
        friend class TOVRMap;
        TOVRMapNode(long key, void* value)
            : _key(key), _value(value), _next(nullptr), _previous(nullptr) {}

        long _key;
        void* _value; // not owned
        TOVRMapNode* _next;
        TOVRMapNode* _previous;
    };

    TOVRMap();
    TOVRMap(TOVRMap const& other);
    TOVRMap& operator=(TOVRMap const& other);
    virtual ~TOVRMap();

    // Deletes every node; the map is empty afterwards.
    void Clear();

    // A new node at the end; the three names are one operation. Returns the new node.
    TOVRMapNode* PushBack(long key, void* value);
    TOVRMapNode* Push(long key, void* value) { return PushBack(key, value); }
    TOVRMapNode* Append(long key, void* value) { return PushBack(key, value); }
    // A new node at the beginning.
    TOVRMapNode* PushFront(long key, void* value);

    // Delete the last node, or the first; nothing when the map is empty.
    void PopBack();
    void Pop() { PopBack(); }
    void PopFront();
    // Deletes the node the iterator holds. A node of another map, or none, is left alone.
    void Erase(TOVRMapNode::TOVRMapIterator const& position);

    // The value or key of the first or last node; null or 0 when the map is empty.
    void* GetFront() const;
    void* GetBack() const;
    void* GetTop() const { return GetBack(); }
    long GetFrontKey() const;
    long GetBackKey() const;
    long GetTopKey() const { return GetBackKey(); }

    int GetSize() const { return _count; }
    bool IsEmpty() const { return _first == nullptr; }
    TOVRMapNode* GetFirst() const { return _first; }
    TOVRMapNode* GetLast() const { return _last; }

    // The first node from the front with that value pointer, or that key; null when none.
    TOVRMapNode* Find(void* const& value) const;
    TOVRMapNode* FindByKey(long key) const;
    // The value of the last node, searching from the back, with that key; null when none.
    void* GetValueByKey(long key) const;

    // Delete the first node from the front with that value pointer, or that key.
    void Remove(void* const& value);
    void RemoveByKey(long key);
    // Deletes every node whose value pointer equals that of the node before it, so that no two
    // neighbours share a value (keys are not compared).
    void Unique();

private:
    TOVRMapNode* Link(TOVRMapNode* node, TOVRMapNode* after);
    void Unlink(TOVRMapNode* node);
    void CopyNodes(TOVRMap const& other);

    TOVRMapNode* _first;
    TOVRMapNode* _last;
    int _count;
};

#endif
