/*
 * Checks TOVQObjectImpl and the name, unit and value classes built on it. Each object made with a
 * type name draws a number from one static counter, which gives it an automatic name such as
 * "TOVQUnit[2]". What an object holds, be it text, unit or value, is kept apart from that name.
 * Tests of exact numbers need a fresh process; the others compare numbers with each other.
 */
#include "TOVQObjectImpl.h"

#include "DocumentTestSupport.h"
#include "TOVQNameImpl.h"
#include "TOVQUnitImpl.h"
#include "TOVQValueImpl.h"
#include "TOVRChildProcess.h"

#include <gtest/gtest.h>

#include <cstring>
#include <cwchar>
#include <string>

using doctest::Narrow;

namespace {

// The number in "Type[n]".
int SerialOf(TOVQObjectImpl const& object) {
    std::string const name = Narrow(object.GetName());
    std::size_t const open = name.find('[');
    // stoi stops at the closing bracket, so "A[12]" gives 12; a name without a bracket gives -1.
    return open == std::string::npos ? -1 : std::stoi(name.substr(open + 1));
}

TEST(InterfaceObjects, OneCounterNumbersEveryNamedObjectFromOne) {
    // The counter is shared by the whole process, so named objects from earlier tests would shift
    // the numbers expected here.
    TOVR_RUN_IN_CHILD({});
    // An object without a type name takes no number, which is why the next one is still 1.
    TOVQObjectImpl const unnamed;
    EXPECT_EQ(Narrow(unnamed.GetName()), "");
    TOVQNameImpl const name(TOVRString(L"x"));
    EXPECT_EQ(Narrow(name.GetName()), "TOVQName[1]");
    TOVRUnit unit = TOVRUnit_Inch;
    TOVQUnitImpl const unitObject(unit);
    EXPECT_EQ(Narrow(unitObject.GetName()), "TOVQUnit[2]");
    TOVQValueImpl const value(TOVRValue(5));
    EXPECT_EQ(Narrow(value.GetName()), "TOVQValue[3]");
    TOVQObjectImpl const plain("Other");
    EXPECT_EQ(Narrow(plain.GetName()), "Other[4]");
    // The counter holds the last number given out, not the next one.
    EXPECT_EQ(TOVQObjectImpl::_objectCounter.load(), 4);
}

TEST(InterfaceObjects, NumbersAreNeverReused) {
    int first = 0;
    {
        TOVQObjectImpl const a("A");
        first = SerialOf(a);
    }
    TOVQObjectImpl const b("B");
    // The first object is already destroyed, yet its number is not handed out again.
    EXPECT_EQ(SerialOf(b), first + 1);
}

TEST(InterfaceObjects, UseCountOnlyCounts) {
    TOVQObjectImpl object("T");
    EXPECT_EQ(object.Ref(), 1);
    EXPECT_EQ(object.Ref(), 2);
    EXPECT_EQ(object.Unref(), 1);
    TOVQObjectImpl fresh("T");
    // The count starts at 0 and may go below it. Unref never destroys the object, so these objects
    // can live on the stack.
    EXPECT_EQ(fresh.Unref(), -1);
    EXPECT_EQ(fresh.Unref(), -2);
    // Still usable.
    EXPECT_EQ(fresh.Ref(), -1);
    fresh.SetName(TOVRString(L"renamed"));
    EXPECT_EQ(Narrow(fresh.GetName()), "renamed");
}

TEST(InterfaceObjects, CastGivesTheObjectBack) {
    TOVQNameImpl name(TOVRString(L"n"));
    // The void pointer is made from the base pointer, because Cast gets a bare address and treats
    // it as a TOVQObjectImpl.
    void* const opaque = static_cast<TOVQObjectImpl*>(&name);
    EXPECT_EQ(TOVQObjectImpl::Cast(opaque), static_cast<TOVQObjectImpl*>(&name));
    EXPECT_EQ(TOVQObjectImpl::Cast(nullptr), nullptr);
}

TEST(InterfaceObjects, NameHoldsItsTextApartFromTheAutomaticName) {
    TOVQNameImpl name(TOVRString(L"x"));
    std::string const automatic = Narrow(name.GetName());
    TOVRString held;
    EXPECT_EQ(name.GetName(held), TOVR_S_SUCCESS);
    EXPECT_EQ(Narrow(held), "x");
    EXPECT_EQ(name.SetName(TOVRString(L"y")), TOVR_S_SUCCESS);
    EXPECT_EQ(name.GetName(held), TOVR_S_SUCCESS);
    EXPECT_EQ(Narrow(held), "y");
    // SetName on this class changed the held text only; on a plain TOVQObjectImpl, as in
    // UseCountOnlyCounts, it replaces the name itself.
    EXPECT_EQ(Narrow(name.GetName()), automatic);
    EXPECT_EQ(Narrow(static_cast<TOVQObjectImpl&>(name).GetName()), automatic);
}

TEST(InterfaceObjects, UnitIsStoredUnchecked) {
    TOVRUnit unit = TOVRUnit_Foot;
    TOVQUnitImpl object(unit);
    // Changing the variable after construction shows that the object keeps its own copy.
    unit = TOVRUnit_Meter;
    TOVRUnit out = TOVRUnit_Unknown;
    EXPECT_EQ(object.GetUnit(out), TOVR_S_SUCCESS);
    EXPECT_EQ(out, TOVRUnit_Foot);
    EXPECT_EQ(object.SetUnit(static_cast<TOVRUnit>(77)), TOVR_S_SUCCESS);
    object.GetUnit(out);
    EXPECT_EQ(out, 77);
}

TEST(InterfaceObjects, ValueTextForms) {
    TOVQValueImpl const five(TOVRValue(5));
    // The type of the variable selects the conversion operator: narrow text here, wide text below.
    char const* const narrow = five;
    ASSERT_NE(narrow, nullptr);
    EXPECT_STREQ(narrow, "5");
    // Made once and kept.
    EXPECT_EQ(static_cast<char const*>(five), narrow);
    wchar_t const* const wide = five;
    ASSERT_NE(wide, nullptr);
    EXPECT_EQ(std::wcscmp(wide, L"5"), 0);

    TOVQValueImpl const text(TOVRValue(L"caf\u00e9"));
    // The single wide character U+00E9 becomes the two UTF-8 bytes c3 a9.
    EXPECT_STREQ(static_cast<char const*>(text), "caf\xc3\xa9");
    // Braces are needed: with round brackets this line would declare a function.
    TOVQValueImpl const none{TOVRValue()};
    EXPECT_EQ(static_cast<char const*>(none), nullptr);
    EXPECT_EQ(static_cast<wchar_t const*>(none), nullptr);

    TOVRValue out;
    EXPECT_EQ(five.GetValue(out), TOVR_S_SUCCESS);
    int number = 0;
    EXPECT_EQ(out.GetValue(number), TOVR_S_SUCCESS);
    EXPECT_EQ(number, 5);
}

} // namespace
