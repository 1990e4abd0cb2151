/*
 * Tests writeClockSession and readClockSession, which turn a ClockSession into JSON text and back.
 * Round trips must give an equal session for absent members, empty texts, duplicates, empty lists
 * and texts that need escaping. The other tests pin the written shape and how reading treats wrong
 * kinds, invalid UTF-8 and text that is not an object.
 */
#include "model/RecordReader.h"
#include "model/SessionKeys.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace ferntally {
namespace {

struct RoundTripCase {
    std::string name;
    ClockSession session;
};

// Sets all six members of a ClockRecord, matching the six written for a current record.
ClockRecord fullRecord() {
    return ClockRecord{"OPEN", "WORK", "2024-03-01 07:58", "3.25", "Clocked in", "c-981"};
}

// Each case isolates one distinction the text must keep: absent versus empty texts, a record with
// every member absent versus no record, and an empty list versus no list. Other cases cover list
// order and duplicates, and texts with quotes, backslashes, control characters, non-ASCII letters,
// JSON-like text and a literal backslash-u sequence.
std::vector<RoundTripCase> roundTripCases() {
    return {
        {"AllAbsent", ClockSession{}},
        {"AllSet", ClockSession{"ACC-1", "0042", "Ada Byron", fullRecord(),
                                std::vector<CodeItem>{{"WORK", "Regular work"}, {"TRAVEL", "On the road"}}}},
        {"EmptyTexts",
         ClockSession{"", "", "", ClockRecord{"", "", "", "", "", ""}, std::vector<CodeItem>{{"", ""}}}},
        {"OnlyFurtherMembers",
         ClockSession{std::nullopt, std::nullopt, std::nullopt, ClockRecord{{}, {}, {}, {}, {}, "c-7"},
                      std::vector<CodeItem>{{std::nullopt, "only a description"}}}},
        {"RecordWithEveryMemberAbsent", ClockSession{"ACC-1", {}, {}, ClockRecord{}, {}}},
        {"ListOrderAndDuplicates",
         ClockSession{"ACC-1",
                      {},
                      {},
                      {},
                      std::vector<CodeItem>{{"B", "first"}, {"A", {}}, {"B", "first"}, {"B", "again"}}}},
        {"EmptyList", ClockSession{"ACC-1", {}, {}, {}, std::vector<CodeItem>{}}},
        {"TextsThatNeedEscaping",
         ClockSession{"a\"b\\c/d",
                      "line\nbreak\ttab\x01",
                      "Zoë Ångström 名前 \xF0\x9F\x98\x80",
                      ClockRecord{"{\"status\":\"OPEN\"}", "[", "]", "}", "{", "\\u0000"},
                      {}}},
    };
}

class ClockSessionRoundTrip : public testing::TestWithParam<RoundTripCase> {};

TEST_P(ClockSessionRoundTrip, ReadingTheWrittenTextGivesAnEqualSession) {
    const ClockSession& written = GetParam().session;
    // Reading must succeed and compare equal, member by member, with what was written.
    const std::optional<ClockSession> read = readClockSession(writeClockSession(written));
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(*read, written);
}

INSTANTIATE_TEST_SUITE_P(Sessions, ClockSessionRoundTrip, testing::ValuesIn(roundTripCases()),
                         [](const auto& info) { return info.param.name; });

TEST(ClockSessionText, ANewSessionReadsBackWithoutAList) {
    const std::optional<ClockSession> read = readClockSession(writeClockSession(ClockSession{}));
    ASSERT_TRUE(read.has_value());
    // An absent list and an absent record stay absent rather than becoming empty ones.
    EXPECT_FALSE(read->Codes.has_value());
    EXPECT_FALSE(read->CurrentRecord.has_value());
}

TEST(ClockSessionText, WritesAllFiveMembersWithAbsentOnesAsNull) {
    const auto j = nlohmann::json::parse(writeClockSession(ClockSession{}));
    ASSERT_TRUE(j.is_object());
    // Exactly the five session keys are written, each present as null rather than left out.
    EXPECT_EQ(j.size(), 5u);
    for (const auto key : {sessionkey::kAccountNumber, sessionkey::kOperatorNumber, sessionkey::kOperatorName,
                           sessionkey::kCurrentRecord, sessionkey::kCodes}) {
        ASSERT_TRUE(j.contains(key)) << key;
        EXPECT_TRUE(j[std::string(key)].is_null()) << key;
    }
}

TEST(ClockSessionText, WritesNestedRecordsWithEveryMember) {
    const ClockSession session{{}, {}, {}, ClockRecord{}, std::vector<CodeItem>{CodeItem{}}};
    const auto j = nlohmann::json::parse(writeClockSession(session));
    // Even an empty record writes all six of its members, and an empty code item writes both of
    // its own.
    EXPECT_EQ(j[std::string(sessionkey::kCurrentRecord)].size(), 6u);
    EXPECT_EQ(j[std::string(sessionkey::kCodes)].at(0).size(), 2u);
}

TEST(ClockSessionText, TextThatIsNotUtf8IsWrittenWithoutThrowingAsReplacementCharacters) {
    const ClockSession session{"AB\xFF\xFE", {}, {}, {}, {}};
    std::string text;
    // The bytes 0xFF and 0xFE are not valid UTF-8; writing must not throw, and each one reads back
    // as U+FFFD, whose UTF-8 bytes EF BF BD appear twice.
    ASSERT_NO_THROW(text = writeClockSession(session));
    const std::optional<ClockSession> read = readClockSession(text);
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(read->AccountNumber, "AB\xEF\xBF\xBD\xEF\xBF\xBD");
}

TEST(ClockSessionText, MembersOfTheWrongKindReadAsAbsent) {
    const std::optional<ClockSession> read = readClockSession(
        R"({"accountNumber":["A"],"operatorNumber":42,"operatorName":{},"currentRecord":"OPEN","codes":[{"code":"A"},1]})");
    ASSERT_TRUE(read.has_value());
    // The number 42 reads as the text "42", while an array, an object and a string where a record
    // belongs all read as absent. One non-object element makes the whole codes list absent.
    EXPECT_EQ(*read, (ClockSession{std::nullopt, "42", std::nullopt, std::nullopt, std::nullopt}));
}

TEST(ClockSessionText, TextThatIsNotAnObjectIsUnreadable) {
    // Empty text, null, an array, a string and a cut-off object all give no session.
    for (const std::string_view text : {"", "null", "[]", "\"session\"", "{\"accountNumber\":"}) {
        EXPECT_FALSE(readClockSession(text).has_value()) << text;
    }
}

} // namespace
} // namespace ferntally
