/*
 * Checks the HTTP helpers: that http::decimalText prints a double so strtod reads it back
 * unchanged, that a Request builds its target from path pieces and percent-encoded values, and
 * that a Client joins its base address to a request's path with exactly one slash.
 */
#include "platform/http/Request.h"
#include "platform/http/Client.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <random>

namespace {

TEST(DecimalText, ReadsBackAsTheSameNumberWithADotAndNoExponent) {
    // A fixed seed makes the random angles the same on every run.
    std::mt19937_64 random(20240301);
    std::uniform_real_distribution<double> degrees(-180, 180);
    // Edge values join the 1000 random angles: negative zero, the smallest subnormal, the largest
    // double, and 0.1 + 0.2, which is not exactly 0.3 and needs every digit to read back.
    std::vector<double> numbers{0, -0.0, 1e-7, 5e-324, 1e21, std::numeric_limits<double>::max(), 0.1 + 0.2};
    for (int i = 0; i < 1000; ++i)
        numbers.push_back(degrees(random));
    for (const double number : numbers) {
        const std::string text = http::decimalText(number);
        // A comma is ruled out as well, so a decimal comma from the locale fails here.
        EXPECT_EQ(text.find_first_of("eE,"), std::string::npos) << text;
        EXPECT_EQ(std::strtod(text.c_str(), nullptr), number) << text;
    }
}

TEST(RequestTarget, JoinsPathPiecesAndValuesWithNothingBetweenAndQueryValuesInOrder) {
    http::Request request;
    request.appendPath("/a/")
        .appendPathValue("x/y")
        .appendPath("/b")
        .addQuery("n m", "v&w")
        .addQuery("z", 2.5);
    // Traced: the slash inside a path value becomes %2F while literal pieces keep theirs, the
    // space becomes %20 rather than +, and & becomes %26.
    EXPECT_EQ(request.target(), "/a/x%2Fy/b?n%20m=v%26w&z=2.5");
    // With no query the target has no ?.
    EXPECT_EQ(http::Request().appendPath("/p").target(), "/p");
}

TEST(ClientAddress, JoinsTheBaseAddressAndThePathWithOneSlash) {
    const http::Request request = http::Request().appendPath("/accounts/lookup");
    EXPECT_EQ(http::Client("http://h:1/api").addressOf(request), "http://h:1/api/accounts/lookup");
    EXPECT_EQ(http::Client("http://h:1/api/").addressOf(request), "http://h:1/api/accounts/lookup");
}

} // namespace
