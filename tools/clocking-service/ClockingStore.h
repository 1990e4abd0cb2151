#pragma once
// The clocking service's in-memory store and the five operations of the contract on it: accounts with
// their clocking codes, operators with name, status and id, and the open clockings. Clock-in opens a
// clocking and clock-out closes it; what cannot be stored is refused with a 4xx answer and a sentence.
// Operator codes match after trimming surrounding blanks and ignoring ASCII letter case. Not
// thread-safe: ClockingServer serialises the calls.

#include "tools/clocking-service/Answer.h"

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace clocking {

struct OpenClocking {
    std::string clockingId;
    std::string account;
    std::string operatorCode; // as seeded, whatever form the request used
    std::string code;
    std::chrono::system_clock::time_point since;
};

class ClockingStore {
public:
    using Clock = std::function<std::chrono::system_clock::time_point()>;

    // Reads a seed (README, "Clocking service contract"). Throws std::runtime_error saying what is
    // wrong when the text is not a valid seed. Without a clock the system clock tells the time.
    static ClockingStore fromSeed(std::string_view seedJson, Clock clock = {});

    Answer lookupAccount(std::string_view account) const;
    Answer checkOperator(std::string_view operatorCode) const;
    Answer currentClocking(std::string_view operatorCode) const;
    Answer clockIn(std::string_view account, std::string_view operatorCode, std::string_view code);
    Answer clockOut(std::string_view account, std::string_view operatorCode);

    const std::vector<OpenClocking>& openClockings() const { return open_; }

    struct CodeEntry {
        std::string code;
        std::string description;
    };
    struct Account {
        std::string number;
        std::vector<CodeEntry> codes;
    };
    struct Operator {
        std::string code;
        std::string name;
        std::string status;
        std::string id;
    };

private:
    explicit ClockingStore(Clock clock);

    const Account* findAccount(std::string_view number) const;
    const Operator* findOperator(std::string_view code) const;
    std::vector<OpenClocking>::const_iterator findOpen(const Operator& op) const;
    std::string newClockingId();
    // Throws std::runtime_error when the clocking cannot be stored.
    void seedOpen(const std::string& account, const std::string& operatorCode, const std::string& code,
                  std::chrono::system_clock::time_point since);

    std::vector<Account> accounts_;
    std::vector<Operator> operators_;
    std::vector<OpenClocking> open_;
    Clock clock_;
    unsigned nextClockingNumber_{1};
};

} // namespace clocking
