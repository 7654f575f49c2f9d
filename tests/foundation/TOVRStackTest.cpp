/*
 * Checks a stack of untyped pointers through what its calls return: Push gives the new size, while
 * Pop and GetTop give null once nothing is left. The addresses of three file-level ints serve as
 * distinguishable elements, and their values are never read.
 */
#include "TOVRStack.h"

#include <gtest/gtest.h>

namespace {

int a, b, c;

} // namespace

TEST(Stack, PushesAndPopsInReverseOrder) {
    TOVRStack stack;
    EXPECT_TRUE(stack.IsEmpty());
    EXPECT_EQ(stack.Push(&a), 1);
    EXPECT_EQ(stack.Push(&b), 2);
    EXPECT_EQ(stack.Push(&c), 3);
    EXPECT_EQ(stack.Size(), 3);
    EXPECT_EQ(stack.ElementAt(0), &a);
    EXPECT_EQ(stack.ElementAt(2), &c);
    EXPECT_EQ(stack.GetTop(), &c);
    EXPECT_EQ(stack.Pop(), &c);
    EXPECT_EQ(stack.Pop(), &b);
    EXPECT_EQ(stack.Pop(), &a);
    EXPECT_EQ(stack.Pop(), nullptr);
    EXPECT_EQ(stack.GetTop(), nullptr);
    EXPECT_TRUE(stack.IsEmpty());
}

// Pop returns null for a stored null and for an empty stack alike, so IsEmpty or Size has to tell
// the two apart.
TEST(Stack, NullIsAnElementLikeAnyOther) {
    TOVRStack stack;
    EXPECT_EQ(stack.Push(nullptr), 1);
    EXPECT_FALSE(stack.IsEmpty());
    EXPECT_EQ(stack.Pop(), nullptr);
    EXPECT_TRUE(stack.IsEmpty());
}

TEST(Stack, ElementOutsideTheStackIsNull) {
    TOVRStack stack;
    EXPECT_EQ(stack.ElementAt(0), nullptr);
    stack.Push(&a);
    EXPECT_EQ(stack.ElementAt(-1), nullptr);
    EXPECT_EQ(stack.ElementAt(1), nullptr);
}

TEST(Stack, CopiesAreIndependent) {
    TOVRStack stack;
    stack.Push(&a);
    TOVRStack copy(stack);
    stack.Push(&b);
    EXPECT_EQ(copy.Size(), 1);
    EXPECT_EQ(copy.GetTop(), &a);
    TOVRStack assigned;
    assigned.Push(&c);
    assigned = stack;
    stack.Pop();
    stack.Pop();
    EXPECT_EQ(assigned.Size(), 2);
    EXPECT_EQ(assigned.Pop(), &b);
    EXPECT_EQ(copy.Size(), 1);
    TOVRStack& self = assigned;
    // Assigning the stack to itself must keep the one element left after the Pop above.
    assigned = self;
    EXPECT_EQ(assigned.Size(), 1);
}

TEST(Stack, GrowsBeyondItsFirstStorage) {
    TOVRStack stack;
    int slots[1000];
    for (int i = 0; i < 1000; ++i)
        EXPECT_EQ(stack.Push(&slots[i]), i + 1);
    // Popping backwards shows that growth kept both the addresses and their order.
    for (int i = 999; i >= 0; --i)
        ASSERT_EQ(stack.Pop(), &slots[i]);
}
