/*
 * Tests QueryWmiProperty and QueryWmiObjects against a fake WMI built from a list of objects, each
 * holding a list of named values, installed through the probe's test seams. The Query helper
 * points the locator factory at the fake, counts event-processing passes, runs the query and
 * checks that every reference is balanced. TearDown restores the real calls. Most rules run twice:
 * once with property sets that can be walked, and once where only a lookup by name works.
 */
#include "probe/wmi_query.h"

#include <gtest/gtest.h>

#include "probe/testing.h"
#include "probe/tests/fake_automation.h"

namespace {

// Runs the query against a fake WMI, with every reference checked afterwards.
class WmiQueryTest : public ::testing::Test {
  protected:
    // Passing nullptr restores the real calls; without it, the seams would keep lambdas that refer
    // to a FakeWmi and fixture that no longer exist.
    void TearDown() override {
        Probe::Testing::SetLocatorFactory(nullptr);
        Probe::Testing::SetEventProcessor(nullptr);
    }

    std::string Query(FakeWmi& wmi, const std::string& property,
                      const std::string& query = "Select * From Win32_VideoController") {
        // Each factory call hands out a new reference on the fake locator, which the query owns
        // and must release for the balance check to pass.
        Probe::Testing::SetLocatorFactory([&wmi] { return wmi.Locator().NewReference(); });
        Probe::Testing::SetEventProcessor([this] { ++eventPasses; });
        std::string result = QueryWmiProperty(query, property);
        EXPECT_EQ(world.Unbalanced(), std::vector<std::string>{}) << property;
        return result;
    }

    FakeWorld world;
    // Counts calls to the event processor, which the query makes once per property it reads.
    int eventPasses = 0;
};

// Every rule holds the same whether property sets can be walked or, as
// under Wine, only asked for one property by name.
class WmiQueryBothWaysTest : public WmiQueryTest, public ::testing::WithParamInterface<bool> {
  protected:
    // GetParam is true for the Walk instantiation, where property sets are walked, and false for
    // ItemByName, where properties are looked up by name.
    FakeWmiOptions Options() {
        FakeWmiOptions options;
        options.enumerableProperties = GetParam();
        return options;
    }
};

// Objects are read in order, and each one that has the exact, case-sensitive name overwrites the
// result, so the last such object wins. A null there resets the result to empty, while an object
// lacking the name keeps the earlier value.
TEST_P(WmiQueryBothWaysTest, KeepsTheValueOfTheLastObjectThatHasTheExactName) {
    struct Case {
        const char* what;
        Objects objects;
        const char* property;
        std::string expected;
    } cases[] = {
        {"two controllers: the second wins",
         {{{L"AdapterRAM", UInt32(134217728)}, {L"Description", Text(L"first card")}},
          {{L"AdapterRAM", UInt32(268435456)}, {L"Description", Text(L"second card")}}},
         "AdapterRAM",
         "268435456"},
        {"two controllers, text property",
         {{{L"Description", Text(L"first card")}}, {{L"Description", Text(L"second card")}}},
         "Description",
         "second card"},
        {"null on the last object",
         {{{L"AdapterRAM", UInt32(268435456)}}, {{L"AdapterRAM", Null()}}},
         "AdapterRAM",
         ""},
        {"no object has it", {{{L"Name", Text(L"cpu")}}}, "Caption", ""},
        {"only an earlier object has it",
         {{{L"Caption", Text(L"first")}}, {{L"Name", Text(L"second")}}},
         "Caption",
         "first"},
        {"letter case differs", {{{L"AdapterRAM", UInt32(268435456)}}}, "adapterram", ""},
        {"no objects", {}, "AdapterRAM", ""},
        {"neighbours do not overwrite",
         {{{L"Name", Text(L"cpu")}, {L"MaxClockSpeed", UInt32(2096)}, {L"Caption", Text(L"z")}}},
         "MaxClockSpeed",
         "2096"},
        {"text in the system code page",
         {{{L"Description", Text(L"标准显卡")}}},
         "Description",
         "标准显卡"},
    };
    for (Case& c : cases) {
        FakeWmi wmi(world, c.objects, Options());
        EXPECT_EQ(Query(wmi, c.property), c.expected) << c.what;
    }
}

// Integers print in decimal with their own signedness, so 4293918720 stays positive, and reals
// print plainly as 2.5. Empty, null, arrays and objects give empty text, and an object value is
// never invoked.
TEST_P(WmiQueryBothWaysTest, ConvertsValuesToTextOrEmptyWhenTheyHaveNoTextForm) {
    FakeDispatch& objectValue = world.NewDispatch("object value");
    struct Case {
        const char* what;
        ValueMaker value;
        std::string expected;
    } cases[] = {
        {"negative integer", Int32(-1048576), "-1048576"},
        {"unsigned beyond the signed range", UInt32(4293918720u), "4293918720"},
        {"short", Int16(12), "12"},
        {"real", Real(2.5), "2.5"},
        {"empty", Empty(), ""},
        {"null", Null(), ""},
        {"array", IntArray({1, 2}), ""},
        {"object", Object(objectValue), ""},
    };
    for (Case& c : cases) {
        FakeWmi wmi(world, {{{L"Value", c.value}}}, Options());
        EXPECT_EQ(Query(wmi, "Value"), c.expected) << c.what;
    }
    EXPECT_TRUE(objectValue.Calls().empty()) << "an object value must not be called";
}

// The locator is connected once to the local machine's root\CIMV2, with its remaining six
// arguments omitted. ExecQuery then gets the query text with its three optional arguments omitted.
TEST_P(WmiQueryBothWaysTest, ConnectsToTheLocalRootCimv2AndRunsTheQueryWithOptionsOmitted) {
    FakeWmi wmi(world, {{{L"Caption", Text(L"os")}}}, Options());
    EXPECT_EQ(Query(wmi, "Caption", "Select * From Win32_OperatingSystem"), "os");
    using Arguments = std::vector<std::wstring>;
    const std::wstring missing = L"<missing>";
    ASSERT_EQ(wmi.Locator().Calls().size(), 1u);
    const FakeDispatch::Call& connect = wmi.Locator().Calls()[0];
    EXPECT_EQ(connect.member, L"ConnectServer");
    EXPECT_EQ(connect.arguments, (Arguments{L".", L"root\\CIMV2", missing, missing, missing,
                                            missing, missing, missing}));
    ASSERT_EQ(wmi.Services().Calls().size(), 1u);
    const FakeDispatch::Call& exec = wmi.Services().Calls()[0];
    EXPECT_EQ(exec.member, L"ExecQuery");
    EXPECT_EQ(exec.arguments,
              (Arguments{L"Select * From Win32_OperatingSystem", missing, missing, missing}));
}

// A failed ConnectServer ends the query before ExecQuery and before any event-processing pass.
TEST_P(WmiQueryBothWaysTest, FailedConnectionGivesEmptyTextAndQueriesNothing) {
    FakeWmiOptions options = Options();
    options.connectResult = static_cast<HRESULT>(0x80041003);  // access denied
    FakeWmi wmi(world, {{{L"Caption", Text(L"os")}}}, options);
    EXPECT_EQ(Query(wmi, "Caption"), "");
    EXPECT_TRUE(wmi.Services().Calls().empty());
    EXPECT_EQ(eventPasses, 0);
}

// failObjectNextAt = 1 fails the second object fetch, so only the first object's value is kept.
TEST_P(WmiQueryBothWaysTest, ObjectEnumeratorWhoseNextFailsEndsTheWalk) {
    FakeWmiOptions options = Options();
    options.failObjectNextAt = 1;
    FakeWmi wmi(world, {{{L"Caption", Text(L"first")}}, {{L"Caption", Text(L"second")}}}, options);
    EXPECT_EQ(Query(wmi, "Caption"), "first");
}

// One connection and one query serve all the named properties. Each object yields its values in
// the order asked: nullopt where the object lacks a property, and empty text where it holds null.
TEST_P(WmiQueryBothWaysTest, ReadsEveryObjectsNamedPropertiesTogetherInOneQuery) {
    FakeWmi wmi(world,
                {{{L"AdapterRAM", UInt32(134217728)}, {L"Description", Text(L"集成显卡")}},
                 {{L"Description", Text(L"no memory")}},
                 {{L"Description", Null()}, {L"AdapterRAM", UInt32(268435456)}}},
                Options());
    Probe::Testing::SetLocatorFactory([&wmi] { return wmi.Locator().NewReference(); });
    Probe::Testing::SetEventProcessor([] {});
    const std::vector<WmiObjectValues> objects =
        QueryWmiObjects("Select * From Win32_VideoController", {"Description", "AdapterRAM"});
    const std::vector<WmiObjectValues> expected = {
        {"集成显卡", "134217728"}, {"no memory", std::nullopt}, {"", "268435456"}};
    EXPECT_EQ(objects, expected);
    EXPECT_EQ(wmi.Locator().CallsOf(L"ConnectServer"), 1);
    EXPECT_EQ(wmi.Services().CallsOf(L"ExecQuery"), 1);
    EXPECT_EQ(world.Unbalanced(), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Walk, WmiQueryBothWaysTest, ::testing::Values(true));
INSTANTIATE_TEST_SUITE_P(ItemByName, WmiQueryBothWaysTest, ::testing::Values(false));

TEST_F(WmiQueryTest, WithoutALocatorTheResultIsEmpty) {
    Probe::Testing::SetLocatorFactory([]() -> IDispatch* { return nullptr; });
    EXPECT_EQ(QueryWmiProperty("Select * From Win32_Processor", "Name"), "");
}

// Walking visits every property of every object and processes events once for each, so two objects
// with three properties each make six passes, and Item is never called.
TEST_F(WmiQueryTest, WalkProcessesEventsOncePerPropertyOfEveryObject) {
    FakeWmi wmi(world,
                {{{L"Name", Text(L"a")}, {L"MaxClockSpeed", UInt32(1)}, {L"Caption", Text(L"x")}},
                 {{L"Name", Text(L"b")}, {L"MaxClockSpeed", UInt32(2)}, {L"Caption", Text(L"y")}}});
    EXPECT_EQ(Query(wmi, "Name"), "b");
    EXPECT_EQ(eventPasses, 6);
    for (FakeDispatch* set : wmi.PropertySets()) EXPECT_EQ(set->CallsOf(L"Item"), 0);
}

// failPropertyNextAt = 1 stops an object's property walk after the first property. Name is found,
// but Caption, second in that object, is never reached and reads empty.
TEST_F(WmiQueryTest, PropertyEnumeratorWhoseNextFailsEndsThatObjectsProperties) {
    FakeWmiOptions options;
    options.failPropertyNextAt = 1;
    FakeWmi wmi(world, {{{L"Name", Text(L"a")}, {L"Caption", Text(L"never read")}}}, options);
    EXPECT_EQ(Query(wmi, "Name"), "a");
    FakeWmi other(world, {{{L"Name", Text(L"a")}, {L"Caption", Text(L"never read")}}}, options);
    EXPECT_EQ(Query(other, "Caption"), "");
}

// Without a walkable set, the query calls Item as a method with the name and an omitted second
// argument, once per object, so two objects give two event passes.
TEST_F(WmiQueryTest, UnwalkablePropertySetIsAskedForTheNamedPropertyAsAMethod) {
    FakeWmiOptions options;
    options.enumerableProperties = false;
    FakeWmi wmi(world,
                {{{L"Name", Text(L"a")}, {L"MaxClockSpeed", UInt32(1)}},
                 {{L"Name", Text(L"b")}, {L"MaxClockSpeed", UInt32(2)}}},
                options);
    EXPECT_EQ(Query(wmi, "MaxClockSpeed"), "2");
    EXPECT_EQ(eventPasses, 2) << "one pass per property read: one read per object";
    for (FakeDispatch* set : wmi.PropertySets()) {
        ASSERT_EQ(set->CallsOf(L"Item"), 1);
        const FakeDispatch::Call& item = set->Calls().back();
        EXPECT_EQ(item.member, L"Item");
        EXPECT_EQ(item.kind, DISPATCH_METHOD);
        EXPECT_EQ(item.arguments, (std::vector<std::wstring>{L"MaxClockSpeed", L"<missing>"}));
    }
}

// When names cannot be read, Item's answer alone decides: a null on the last object clears the
// result, while a failed lookup on it keeps the earlier value.
TEST_F(WmiQueryTest, WhereNamesCannotBeReadTheItemLookupDecides) {
    FakeWmiOptions options;
    options.enumerableProperties = false;
    options.propertyNamesReadable = false;
    struct Case {
        const char* what;
        Objects objects;
        const char* property;
        std::string expected;
    } cases[] = {
        {"last object wins",
         {{{L"Caption", Text(L"first")}}, {{L"Caption", Text(L"second")}}},
         "Caption",
         "second"},
        {"null on the last object",
         {{{L"Caption", Text(L"first")}}, {{L"Caption", Null()}}},
         "Caption",
         ""},
        {"missing on the last object",
         {{{L"Caption", Text(L"first")}}, {{L"Name", Text(L"x")}}},
         "Caption",
         "first"},
    };
    for (Case& c : cases) {
        FakeWmi wmi(world, c.objects, options);
        EXPECT_EQ(Query(wmi, c.property), c.expected) << c.what;
    }
}

}  // namespace
