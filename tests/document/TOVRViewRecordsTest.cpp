/*
 * Pins down three small value types: a camera, a layer filter and a selection set. The camera
 * cases build one object and read it back through its getters. The filter and set cases mostly
 * work on copies, made by constructor, assignment, init or passing by value: they change or
 * destroy one side, then read the other. Setting a copied filter afresh leaves its source alone,
 * whereas a member added through a copied selection set shows up in the original.
 */
#include "TOVRCamera.h"
#include "TOVRLayerFilterC.h"
#include "TOVRSelectionSet.h"

#include "DocumentTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

using doctest::Narrow;

namespace {

using Filter = TOVRLayerFilterC;

// Compares exactly, with no tolerance, so the expected numbers must be the very floats the camera
// holds; a rounding change in the last bit fails the case.
void ExpectVector(float const* v, float x, float y, float z) {
    EXPECT_EQ(v[0], x);
    EXPECT_EQ(v[1], y);
    EXPECT_EQ(v[2], z);
}

// --- camera ------------------------------------------------------------------------------------

TEST(Camera, Defaults) {
    TOVRCamera const camera;
    EXPECT_EQ(camera.GetType(), 2);
    float v[3];
    camera.GetPosition(v);
    ExpectVector(v, 1, 1, 1);
    camera.GetTarget(v);
    ExpectVector(v, 0, 0, 0);
    // The default direction equals target minus position, 0 - 1 on each axis, and is not scaled to
    // length one, unlike the direction the six-argument constructor works out below.
    camera.GetDirection(v);
    ExpectVector(v, -1, -1, -1);
    camera.GetZenith(v);
    ExpectVector(v, 0, 0, 1);
    EXPECT_EQ(camera.GetViewAngle(), 45.0f);
    EXPECT_EQ(camera.GetZoomFactor(), 1.0f);
}

TEST(Camera, DirectionIsTheUnitVectorToTheTarget) {
    float position[3] = {0, 0, 0};
    // A 3-4-5 triangle: the offset (0, 3, 4) has length 5, so the unit direction is (0, 3/5, 4/5).
    // The target itself must come back unscaled.
    float target[3] = {0, 3, 4};
    float zenith[3] = {1, 0, 0};
    TOVRCamera const camera(TOVRCameraType_Perspective, position, target, zenith, 30.0f, 2.5f);
    float v[3];
    camera.GetDirection(v);
    ExpectVector(v, 0.0f, 0.6f, 0.8f);
    camera.GetZenith(v);
    ExpectVector(v, 1, 0, 0);
    camera.GetTarget(v);
    ExpectVector(v, 0, 3, 4);
    EXPECT_EQ(camera.GetType(), TOVRCameraType_Perspective);
    EXPECT_EQ(camera.GetViewAngle(), 30.0f);
    EXPECT_EQ(camera.GetZoomFactor(), 2.5f);
    // The two operations named after angle and zoom take a value and do nothing.
    camera.GetAngle(1.0f);
    camera.GetZoom(1.0f);
    EXPECT_EQ(camera.GetViewAngle(), 30.0f);
    EXPECT_EQ(camera.GetZoomFactor(), 2.5f);
}

TEST(Camera, TargetAtThePositionGivesNonFiniteDirection) {
    float same[3] = {1, 2, 3};
    float zenith[3] = {0, 0, 1};
    // Position and target coincide, so the offset and its length are both 0, and 0 / 0 gives NaN.
    // The constructor neither refuses such input nor substitutes a direction; callers that may
    // pass equal points have to check for it themselves.
    TOVRCamera const camera(TOVRCameraType_Default, same, same, zenith, 45.0f, 1.0f);
    float v[3];
    camera.GetDirection(v);
    EXPECT_TRUE(std::isnan(v[0]));
}

TEST(Camera, DestroyedWholeThroughTheBase) {
    struct Derived : TOVRCamera {
        explicit Derived(int& count) : count(count) {}
        ~Derived() override { ++count; }
        int& count;
    };
    int destroyed = 0;
    // The pointer's static type is the base, so reset() deletes through TOVRCamera and reaches
    // ~Derived only by way of a virtual destructor.
    std::unique_ptr<TOVRCamera> camera(new Derived(destroyed));
    camera.reset();
    EXPECT_EQ(destroyed, 1);
}

// --- layer filters -----------------------------------------------------------------------------

std::vector<int> Layers(Filter const& filter) {
    int count = -1;
    EXPECT_EQ(filter.GetNumLayers(count), TOVR_S_SUCCESS);
    std::vector<int> layers;
    for (int i = 0; i < count; ++i) {
        int layer = 0;
        EXPECT_EQ(filter.GetLayerAt(i, layer), TOVR_S_SUCCESS);
        layers.push_back(layer);
    }
    return layers;
}

// A null expected name stands for a filter without a name: GetName must then fail, and a readable
// name is a mismatch.
bool HasName(Filter const& filter, char const* expected) {
    TOVRString name(L"none");
    if (filter.GetName(name) != TOVR_S_SUCCESS) return expected == nullptr;
    return expected != nullptr && Narrow(name) == expected;
}

bool Current(Filter const& filter) {
    bool current = false;
    filter.IsCurrent(current);
    return current;
}

Filter::eLayerFilterType Type(Filter const& filter) {
    // Starts from eAllLayers, whose value is 0, so the 2 expected of a default filter and the 1 of
    // eSelectedLayers can come only from a value the filter wrote.
    Filter::eLayerFilterType type = Filter::eAllLayers;
    filter.GetLayerFilterType(type);
    return type;
}

void ExpectDefault(Filter const& filter) {
    EXPECT_TRUE(Layers(filter).empty());
    EXPECT_TRUE(HasName(filter, nullptr));
    EXPECT_FALSE(Current(filter));
    EXPECT_EQ(Type(filter), 2);
}

// The layer vector dies when Make returns, so the filter has to keep the numbers themselves and
// not the pointer. Pass at least one layer: data() of an empty vector may be non-null, and a count
// of 0 with an array is refused by Set.
Filter Make(std::vector<int> layers, char const* name, bool current = false,
            Filter::eLayerFilterType type = Filter::eSelectedLayers) {
    return Filter(static_cast<int>(layers.size()), layers.data(), TOVRString(name), current, type);
}

TEST(LayerFilter, DefaultState) {
    Filter const filter;
    ExpectDefault(filter);
    bool all = true;
    filter.IsALLLayerFilter(all);
    EXPECT_FALSE(all);
}

TEST(LayerFilter, SetAcceptsLayersWithAnArrayOrNoneWithout) {
    Filter filter;
    EXPECT_EQ(filter.Set(0, nullptr, TOVRString(), true, Filter::eSelectedLayers), TOVR_S_SUCCESS);
    EXPECT_TRUE(Layers(filter).empty());
    EXPECT_TRUE(HasName(filter, nullptr));
    EXPECT_TRUE(Current(filter));
    EXPECT_EQ(Type(filter), 1);

    // The repeated 7 and the order must survive: the list is neither sorted nor freed of
    // duplicates.
    int layers[3] = {7, 3, 7};
    EXPECT_EQ(filter.Set(3, layers, TOVRString(L"Walls"), false, Filter::eAllLayers),
              TOVR_S_SUCCESS);
    EXPECT_EQ(Layers(filter), (std::vector<int>{7, 3, 7}));
    EXPECT_TRUE(HasName(filter, "Walls"));
    bool all = false;
    filter.IsALLLayerFilter(all);
    EXPECT_TRUE(all);

    // Refused arguments change nothing.
    int one = 1;
    // A count above 0 needs an array, a count of 0 needs null, and a negative count is refused
    // with either. The name, flag and type passed here differ from the stored ones, so a partial
    // update would show below.
    EXPECT_EQ(filter.Set(0, &one, TOVRString(L"x"), true, Filter::eSelectedLayers), TOVR_E_FAILURE);
    EXPECT_EQ(filter.Set(2, nullptr, TOVRString(L"x"), true, Filter::eSelectedLayers),
              TOVR_E_FAILURE);
    EXPECT_EQ(filter.Set(-1, nullptr, TOVRString(L"x"), true, Filter::eSelectedLayers),
              TOVR_E_FAILURE);
    EXPECT_EQ(filter.Set(-1, &one, TOVRString(L"x"), true, Filter::eSelectedLayers),
              TOVR_E_FAILURE);
    EXPECT_EQ(Layers(filter), (std::vector<int>{7, 3, 7}));
    EXPECT_TRUE(HasName(filter, "Walls"));
    EXPECT_FALSE(Current(filter));
    EXPECT_EQ(Type(filter), 0);

    // An empty name leaves the filter without one.
    EXPECT_EQ(filter.Set(1, &one, TOVRString(), false, Filter::eSelectedLayers), TOVR_S_SUCCESS);
    EXPECT_TRUE(HasName(filter, nullptr));
}

TEST(LayerFilter, RefusedConstructorArgumentsGiveTheDefaultState) {
    // A constructor has no status to return, so the caller sees the refusal only as a filter in
    // the default state, without the valid name, flag and type.
    Filter const filter(3, nullptr, TOVRString(L"name"), true, Filter::eAllLayers);
    ExpectDefault(filter);
    int layers[2] = {4, 5};
    Filter const made(2, layers, TOVRString(L"two"), true, Filter::eAllLayers);
    EXPECT_EQ(Layers(made), (std::vector<int>{4, 5}));
    EXPECT_TRUE(HasName(made, "two"));
}

TEST(LayerFilter, Accessors) {
    Filter filter = Make({1, 2, 3}, "f");
    int layer = 5;
    // Three layers have indexes 0 to 2, so 3 is the first one out of range. A failed GetLayerAt
    // overwrites the out-parameter with -1, which the 5 set beforehand makes visible.
    EXPECT_EQ(filter.GetLayerAt(3, layer), TOVR_E_FAILURE);
    EXPECT_EQ(layer, -1);
    layer = 5;
    EXPECT_EQ(filter.GetLayerAt(-1, layer), TOVR_E_FAILURE);
    EXPECT_EQ(layer, -1);
    // SetName refuses an empty name and keeps the old one, whereas Set takes an empty name as a
    // way to drop it.
    EXPECT_EQ(filter.SetName(TOVRString()), TOVR_E_FAILURE);
    EXPECT_TRUE(HasName(filter, "f"));
    EXPECT_EQ(filter.SetName(TOVRString(L"g")), TOVR_S_SUCCESS);
    EXPECT_TRUE(HasName(filter, "g"));
    EXPECT_EQ(filter.SetCurrent(true), TOVR_S_SUCCESS);
    EXPECT_TRUE(Current(filter));
    EXPECT_EQ(filter.SetLayerFilterType(Filter::eAllLayers), TOVR_S_SUCCESS);
    bool all = false;
    filter.IsALLLayerFilter(all);
    EXPECT_TRUE(all);
    Filter unnamed;
    TOVRString kept(L"kept");
    EXPECT_EQ(unnamed.GetName(kept), TOVR_E_FAILURE);
    EXPECT_EQ(Narrow(kept), "kept");
}

TEST(LayerFilter, CopiesTakeNameFlagTypeAndLayers) {
    Filter const a = Make({1, 2}, "a", true, Filter::eAllLayers);
    Filter const b(a);
    EXPECT_EQ(Layers(b), (std::vector<int>{1, 2}));
    EXPECT_TRUE(HasName(b, "a"));
    EXPECT_TRUE(Current(b));
    EXPECT_EQ(Type(b), 0);
    Filter c;
    c = a;
    EXPECT_EQ(Layers(c), (std::vector<int>{1, 2}));
    Filter d;
    EXPECT_EQ(d.init(a), TOVR_S_SUCCESS);
    EXPECT_TRUE(HasName(d, "a"));
    // An unnamed source leaves the target unnamed.
    Filter const unnamed;
    d = unnamed;
    EXPECT_TRUE(HasName(d, nullptr));
    EXPECT_TRUE(Layers(d).empty());
}

TEST(LayerFilter, CopyingIntoASharingFilterLeavesTheOthersLayers) {
    Filter const a = Make({1, 2, 3}, "a");
    Filter b(a);
    Filter const c = Make({9}, "c");
    // b came from a, so replacing b's contents may let go of b's hold on the shared layers but
    // must not free or overwrite them while a still uses them.
    b = c;
    EXPECT_EQ(Layers(a), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(Layers(b), (std::vector<int>{9}));
    {
        Filter d(a);
        Filter e(d);
        e.init(c);
    }
    EXPECT_EQ(Layers(a), (std::vector<int>{1, 2, 3}));
    EXPECT_TRUE(HasName(a, "a"));
}

TEST(LayerFilter, SetOnASharingFilterGivesItALayerListOfItsOwn) {
    Filter const a = Make({1, 2, 3}, "a");
    Filter b(a);
    int layers[2] = {8, 9};
    ASSERT_EQ(b.Set(2, layers, TOVRString(L"b"), true, Filter::eAllLayers), TOVR_S_SUCCESS);
    EXPECT_EQ(Layers(a), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(Layers(b), (std::vector<int>{8, 9}));
    ASSERT_EQ(b.Set(0, nullptr, TOVRString(), false, Filter::eAllLayers), TOVR_S_SUCCESS);
    EXPECT_EQ(Layers(a), (std::vector<int>{1, 2, 3}));
    // Passed by value and gone: the original keeps everything.
    auto byValue = [](Filter f) { return Layers(f).size(); };
    EXPECT_EQ(byValue(a), 3u);
    EXPECT_EQ(Layers(a), (std::vector<int>{1, 2, 3}));
}

TEST(LayerFilter, SelfCopyLeavesTheFilterUnchanged) {
    Filter a = Make({4, 5}, "self", true, Filter::eAllLayers);
    // Source and target are one object: releasing the old name or layers before reading the source
    // would destroy what is about to be copied.
    EXPECT_EQ(a.init(a), TOVR_S_SUCCESS);
    EXPECT_EQ(Layers(a), (std::vector<int>{4, 5}));
    EXPECT_TRUE(HasName(a, "self"));
    Filter& alias = a;
    a = alias;
    EXPECT_EQ(Layers(a), (std::vector<int>{4, 5}));
    EXPECT_TRUE(HasName(a, "self"));
    EXPECT_TRUE(Current(a));
}

// --- selection sets ----------------------------------------------------------------------------

TEST(SelectionSet, MembersNameAndFlag) {
    TOVRSelectionSet set(TOVRString(L"Bolts"), true);
    EXPECT_EQ(Narrow(set.GetName()), "Bolts");
    EXPECT_TRUE(set.IsCurrent());
    EXPECT_EQ(set.SelectionSetLength(), 0);
    int a = 0;
    int b = 0;
    EXPECT_EQ(set.AddMember(nullptr), TOVR_E_FAILURE);
    EXPECT_EQ(set.AddMember(&a), TOVR_S_SUCCESS);
    // Adding a member twice succeeds but counts once, so the length stays 1.
    EXPECT_EQ(set.AddMember(&a), TOVR_S_SUCCESS);
    EXPECT_EQ(set.SelectionSetLength(), 1);
    EXPECT_TRUE(set.IsMember(&a));
    EXPECT_FALSE(set.IsMember(&b));
    EXPECT_FALSE(set.IsMember(nullptr));
}

TEST(SelectionSet, DestroyingACopyLeavesTheOriginalsMembers) {
    TOVRSelectionSet a(TOVRString(L"a"), false);
    int p = 0;
    int q = 0;
    a.AddMember(&p);
    { TOVRSelectionSet const c(a); }
    EXPECT_TRUE(a.IsMember(&p));
    EXPECT_EQ(a.SelectionSetLength(), 1);
    auto byValue = [](TOVRSelectionSet s) { return s.SelectionSetLength(); };
    EXPECT_EQ(byValue(a), 1);
    EXPECT_TRUE(a.IsMember(&p));
    // Copies share the members: one added through a copy is a member of the original.
    TOVRSelectionSet b(a);
    // a and b report the same members from here on: the length of a goes from 1 to 2 although
    // AddMember was called on b.
    b.AddMember(&q);
    EXPECT_TRUE(a.IsMember(&q));
    EXPECT_EQ(a.SelectionSetLength(), 2);
}

TEST(SelectionSet, AssigningIntoASharingSetLeavesTheOthersMembers) {
    TOVRSelectionSet a(TOVRString(L"a"), false);
    int p = 0;
    int r = 0;
    a.AddMember(&p);
    TOVRSelectionSet b(a);
    TOVRSelectionSet c(TOVRString(L"c"), true);
    c.AddMember(&r);
    // b shared a's members until this line. Assignment has to switch b over to c's members, not
    // write them into the list a still uses; otherwise p would vanish from a.
    b = c;
    EXPECT_TRUE(a.IsMember(&p));
    EXPECT_EQ(a.SelectionSetLength(), 1);
    EXPECT_FALSE(b.IsMember(&p));
    EXPECT_TRUE(b.IsMember(&r));
    EXPECT_EQ(Narrow(b.GetName()), "c");
    EXPECT_TRUE(b.IsCurrent());
    TOVRSelectionSet d(TOVRString(L"d"), false);
    d.init(a);
    EXPECT_TRUE(d.IsMember(&p));
    EXPECT_EQ(Narrow(d.GetName()), "a");
}

TEST(SelectionSet, SelfCopyLeavesTheSetUnchanged) {
    TOVRSelectionSet a(TOVRString(L"self"), true);
    int p = 0;
    a.AddMember(&p);
    a.init(a);
    TOVRSelectionSet& alias = a;
    a = alias;
    EXPECT_TRUE(a.IsMember(&p));
    EXPECT_EQ(Narrow(a.GetName()), "self");
    EXPECT_TRUE(a.IsCurrent());
}

TEST(SelectionSet, ManyMembers) {
    TOVRSelectionSet set(TOVRString(L"many"), false);
    // Sized once and not grown afterwards: a reallocation would move the ints and leave the set
    // holding stale addresses.
    std::vector<int> entities(1000);
    for (int& e : entities)
        set.AddMember(&e);
    EXPECT_EQ(set.SelectionSetLength(), 1000);
    for (int& e : entities)
        EXPECT_TRUE(set.IsMember(&e));
}

} // namespace
