/*
 * Builds the store from a JSON seed and answers the contract's five operations from it. fromSeed
 * reads accounts, then operators, then open clockings, and throws std::runtime_error naming the
 * first problem it finds. Each operation looks up the account and the operator and refuses with a
 * 4xx Answer, or builds a JSON record with nlohmann's ordered_json so that keys keep the order
 * they were added in. Open clockings live in one vector, at most one per operator: clock-in
 * appends and clock-out erases. Seeding and clock-in share one counter that numbers the clocking
 * ids.
 */
#include "tools/clocking-service/ClockingStore.h"

#include "resources/ServiceContract.h"
#include "tools/clocking-service/ServiceTexts.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <iomanip>
#include <sstream>
#include <stdexcept>

namespace clocking {
namespace {

using Json = nlohmann::ordered_json;
using SystemTime = std::chrono::system_clock::time_point;

constexpr std::string_view kBlanks = " \t\r\n\f\v";
constexpr const char* kDateFormat = "%Y-%m-%d %H:%M";

std::string_view trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(kBlanks);
    if (first == std::string_view::npos)
        return {};
    // first exists here, so find_last_not_of cannot return npos: for "  ab " first is 2, the last
    // non-blank is 3, and the result is substr(2, 2) == "ab".
    return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

char asciiLower(char c) {
    // Only ASCII A to Z are folded; every other byte, UTF-8 included, is compared as it is,
    // whatever the locale.
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

// The app trims the operator number it saves and upper-cases the one in the fetch path.
bool sameOperatorCode(std::string_view a, std::string_view b) {
    a = trimmed(a);
    b = trimmed(b);
    // The four-iterator std::equal is false when the lengths differ, so " op7 " matches "OP7" but
    // "OP7" does not match "OP70".
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](char x, char y) { return asciiLower(x) == asciiLower(y); });
}

std::string localTime(SystemTime time, const char* format) {
    const std::time_t seconds = std::chrono::system_clock::to_time_t(time);
    std::tm parts{};
    // localtime_r is the reentrant POSIX form, which matters because the server's threads may
    // format times.
    localtime_r(&seconds, &parts);
    char buffer[64];
    // strftime returns the number of bytes it wrote, so the string takes exactly that length, and
    // it is empty when the text does not fit.
    return std::string(buffer, std::strftime(buffer, sizeof buffer, format, &parts));
}

std::string hoursText(SystemTime since, SystemTime now) {
    // The hours are a fraction: 90 minutes gives 1.5, printed as "1.50".
    const double hours = std::chrono::duration<double, std::ratio<3600>>(now - since).count();
    char buffer[32];
    // A start later than now, such as a "since" in the future, shows as "0.00" rather than a
    // negative number.
    std::snprintf(buffer, sizeof buffer, "%.2f", std::max(0.0, hours));
    return buffer;
}

std::optional<SystemTime> parseLocalTime(const std::string& text) {
    std::tm parts{};
    std::istringstream in(text);
    in >> std::get_time(&parts, kDateFormat);
    // Text left over after the minutes makes the parse fail, but trailing blanks are allowed.
    if (in.fail() || !(in >> std::ws).eof())
        return std::nullopt;
    // -1 lets mktime work out daylight saving time for that local date itself.
    parts.tm_isdst = -1;
    const std::time_t seconds = std::mktime(&parts);
    // mktime returns -1 when the fields cannot be turned into a time.
    if (seconds == static_cast<std::time_t>(-1))
        return std::nullopt;
    return std::chrono::system_clock::from_time_t(seconds);
}

std::string key(std::string_view name) {
    return std::string(name);
}

std::string dump(const Json& json) {
    // Compact output with non-ASCII left as it is; invalid UTF-8 is replaced with U+FFFD instead
    // of throwing, so a stored string cannot make an answer fail.
    return json.dump(-1, ' ', false, Json::error_handler_t::replace);
}

[[noreturn]] void badSeed(const std::string& what) {
    throw std::runtime_error("invalid seed: " + what);
}

std::string requiredText(const Json& object, const char* name, const std::string& where) {
    const auto it = object.find(name);
    // A missing member and a non-string member are both refused, and the message names the entry
    // that needs it.
    if (it == object.end() || !it->is_string())
        badSeed(where + " needs the text \"" + name + "\"");
    return it->get<std::string>();
}

const Json& listIn(const Json& seed, const char* name) {
    // A list that is missing counts as empty; the static array keeps the returned reference valid
    // after the call.
    static const Json empty = Json::array();
    const auto it = seed.find(name);
    if (it == seed.end())
        return empty;
    if (!it->is_array())
        badSeed(std::string("\"") + name + "\" must be a list");
    return *it;
}

// "since": "YYYY-MM-DD HH:MM" in local time, or "minutesAgo": minutes before the store was seeded.
SystemTime seededStart(const Json& entry, SystemTime now) {
    // "since" wins when both keys are given; with neither, the clocking starts at the moment of
    // seeding.
    if (const auto since = entry.find("since"); since != entry.end()) {
        const auto start = since->is_string() ? parseLocalTime(since->get<std::string>()) : std::nullopt;
        if (!start)
            badSeed("\"since\" must be a text \"YYYY-MM-DD HH:MM\"");
        return *start;
    }
    if (const auto ago = entry.find("minutesAgo"); ago != entry.end()) {
        // Negative and fractional numbers are refused, so "minutesAgo": 90 puts the start 90
        // minutes before now.
        if (!ago->is_number_unsigned())
            badSeed("\"minutesAgo\" must be a whole number");
        return now - std::chrono::minutes(ago->get<std::uint32_t>());
    }
    return now;
}

// The record of a clocking: open, or closed at `now` when it was just ended.
Json clockingRecord(std::string_view status, const OpenClocking& clocking, SystemTime now,
                    std::optional<std::string> message = std::nullopt) {
    // ordered_json keeps this order in the answer: status, code, date, hours, then the message if
    // there is one, and clockingId last.
    Json record{{key(contract::key::kStatus), status},
                {key(contract::key::kCode), clocking.code},
                {key(contract::key::kDate), localTime(clocking.since, kDateFormat)},
                {key(contract::key::kHours), hoursText(clocking.since, now)}};
    if (message)
        record[key(contract::key::kMessage)] = *message;
    record[key(contract::key::kClockingId)] = clocking.clockingId;
    return record;
}

bool hasCode(const ClockingStore::Account& account, std::string_view code) {
    return std::any_of(account.codes.begin(), account.codes.end(),
                       [&](const ClockingStore::CodeEntry& entry) { return entry.code == code; });
}

// What both saves refuse; nothing when the account and the operator may clock.
std::optional<Answer> saveRefusal(const ClockingStore::Account* account, const ClockingStore::Operator* op) {
    // The checks run in this order, so a request naming both an unknown account and an unknown
    // operator gets the account refusal.
    if (!account)
        return Answer::refusal(404, texts::kUnknownAccount);
    if (!op)
        return Answer::refusal(404, texts::kUnknownOperator);
    // Any status other than the contract's accepted value blocks both saves, but not the lookups.
    if (op->status != contract::kOperatorAccepted)
        return Answer::refusal(403, texts::kOperatorBlocked);
    return std::nullopt;
}

} // namespace

ClockingStore::ClockingStore(Clock clock) : clock_(std::move(clock)) {
    if (!clock_)
        clock_ = [] { return std::chrono::system_clock::now(); };
}

ClockingStore ClockingStore::fromSeed(std::string_view seedJson, Clock clock) {
    ClockingStore store(std::move(clock));
    Json seed;
    try {
        seed = Json::parse(seedJson);
    } catch (const Json::exception& e) {
        badSeed(std::string("not JSON: ") + e.what());
    }
    if (!seed.is_object())
        badSeed("not a JSON object");
    // Accounts and operators are read before open clockings because seedOpen looks both of them
    // up.
    for (const Json& entry : listIn(seed, "accounts")) {
        Account account{requiredText(entry, "number", "an account"), {}};
        for (const Json& item : listIn(entry, "codes"))
            account.codes.push_back({requiredText(item, "code", "a code of " + account.number),
                                     requiredText(item, "description", "a code of " + account.number)});
        // Account numbers are compared exactly, so "A1" and "a1" are two accounts.
        if (store.findAccount(account.number))
            badSeed("account " + account.number + " appears twice");
        store.accounts_.push_back(std::move(account));
    }
    for (const Json& entry : listIn(seed, "operators")) {
        Operator op{requiredText(entry, "code", "an operator"), requiredText(entry, "name", "an operator"),
                    requiredText(entry, "status", "an operator"), requiredText(entry, "id", "an operator")};
        // Operator duplicates are found with the lenient match, so " op1" clashes with "OP1";
        // without this findOperator could reach only the first of them.
        if (store.findOperator(op.code))
            badSeed("operator " + op.code + " appears twice");
        store.operators_.push_back(std::move(op));
    }
    for (const Json& entry : listIn(seed, "openClockings"))
        store.seedOpen(requiredText(entry, "account", "an open clocking"),
                       requiredText(entry, "operator", "an open clocking"),
                       requiredText(entry, "code", "an open clocking"), seededStart(entry, store.clock_()));
    return store;
}

void ClockingStore::seedOpen(const std::string& account, const std::string& operatorCode,
                             const std::string& code, SystemTime since) {
    const Account* known = findAccount(account);
    const Operator* op = findOperator(operatorCode);
    if (!known || !op)
        badSeed("the open clocking of " + operatorCode + " names an unknown account or operator");
    if (!hasCode(*known, code))
        badSeed("the open clocking of " + operatorCode + " has a code that is not its account's");
    if (findOpen(*op) != open_.end())
        badSeed("operator " + operatorCode + " has two open clockings");
    // The stored account number and operator code are used, not the seed's spelling, so findOpen's
    // exact comparison finds this clocking later.
    open_.push_back({newClockingId(), known->number, op->code, code, since});
}

const ClockingStore::Account* ClockingStore::findAccount(std::string_view number) const {
    const auto it = std::find_if(accounts_.begin(), accounts_.end(),
                                 [&](const Account& account) { return account.number == number; });
    return it == accounts_.end() ? nullptr : &*it;
}

const ClockingStore::Operator* ClockingStore::findOperator(std::string_view code) const {
    const auto it = std::find_if(operators_.begin(), operators_.end(),
                                 [&](const Operator& op) { return sameOperatorCode(op.code, code); });
    return it == operators_.end() ? nullptr : &*it;
}

std::vector<OpenClocking>::const_iterator ClockingStore::findOpen(const Operator& op) const {
    return std::find_if(open_.begin(), open_.end(),
                        [&](const OpenClocking& clocking) { return clocking.operatorCode == op.code; });
}

std::string ClockingStore::newClockingId() {
    char buffer[32];
    // The width is a minimum: 1 gives "CLK-0001" and 12345 gives "CLK-12345". Numbers are never
    // reused after a clock-out.
    std::snprintf(buffer, sizeof buffer, "CLK-%04u", nextClockingNumber_++);
    return buffer;
}

Answer ClockingStore::lookupAccount(std::string_view number) const {
    const Account* account = findAccount(number);
    if (!account)
        return Answer::refusal(404, texts::kUnknownAccount);
    // An account with no codes answers the empty list "[]", not a refusal.
    Json codes = Json::array();
    for (const CodeEntry& entry : account->codes)
        codes.push_back(
            {{key(contract::key::kCode), entry.code}, {key(contract::key::kDescription), entry.description}});
    return Answer::json(dump(codes));
}

Answer ClockingStore::checkOperator(std::string_view operatorCode) const {
    const Operator* op = findOperator(operatorCode);
    if (!op)
        return Answer::refusal(404, texts::kUnknownOperator);
    return Answer::json(dump(Json{{key(contract::key::kName), op->name},
                                  {key(contract::key::kStatus), op->status},
                                  {key(contract::key::kOperatorId), op->id}}));
}

Answer ClockingStore::currentClocking(std::string_view operatorCode) const {
    const Operator* op = findOperator(operatorCode);
    if (!op)
        return Answer::refusal(404, texts::kUnknownOperator);
    const auto open = findOpen(*op);
    if (open == open_.end())
        return Answer::json(dump(Json{{key(contract::key::kStatus), contract::kClockingClosed}}));
    return Answer::json(dump(clockingRecord(contract::kClockingOpen, *open, clock_())));
}

Answer ClockingStore::clockIn(std::string_view number, std::string_view operatorCode, std::string_view code) {
    const Account* account = findAccount(number);
    const Operator* op = findOperator(operatorCode);
    if (auto refusal = saveRefusal(account, op))
        return *refusal;
    // The code must be one of the account's codes, compared exactly; this is checked before the
    // already-open test.
    if (!hasCode(*account, code))
        return Answer::refusal(400, texts::kUnknownCode);
    // An operator with an open clocking on any account gets 409, even when the account and code
    // are the same.
    if (findOpen(*op) != open_.end())
        return Answer::refusal(409, texts::kAlreadyClockedIn);
    // now is read once, so the date, the "0.00" hours and the message all show the same moment.
    const SystemTime now = clock_();
    open_.push_back({newClockingId(), account->number, op->code, std::string(code), now});
    const std::string message = std::string(texts::kClockedInAt) + localTime(now, "%H:%M") + ".";
    return Answer::json(dump(clockingRecord(contract::kClockingOpen, open_.back(), now, message)));
}

Answer ClockingStore::clockOut(std::string_view number, std::string_view operatorCode) {
    const Account* account = findAccount(number);
    const Operator* op = findOperator(operatorCode);
    if (auto refusal = saveRefusal(account, op))
        return *refusal;
    const auto open = findOpen(*op);
    if (open == open_.end())
        return Answer::refusal(409, texts::kNotClockedIn);
    // The clock-out must name the account that the clocking was opened on.
    if (open->account != account->number)
        return Answer::refusal(409, texts::kClockedInElsewhere);
    const SystemTime now = clock_();
    const std::string message = std::string(texts::kClockedOutAt) + localTime(now, "%H:%M") +
                                std::string(texts::kAfterHours) + hoursText(open->since, now) +
                                std::string(texts::kHoursEnd);
    // The record is built before erase, which invalidates open.
    const Json record = clockingRecord(contract::kClockingClosed, *open, now, message);
    open_.erase(open);
    return Answer::json(dump(record));
}

} // namespace clocking
