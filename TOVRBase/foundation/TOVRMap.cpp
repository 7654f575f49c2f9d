/*
 * Keeps a doubly linked chain in step with its two end pointers and its count. Insertions go
 * through Link and single removals through Unlink, so the rules are kept there: _first and _last
 * are both null exactly when the map is empty, and _count equals the number of nodes. Clear
 * deletes nodes without Unlink because it resets the whole state afterwards. Searches walk the
 * chain from one end, so their cost grows with the number of entries.
 */
#include "TOVRMap.h"

TOVRMap::TOVRMap() : _first(nullptr), _last(nullptr), _count(0) {}

// Delegating first gives Link an empty list to start from. It also makes the object count as
// constructed, so when a node allocation throws midway the destructor still frees the nodes copied
// so far.
TOVRMap::TOVRMap(TOVRMap const& other) : TOVRMap() {
    CopyNodes(other);
}

TOVRMap& TOVRMap::operator=(TOVRMap const& other) {
    // Without this test, self-assignment would delete the very nodes it is about to copy.
    if (this != &other) {
        Clear();
        CopyNodes(other);
    }
    return *this;
}

TOVRMap::~TOVRMap() {
    Clear();
}

void TOVRMap::CopyNodes(TOVRMap const& other) {
    // A copy that shared the nodes would delete them twice.
    for (TOVRMapNode const* node = other._first; node != nullptr; node = node->_next)
        PushBack(node->_key, node->_value);
}

void TOVRMap::Clear() {
    TOVRMapNode* node = _first;
    while (node != nullptr) {
        // Read before the delete, since the link lies in the deleted node.
        TOVRMapNode* const next = node->_next;
        delete node;
        node = next;
    }
    _first = _last = nullptr;
    _count = 0;
}

// Links node in after the given node, or at the front when after is null.
TOVRMap::TOVRMapNode* TOVRMap::Link(TOVRMapNode* node, TOVRMapNode* after) {
    // Taken before any link changes. Putting X after A in A-B finds next = B and gives A-X-B; in
    // an empty map next is null, so X becomes both _first and _last.
    TOVRMapNode* const next = after != nullptr ? after->_next : _first;
    node->_previous = after;
    node->_next = next;
    if (after != nullptr)
        after->_next = node;
    else
        _first = node;
    if (next != nullptr)
        next->_previous = node;
    else
        _last = node;
    ++_count;
    return node;
}

void TOVRMap::Unlink(TOVRMapNode* node) {
    TOVRMapNode* const previous = node->_previous;
    TOVRMapNode* const next = node->_next;
    if (previous != nullptr)
        previous->_next = next;
    else
        _first = next;
    // The successor of a first node loses its back link too: it would point at a deleted node.
    if (next != nullptr)
        next->_previous = previous;
    else
        _last = previous;
    delete node;
    --_count;
}

TOVRMap::TOVRMapNode* TOVRMap::PushBack(long key, void* value) {
    return Link(new TOVRMapNode(key, value), _last);
}

TOVRMap::TOVRMapNode* TOVRMap::PushFront(long key, void* value) {
    return Link(new TOVRMapNode(key, value), nullptr);
}

void TOVRMap::PopBack() {
    if (_last != nullptr) Unlink(_last);
}

void TOVRMap::PopFront() {
    if (_first != nullptr) Unlink(_first);
}

void TOVRMap::Erase(TOVRMapNode::TOVRMapIterator const& position) {
    TOVRMapNode* const target = position.GetNode();
    if (target == nullptr) return;
    // The walk makes sure the node is one of ours before the links are touched.
    for (TOVRMapNode* node = _first; node != nullptr; node = node->_next) {
        if (node == target) {
            Unlink(node);
            // The loop must not go on from here, because node is deleted. The caller's iterator
            // still holds the old address and must not be advanced.
            return;
        }
    }
}

void* TOVRMap::GetFront() const {
    return _first != nullptr ? _first->_value : nullptr;
}

void* TOVRMap::GetBack() const {
    return _last != nullptr ? _last->_value : nullptr;
}

long TOVRMap::GetFrontKey() const {
    // 0 may also be a real key; IsEmpty tells the two cases apart.
    return _first != nullptr ? _first->_key : 0;
}

long TOVRMap::GetBackKey() const {
    return _last != nullptr ? _last->_key : 0;
}

TOVRMap::TOVRMapNode* TOVRMap::Find(void* const& value) const {
    for (TOVRMapNode* node = _first; node != nullptr; node = node->_next)
        if (node->_value == value) return node;
    return nullptr;
}

TOVRMap::TOVRMapNode* TOVRMap::FindByKey(long key) const {
    for (TOVRMapNode* node = _first; node != nullptr; node = node->_next)
        if (node->_key == key) return node;
    return nullptr;
}

void* TOVRMap::GetValueByKey(long key) const {
    // Duplicate keys make the direction matter: after PushBack(5, a) and PushBack(5, b) this
    // returns b, while FindByKey(5) returns the node of a.
    for (TOVRMapNode* node = _last; node != nullptr; node = node->_previous)
        if (node->_key == key) return node->_value;
    return nullptr;
}

void TOVRMap::Remove(void* const& value) {
    // The value is read before anything is deleted: the reference may point into the map.
    void* const target = value;
    TOVRMapNode* const node = Find(target);
    if (node != nullptr) Unlink(node);
}

void TOVRMap::RemoveByKey(long key) {
    TOVRMapNode* const node = FindByKey(key);
    if (node != nullptr) Unlink(node);
}

void TOVRMap::Unique() {
    if (_first == nullptr) return;
    TOVRMapNode* kept = _first;
    while (kept->_next != nullptr) {
        TOVRMapNode* const next = kept->_next;
        // kept stays in place after a removal, so a whole run collapses onto its first node, whose
        // key survives: the values a a a b a become a b a.
        if (next->_value == kept->_value)
            Unlink(next);
        else
            kept = next;
    }
}
