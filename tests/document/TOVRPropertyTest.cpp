/*
 * Checks what a TOVRProperty reports through its short and full GetData forms, and how
 * TOVRPropertyContainer holds properties through counted handles. The property tests read back
 * what the constructors and setters stored, with the built-in flag choosing the name that the
 * short form gives. The container tests follow reference counts as handles and containers come and
 * go, and show that a container built from an array goes on sharing that array.
 */
#include "TOVRProperty.h"
#include "TOVRPropertyContainer.h"

#include <gtest/gtest.h>

namespace {

// A property that counts its destructions, to see who keeps it alive.
int g_destroyed = 0;
struct CountedProperty : TOVRProperty {
    using TOVRProperty::TOVRProperty;
    // Runs only if deletion through a TOVRProperty handle is virtual, so the counter also proves
    // that the whole object goes.
    ~CountedProperty() override { ++g_destroyed; }
};

struct ShortData {
    TOVRString name, value;
    // Starts at a value that differs from the default type 0, so a GetData that left it alone
    // would be noticed.
    int type = -1;
};

ShortData Short(TOVRProperty const& p) {
    ShortData d;
    p.GetData(d.name, d.value, d.type);
    return d;
}

TEST(Property, DefaultHasEmptyTextsTypeZeroAndTheLow32BitId) {
    TOVRProperty const p;
    ShortData const d = Short(p);
    EXPECT_EQ(d.name, TOVRString());
    EXPECT_EQ(d.value, TOVRString());
    EXPECT_EQ(d.type, 0);
    // This is 2^32 - 1, with just the low 32 bits set; a 64-bit -1 would be a far larger number.
    EXPECT_EQ(p.GetID(), 4294967295ul);
    // Only handles count as references, so an object on the stack stays at 0.
    EXPECT_EQ(p.GetReferenceCount(), 0);
}

TEST(Property, FullGetDataGivesEveryFieldInOrder) {
    TOVRProperty p(TOVRString(L"Width"), static_cast<TOVRProperty::ValueType>(42), TOVRString(L"3"),
                   TOVRString(L"User width"), TOVRString(L"a"), TOVRString(L"b"), TOVRString(L"c"));
    // The value lies above the 32-bit range and must come back whole; the shift itself needs an
    // unsigned long of 64 bits.
    p.SetID(1ul << 40);
    TOVRString name, value, user, first, second, third;
    int type = 0;
    bool builtIn = false;
    p.GetData(name, value, type, user, builtIn, first, second, third);
    EXPECT_EQ(name, TOVRString(L"Width"));
    EXPECT_EQ(value, TOVRString(L"3"));
    EXPECT_EQ(type, 42); // stored as given, whatever the number
    EXPECT_EQ(user, TOVRString(L"User width"));
    EXPECT_TRUE(builtIn);
    EXPECT_EQ(first, TOVRString(L"a"));
    EXPECT_EQ(second, TOVRString(L"b"));
    EXPECT_EQ(third, TOVRString(L"c"));
    EXPECT_EQ(p.GetID(), 1ul << 40);
}

TEST(Property, ANonBuiltInPropertyReportsItsUserNameInTheShortForm) {
    TOVRProperty withUser(TOVRString(L"n"), TOVRProperty::ValueTypeString, TOVRString(L"v"),
                          TOVRString(L"u"));
    TOVRProperty withoutUser(TOVRString(L"n"), TOVRProperty::ValueTypeString, TOVRString(L"v"));
    EXPECT_EQ(Short(withUser).name, TOVRString(L"n"));
    withUser.SetBuilInParamFlag(false);
    withoutUser.SetBuilInParamFlag(false);
    EXPECT_EQ(Short(withUser).name, TOVRString(L"u"));
    // There is no falling back to the plain name "n": without a user name the short form gives an
    // empty text.
    EXPECT_EQ(Short(withoutUser).name, TOVRString());
    EXPECT_EQ(Short(withUser).value, TOVRString(L"v"));

    TOVRString name, value, user, first, second, third;
    int type = 0;
    bool builtIn = true;
    withUser.GetData(name, value, type, user, builtIn, first, second, third);
    // The full form is not affected by the flag and still gives the plain name, with the user name
    // in its own output.
    EXPECT_EQ(name, TOVRString(L"n"));
    EXPECT_FALSE(builtIn);
}

TEST(Property, TextsAreCopies) {
    TOVRString name(L"before");
    TOVRProperty const p(name, TOVRProperty::ValueTypeString, name);
    name = TOVRString(L"after");
    EXPECT_EQ(Short(p).name, TOVRString(L"before"));
}

TEST(PropertyContainer, IndexOutsideTheListLeavesTheHandle) {
    TOVRPropertyContainer c(TOVRString(L"Pset"));
    TOVRPropertyHandle const p(new TOVRProperty);
    c.AddProperty(p);
    EXPECT_EQ(c.GetNumberOfUserProperties(), 1);
    TOVRPropertyHandle const keep(new TOVRProperty);
    // For a list of one, -1 and 1 are the nearest indices outside. The handle starts on another
    // property, so being left alone can be told from being cleared.
    for (int i : {-1, 1}) {
        TOVRPropertyHandle h = keep;
        c.GetIthUserProperties(i, h);
        EXPECT_TRUE(h == keep) << i;
    }
    TOVRPropertyHandle h;
    c.GetIthUserProperties(0, h);
    EXPECT_TRUE(h == p);
    EXPECT_EQ(c.GetPropertyName(), TOVRString(L"Pset"));
    c.SetPropertyName(TOVRString(L"Other"));
    EXPECT_EQ(c.GetPropertyName(), TOVRString(L"Other"));
}

TEST(PropertyContainer, APropertyInTwoContainersOutlivesEither) {
    g_destroyed = 0;
    // The raw pointer only observes the count; the handles own the object, so it must not be used
    // after the outer block.
    CountedProperty* raw = new CountedProperty;
    {
        TOVRPropertyHandle local(raw);
        TOVRPropertyContainerHandle a(new TOVRPropertyContainer(TOVRString(L"a")));
        {
            TOVRPropertyContainerHandle b(new TOVRPropertyContainer(TOVRString(L"b")));
            a->AddProperty(local);
            b->AddProperty(local);
            // The three holders are local and the lists of a and b. Leaving the inner block
            // destroys b and its list, which gives 2, and clearing local leaves a as the last
            // owner.
            EXPECT_EQ(raw->GetReferenceCount(), 3);
        }
        EXPECT_EQ(raw->GetReferenceCount(), 2);
        EXPECT_EQ(g_destroyed, 0);
        local = TOVRPropertyHandle();
        EXPECT_EQ(raw->GetReferenceCount(), 1);
        EXPECT_EQ(g_destroyed, 0);
    }
    EXPECT_EQ(g_destroyed, 1);
}

// Adding works in both directions: an element added to the array shows in both containers, and one
// added through c shows in the array and in the other container. One element at the start and two
// additions make 3.
TEST(PropertyContainer, SharesTheArrayItWasBuiltFrom) {
    TOVRDynamicArray<TOVRPropertyHandle> properties;
    properties.add(TOVRPropertyHandle(new TOVRProperty));
    TOVRPropertyContainer c(properties, TOVRString(L"set"));
    TOVRPropertyContainer unnamed(properties);
    EXPECT_EQ(unnamed.GetPropertyName(), TOVRString());

    TOVRPropertyHandle const later(new TOVRProperty);
    properties.add(later);
    EXPECT_EQ(c.GetNumberOfUserProperties(), 2);
    c.AddProperty(TOVRPropertyHandle(new TOVRProperty));
    EXPECT_EQ(properties.size(), 3);
    EXPECT_EQ(unnamed.GetNumberOfUserProperties(), 3);
    TOVRPropertyHandle h;
    c.GetIthUserProperties(1, h);
    EXPECT_TRUE(h == later);
}

} // namespace
