/*
 * Pins how each reader maps a service body onto its record. It covers which members are kept, how
 * non-string scalars become text, when a field is absent and which shapes make the body
 * unreadable. The parameterised ClockRecord cases list fields in the order status, code, date,
 * hours, message, clockingId, matching the braces in each expected value. The lookup and code-list
 * tests follow, and the final shape tests run every reader on the same bodies.
 */
#include "model/RecordReader.h"

#include <gtest/gtest.h>

namespace ferntally {
namespace {

// One parameter row. The instantiation lambda turns name into the test's name suffix, so names
// must be unique and alphanumeric.
struct RecordCase {
    std::string name;
    std::string body;
    ClockRecord expected;
};

class ClockRecordBody : public testing::TestWithParam<RecordCase> {};

TEST_P(ClockRecordBody, ReadsAsExpected) {
    const std::optional<ClockRecord> read = readClockRecord(GetParam().body);
    // Stops before *read would dereference an empty optional.
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(*read, GetParam().expected);
}

// Member names match case-sensitively, so "Status" is dropped, and a status nested inside an
// unknown member is not lifted out. Null reads as absent, while an empty string stays empty.
// 18446744073709551615, the largest unsigned 64-bit value, keeps its exact digits, unlike 2^64 in
// the hostile-body tests. The escape case expects é as its two UTF-8 bytes.
INSTANTIATE_TEST_SUITE_P(
    Bodies, ClockRecordBody,
    testing::Values(
        RecordCase{
            "EveryMember",
            R"({"status":"OPEN","code":"WORK","date":"2024-03-01","hours":"3.5","message":"ok","clockingId":"c1"})",
            {"OPEN", "WORK", "2024-03-01", "3.5", "ok", "c1"}},
        RecordCase{"EmptyObject", "{}", {}},
        RecordCase{"MissingStatusIsAbsent", R"({"message":"Saved"})", {{}, {}, {}, {}, "Saved", {}}},
        RecordCase{"NullStatusIsAbsent", R"({"status":null,"code":null})", {}},
        RecordCase{"EmptyStatusStaysEmpty", R"({"status":""})", {"", {}, {}, {}, {}, {}}},
        RecordCase{"UnknownMembersAreDropped",
                   R"({"extra":1,"status":"CLOSED","nested":{"status":"OPEN","deeper":[[{}]]},"Status":"X"})",
                   {"CLOSED", {}, {}, {}, {}, {}}},
        RecordCase{
            "NumbersAndBooleansBecomeTheirText",
            R"({"status":true,"code":false,"date":-3,"hours":7.5,"message":0,"clockingId":18446744073709551615})",
            {"true", "false", "-3", "7.5", "0", "18446744073709551615"}},
        RecordCase{"ArraysAndObjectsWhereTextIsExpectedAreAbsent",
                   R"({"status":["OPEN"],"code":{"code":"WORK"},"date":[],"hours":{}})",
                   {}},
        RecordCase{"StringEscapesAreDecoded",
                   R"({"message":"Caf\u00e9 \"Ok\"\n"})",
                   {{}, {}, {}, {}, "Caf\xC3\xA9 \"Ok\"\n", {}}},
        RecordCase{
            "SurroundingWhitespaceIsAllowed", " \r\n\t{\"hours\":\"8\"} \n", {{}, {}, {}, "8", {}, {}}}),
    [](const auto& info) { return info.param.name; });

TEST(LookupResultBody, ReadsNameStatusAndFurtherMemberAndDropsTheRest) {
    // The numeric operatorId 7 becomes the text "7" in the third field. The unlisted code member
    // is dropped.
    EXPECT_EQ(readLookupResult(R"({"name":"Ada","status":"ACTIVE","operatorId":7,"code":"X"})"),
              (LookupResult{"Ada", "ACTIVE", "7"}));
}

TEST(LookupResultBody, MissingOrNullStatusIsAbsent) {
    EXPECT_EQ(readLookupResult(R"({"name":"Ada"})"), (LookupResult{"Ada", {}, {}}));
    // A null status is treated exactly like a missing one.
    EXPECT_EQ(readLookupResult(R"({"name":"Ada","status":null})"), (LookupResult{"Ada", {}, {}}));
}

TEST(CodeListBody, EmptyArrayIsAnEmptyList) {
    const auto list = readCodeList(" [ ] ");
    ASSERT_TRUE(list.has_value());
    EXPECT_TRUE(list->empty());
}

TEST(CodeListBody, KeepsOrderAndDuplicatesAndDropsUnknownMembers) {
    // The trailing {} becomes an entry with both fields absent rather than being skipped. The
    // unknown sort member is dropped.
    const auto list = readCodeList(
        R"([{"code":"B","description":"Break","sort":2},{"code":"A"},{"code":"B","description":"Break"},{}])");
    const std::vector<CodeItem> expected{{"B", "Break"}, {"A", {}}, {"B", "Break"}, {}};
    EXPECT_EQ(list, expected);
}

TEST(CodeListBody, ListWithAnEntryThatIsNotAnObjectIsUnreadable) {
    // One entry that is not an object, whether null, a string or a nested array, makes the whole
    // list unreadable rather than being skipped.
    for (const std::string_view body :
         {R"([{"code":"A"},null])", R"([{"code":"A"},"B"])", R"([[{"code":"A"}]])", R"(["A","B"])"}) {
        EXPECT_FALSE(readCodeList(body).has_value()) << body;
    }
}

TEST(ServiceBodyShape, ObjectWhereListIsExpectedAndListWhereObjectIsExpectedAreUnreadable) {
    EXPECT_FALSE(readCodeList(R"({"code":"A"})").has_value());
    EXPECT_FALSE(readClockRecord(R"([{"status":"OPEN"}])").has_value());
    EXPECT_FALSE(readLookupResult(R"([{"name":"Ada"}])").has_value());
}

TEST(ServiceBodyShape, BodiesThatAreNotJsonOrNotARecordAreUnreadableForEveryKind) {
    // Besides bare scalars and truncated JSON, this covers text after a valid object, an HTML
    // error page and single-quoted keys. Empty and whitespace-only bodies are refused too.
    for (const std::string_view body :
         {"", "   ", "null", "true", "42", "\"OPEN\"", "not json", "{", "[", R"({"status":"OPEN")",
          R"({"status":"OPEN"}})", R"({"status":"OPEN"} x)", "<html><body>502 Bad Gateway</body></html>",
          "{'status':'OPEN'}"}) {
        EXPECT_FALSE(readClockRecord(body).has_value()) << body;
        EXPECT_FALSE(readLookupResult(body).has_value()) << body;
        EXPECT_FALSE(readCodeList(body).has_value()) << body;
        EXPECT_FALSE(readClockSession(body).has_value()) << body;
    }
}

} // namespace
} // namespace ferntally
