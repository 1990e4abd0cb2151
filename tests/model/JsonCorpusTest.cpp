/*
 * Runs every file of the JSON parsing test suite through all four readers and checks that their
 * answers agree with each other and with the suite's verdicts. The three object readers must
 * accept the same files, and no file may be both a record and a code list. Every n_ file must be
 * refused, and every y_ file whose top level nlohmann::json parses as an object must be read as a
 * record. Counts per prefix are printed for reference, and a few named files are checked for their
 * exact result.
 */
#include "model/RecordReader.h"
#include "tests/Corpora.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>

namespace ferntally {
namespace {

namespace fs = std::filesystem;

// The JSON parsing test suite: y_ files are valid JSON, n_ files are not, i_ files are left to
// the parser. Each file is read as every kind of record.
class JsonParsingCorpus : public testing::Test {
protected:
    void SetUp() override { FERNTALLY_CORPUS_OR_SKIP(fs::is_directory(dir), dir); }

    // Binary mode passes NUL and CR bytes to the readers unchanged. A file that cannot be opened
    // yields an empty string, which the readers refuse.
    static std::string contents(const fs::path& file) {
        std::ifstream in(file, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    // This member is initialised when the fixture is constructed, so it is already set when SetUp
    // checks it.
    const fs::path dir = fs::path(FERNTALLY_CORPORA_DIR) / "json-test-suite" / "test_parsing";
};

struct Readable {
    bool record = false;
    bool lookup = false;
    bool codes = false;
    bool session = false;
};

Readable readAsEveryKind(std::string_view body) {
    // The order matches Readable's fields: record, lookup, codes, session.
    return {readClockRecord(body).has_value(), readLookupResult(body).has_value(),
            readCodeList(body).has_value(), readClockSession(body).has_value()};
}

TEST_F(JsonParsingCorpus, EveryFileIsReadAsEveryKindWithoutCrashingAndNoInvalidFileIsARecord) {
    std::map<char, int> files;
    int records = 0;
    int codeLists = 0;
    for (const auto& entry : fs::directory_iterator(dir)) {
        const std::string name = entry.path().filename().string();
        const std::string body = contents(entry.path());
        Readable readable;
        ASSERT_NO_THROW(readable = readAsEveryKind(body)) << name;
        // Files are bucketed by the first letter of their name. Other prefixes get map entries too
        // but are not printed.
        ++files[name.front()];
        records += readable.record;
        codeLists += readable.codes;
        // The three object readers accept exactly the same bodies: one JSON object.
        EXPECT_EQ(readable.record, readable.lookup) << name;
        EXPECT_EQ(readable.record, readable.session) << name;
        EXPECT_FALSE(readable.record && readable.codes) << name;
        if (name.starts_with("n_")) {
            EXPECT_FALSE(readable.record || readable.codes) << name;
        }
        // With a null callback and exceptions off, invalid JSON parses to a discarded value, which
        // is not an object. So only well-formed top-level objects are required to read; y_ arrays
        // and scalars are not.
        if (name.starts_with("y_") && nlohmann::json::parse(body, nullptr, false).is_object()) {
            EXPECT_TRUE(readable.record) << name;
        }
    }
    std::cout << "files y/n/i: " << files['y'] << "/" << files['n'] << "/" << files['i']
              << ", read as a record: " << records << ", as a code list: " << codeLists << "\n";
    // If the directory held no n_ files, the refusal checks above would pass without testing
    // anything.
    EXPECT_GT(files['n'], 0);
}

TEST_F(JsonParsingCorpus, SpotChecks) {
    EXPECT_EQ(readClockRecord(contents(dir / "y_object_basic.json")), ClockRecord{});
    EXPECT_EQ(readCodeList(contents(dir / "y_array_empty.json")), std::vector<CodeItem>{});
    // The array of nulls is valid JSON but not a code list, because an entry that is not an object
    // spoils the whole list.
    EXPECT_EQ(readCodeList(contents(dir / "y_array_with_several_null.json")), std::nullopt);
    EXPECT_EQ(readClockRecord(contents(dir / "y_structure_lonely_null.json")), std::nullopt);
    EXPECT_EQ(readCodeList(contents(dir / "i_structure_500_nested_arrays.json")), std::nullopt);
    EXPECT_EQ(readCodeList(contents(dir / "n_structure_100000_opening_arrays.json")), std::nullopt);
    EXPECT_EQ(readClockRecord(contents(dir / "n_structure_open_array_object.json")), std::nullopt);
}

} // namespace
} // namespace ferntally
