/*
 * Checks that the settings table in README.md and the one in code agree in both directions. The
 * README is read once, line by line, into a map from key to type, default and range; what cannot
 * be read goes into a list of problems instead of stopping the reading. One test reports those
 * problems, a parameterized one looks up the code's settings in the map, and the last looks for
 * README keys that the code does not have.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <fstream>
#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

#include "settings/setting_rows.h"

namespace rivurazi {
void PrintTo(const SettingRange& range, std::ostream* os) {
    *os << range.min << "\u2026" << range.max;
}
void PrintTo(const SettingRow& row, std::ostream* os) {
    *os << row.key;
}
}  // namespace rivurazi

// The README's table of the program's settings says what the table of settings says.
namespace rivurazi::testing {
namespace {

// A default as the README writes it: none, true or false, a number, or a text in double quotes.
using WrittenDefault = std::variant<std::monostate, bool, double, std::string>;

struct ReferenceRow {
    std::string type;  // the first word of the type column, in lower case
    WrittenDefault registered;
    std::optional<SettingRange> range;
};

std::string trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    return std::string(text.substr(first, text.find_last_not_of(' ') - first + 1));
}

// The line must start with a bar. Text after the last bar is dropped, so "| a | b |" gives "a" and
// "b". A bar inside a cell splits it, which shows later as a cell count that differs from the
// header's.
std::vector<std::string> cellsOf(const std::string& line) {
    std::vector<std::string> cells;
    std::string_view rest(line);
    rest.remove_prefix(1);  // the leading "|"
    for (auto bar = rest.find('|'); bar != std::string_view::npos; bar = rest.find('|')) {
        cells.push_back(trimmed(rest.substr(0, bar)));
        rest.remove_prefix(bar + 1);
    }
    return cells;
}

// The whole text has to be the number: "12" reads as 12, while "12 pt", " 12" and an empty text
// give nothing.
std::optional<double> number(std::string_view text) {
    double v = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return v;
}

// An empty result means the cell cannot be read; a readable "none" is a result holding monostate.
// Quotes are looked at before numbers, so "5" in quotes stays a text.
std::optional<WrittenDefault> parseDefault(const std::string& cell) {
    if (cell == "none") return WrittenDefault{};
    if (cell == "true" || cell == "false") return WrittenDefault{cell == "true"};
    if (cell.size() >= 2 && cell.front() == '"' && cell.back() == '"')
        return WrittenDefault{cell.substr(1, cell.size() - 2)};
    if (auto n = number(cell)) return WrittenDefault{*n};
    return std::nullopt;
}

// Empty, or "min…max".
std::optional<std::optional<SettingRange>> parseRange(const std::string& cell) {
    // The outer optional says whether the cell could be read, the inner one whether there is a
    // range. A blank cell is thus a success without a range.
    if (cell.empty()) return std::optional<SettingRange>{};
    constexpr std::string_view kEllipsis = "\u2026";
    const auto at = cell.find(kEllipsis);
    if (at == std::string::npos) return std::nullopt;
    auto low = number(std::string_view(cell).substr(0, at));
    // The ellipsis takes several bytes in UTF-8, so its size is skipped, not one character: in
    // "1…10" it starts at 1 and the upper bound at 4.
    auto high = number(std::string_view(cell).substr(at + kEllipsis.size()));
    if (!low || !high) return std::nullopt;
    return std::optional<SettingRange>{SettingRange{*low, *high}};
}

// One cell may name several settings that share a row: "`a`, `b`" gives a and b. A backtick
// without a partner ends the search.
std::vector<std::string> keysIn(const std::string& cell) {
    std::vector<std::string> keys;
    for (auto open = cell.find('`'); open != std::string::npos; open = cell.find('`', open)) {
        const auto close = cell.find('`', open + 1);
        if (close == std::string::npos) break;
        keys.push_back(cell.substr(open + 1, close - open - 1));
        open = close + 1;
    }
    return keys;
}

struct Reference {
    std::map<std::string, ReferenceRow> rows;
    std::vector<std::string> problems;  // lines that could not be read, and keys named twice
};

// The first table under "## Settings reference": the program's own domain.
Reference readReference() {
    Reference reference;
    std::ifstream file(RIVURAZI_SOURCE_DIR "/README.md");
    if (!file) {
        reference.problems.push_back("README.md cannot be read");
        return reference;
    }
    std::string line;
    while (std::getline(file, line) && line != "## Settings reference") {
    }
    while (std::getline(file, line) && !line.starts_with('|')) {
    }
    const std::vector<std::string> header = cellsOf(line);
    // Columns are found by the start of their title, so they can be reordered in the README. A
    // missing one is noted as a problem and index 0 stands in, which lets the reading go on.
    auto column = [&](std::string_view title) {
        for (std::size_t i = 0; i < header.size(); ++i)
            if (header[i].starts_with(title)) return i;
        reference.problems.push_back("no column " + std::string(title));
        return std::size_t{0};
    };
    const std::size_t keyColumn = column("Key"), typeColumn = column("Type"),
                      defaultColumn = column("Default"), rangeColumn = column("Range");
    std::getline(file, line);  // |---|
    while (std::getline(file, line) && line.starts_with('|')) {
        const std::vector<std::string> cells = cellsOf(line);
        // The column indexes come from the header, so a row with another number of cells must not
        // get past here to be indexed.
        if (cells.size() != header.size()) {
            reference.problems.push_back("cells do not match the header: " + line);
            continue;
        }
        const std::string& type = cells[typeColumn];
        ReferenceRow row;
        // Without a space, find gives npos and substr keeps the whole cell.
        row.type = type.substr(0, type.find(' '));
        for (char& c : row.type) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        auto registered = parseDefault(cells[defaultColumn]);
        auto range = parseRange(cells[rangeColumn]);
        const std::vector<std::string> keys = keysIn(cells[keyColumn]);
        if (!registered || !range || keys.empty()) {
            reference.problems.push_back("not a key, type, default and range: " + line);
            continue;
        }
        row.registered = *registered;
        row.range = *range;
        // The first row for a key stays; emplace leaves the map as it is on a repeat and the
        // repeat is noted.
        for (const std::string& key : keys)
            if (!reference.rows.emplace(key, row).second) reference.problems.push_back(key + " twice");
    }
    return reference;
}

const Reference& reference() {
    static const Reference read = readReference();
    return read;
}

// Turns the code's string_view into a string, so that both sides of the comparison have the same
// variant type.
WrittenDefault written(const SettingRow::Default& registered) {
    return std::visit(
        [](const auto& v) -> WrittenDefault {
            if constexpr (std::is_same_v<std::decay_t<decltype(v)>, std::string_view>)
                return std::string(v);
            else
                return v;
        },
        registered);
}

TEST(SettingsReference, EveryLineOfTheReadmeTableReads) {
    EXPECT_FALSE(reference().rows.empty());
    for (const std::string& problem : reference().problems) ADD_FAILURE() << problem;
}

class SettingsReferenceRow : public ::testing::TestWithParam<SettingRow> {};

TEST_P(SettingsReferenceRow, TheReadmeGivesTheSameTypeDefaultAndRange) {
    const SettingRow& row = GetParam();
    // Stops here when the key is missing, because at() below would throw.
    ASSERT_TRUE(reference().rows.contains(row.key)) << "README.md has no row for " << row.key;
    const ReferenceRow& readme = reference().rows.at(row.key);
    EXPECT_EQ(readme.type, caseName(row.type));
    // Variants holding different alternatives are unequal, so a README default of 1 does not match
    // a registered true.
    EXPECT_EQ(readme.registered, written(row.registered));
    EXPECT_EQ(readme.range, row.range);
}

// The key becomes part of the test's name, so keys have to be unique and made of characters
// GoogleTest accepts there.
INSTANTIATE_TEST_SUITE_P(EverySetting, SettingsReferenceRow, ::testing::ValuesIn(setting_rows::kAll),
                         [](const auto& info) { return std::string(info.param.key); });

TEST(SettingsReference, TheReadmeNamesNoKeyTheTableLacks) {
    for (const auto& named : reference().rows) {
        const std::string& key = named.first;
        const bool known =
            std::ranges::any_of(setting_rows::kAll, [&key](const SettingRow& r) { return r.key == key; });
        EXPECT_TRUE(known) << "README.md names " << key << ", which is no setting";
    }
}

}  // namespace
}  // namespace rivurazi::testing
