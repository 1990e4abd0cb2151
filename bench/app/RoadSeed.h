#pragma once
// The store every benchmark road runs against: one account with its codes and one active operator
// with no clocking open, so a clocking alternates between clocking in and clocking out and every
// second one returns the store to its first state.

namespace road {

inline constexpr const char* kAccount = "ACC-1001";
inline constexpr const char* kOperator = "OP-100";
// The row of the code chosen on the clock-in screen (row 0 is the placeholder).
inline constexpr long kCodeRow = 1;
inline constexpr const char* kCode = "WORK";

inline constexpr const char* kSeed = R"({
  "accounts": [{"number": "ACC-1001", "codes": [
      {"code": "WORK", "description": "Regular work"},
      {"code": "TRAVEL", "description": "Travel time"},
      {"code": "TRAINING", "description": "Training"}]}],
  "operators": [{"code": "OP-100", "name": "Alex Morgan", "status": "ACTIVE", "id": "100"}]
})";

} // namespace road
