// TOVRPair<K, V>: a plain pair of two public values, copied by value; hash-map walks hand out
// their entries in one, and the thread pools queue jobs with their arguments in one.
#ifndef TOVRPAIR_H
#define TOVRPAIR_H

template <class K, class V>
struct TOVRPair {
    TOVRPair() : first(), second() {}
    TOVRPair(K const& k, V const& v) : first(k), second(v) {}

    K first;
    V second;
};

#endif
