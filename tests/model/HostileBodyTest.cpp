/*
 * Feeds all four record readers bodies built to exhaust or confuse a parser, and checks that each
 * returns no value rather than crashing or throwing. The bodies are deeply nested arrays and
 * objects, NUL bytes, numbers out of a double's range and text that is not UTF-8. The nesting
 * helpers build these bodies in memory. One test pins the depth limit kMaxBodyDepth from both
 * sides. Others fix how integers past 64 bits are rendered as text, and check that brackets inside
 * strings are not counted as nesting.
 */
#include "model/RecordReader.h"

#include <gtest/gtest.h>

namespace ferntally {
namespace {

// For depth 3 this gives "[[[]]]": balanced, depth levels deep, with nothing at the bottom.
std::string nestedArrays(std::size_t depth) {
    return std::string(depth, '[') + std::string(depth, ']');
}

// For depth 2 this gives {"a":{"a":1}}. Each level is a one-member object, and the innermost value
// is a number.
std::string nestedObjects(std::size_t depth) {
    std::string body;
    for (std::size_t i = 0; i < depth; ++i) {
        body += "{\"a\":";
    }
    body += "1";
    body += std::string(depth, '}');
    return body;
}

// Every reader on one body: none may crash or throw, and the body is unreadable for all four.
void expectUnreadableForEveryKind(std::string_view body) {
    EXPECT_FALSE(readClockRecord(body).has_value());
    EXPECT_FALSE(readLookupResult(body).has_value());
    EXPECT_FALSE(readCodeList(body).has_value());
    EXPECT_FALSE(readClockSession(body).has_value());
}

TEST(HostileBody, HundredThousandNestedArraysAreRefused) {
    expectUnreadableForEveryKind(nestedArrays(100'000));
    // Only opening brackets, never closed: the body must be refused without descending all 100000
    // levels.
    expectUnreadableForEveryKind(std::string(100'000, '['));
}

TEST(HostileBody, HundredThousandNestedObjectsAreRefused) {
    expectUnreadableForEveryKind(nestedObjects(100'000));
    // The deep nest sits under an unknown member of an otherwise valid record, so dropping unknown
    // members must still respect the depth limit.
    expectUnreadableForEveryKind("{\"status\":\"OPEN\",\"x\":" + nestedObjects(100'000) + "}");
}

TEST(HostileBody, UnknownMembersNestedUpToTheLimitAreReadAndOneDeeperIsRefused) {
    const auto body = [](std::size_t memberDepth) {
        return "{\"status\":\"OPEN\",\"x\":" + nestedArrays(memberDepth) + "}";
    };
    // The outer object adds one level, so memberDepth kMaxBodyDepth - 1 reaches exactly
    // kMaxBodyDepth and is read, with the unknown x dropped. memberDepth kMaxBodyDepth goes one
    // deeper and is refused.
    EXPECT_EQ(readClockRecord(body(kMaxBodyDepth - 1)), (ClockRecord{"OPEN", {}, {}, {}, {}, {}}));
    EXPECT_FALSE(readClockRecord(body(kMaxBodyDepth)).has_value());
}

TEST(HostileBody, BracketsInsideStringsDoNotCountAsNesting) {
    const std::string brackets(1000, '[');
    EXPECT_EQ(readClockRecord("{\"message\":\"" + brackets + "\"}"),
              (ClockRecord{{}, {}, {}, {}, brackets, {}}));
    // An escaped quote does not end the string, so the brackets after it are still text.
    EXPECT_EQ(readClockRecord("{\"message\":\"\\\"" + brackets + "\\\\\"}"),
              (ClockRecord{{}, {}, {}, {}, "\"" + brackets + "\\", {}}));
}

TEST(HostileBody, NulByteAnywhereMakesTheBodyUnreadable) {
    using namespace std::string_literals;
    // The NUL comes after a complete object, between two objects, inside a string, before the
    // object, inside an array and alone. A reader that stopped at the first NUL would accept the
    // first two.
    for (const std::string& body : {"{\"status\":\"OPEN\"}\0"s, "{\"status\":\"OPEN\"}\0{\"status\":\"X\"}"s,
                                    "{\"status\":\"OP\0EN\"}"s, "\0{\"status\":\"OPEN\"}"s, "[\0]"s, "\0"s}) {
        expectUnreadableForEveryKind(body);
    }
}

TEST(HostileBody, NumbersTooLargeForADoubleMakeTheBodyUnreadable) {
    // A 1 followed by 400 zeros is 10^400, far above the largest double (about 1.8e308), as is
    // 1e999. Each number is tried both as a record member and inside a code-list entry.
    const std::string hugeInteger = "1" + std::string(400, '0');
    for (const std::string& number : {std::string("1e999"), std::string("-1e999"), hugeInteger}) {
        expectUnreadableForEveryKind("{\"clockingId\":" + number + "}");
        expectUnreadableForEveryKind("[{\"code\":" + number + "}]");
    }
}

TEST(HostileBody, IntegersBeyondSixtyFourBitsReadAsTheirDoubleText) {
    // 18446744073709551616 is 2^64, one past the largest unsigned 64-bit value. It is kept as a
    // double and written in its shortest round-trip form. 1e-999 underflows to zero and is read as
    // "0.0" instead of being refused.
    EXPECT_EQ(readClockRecord(R"({"clockingId":18446744073709551616})"),
              (ClockRecord{{}, {}, {}, {}, {}, "1.8446744073709552e+19"}));
    EXPECT_EQ(readClockRecord(R"({"clockingId":1e-999})"), (ClockRecord{{}, {}, {}, {}, {}, "0.0"}));
}

TEST(HostileBody, TextThatIsNotUtf8IsUnreadable) {
    // 0xFF and 0xFE never occur in UTF-8, and C0 AF is an overlong encoding of '/'.
    expectUnreadableForEveryKind("{\"status\":\"\xFF\xFE\"}");
    expectUnreadableForEveryKind("{\"status\":\"\xC0\xAF\"}");
}

} // namespace
} // namespace ferntally
