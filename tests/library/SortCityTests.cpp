/*
 * Checks quicksorts that rearrange a range of table rows in place, by text or by number, in both
 * directions. Small tables fix the rules on letter case, empty text, range limits, columns moved
 * and text that is no number. Random tables are then compared with a plain recursive version of
 * the algorithm. The order of equal keys is part of the contract, so the tables carry each row's
 * original position beside its key.
 */
#include <gtest/gtest.h>

#include <random>

#include "library/SortCity.h"
#include "platform/Failure.h"
#include "platform/NumberText.h"
#include "platform/TextCase.h"

namespace {

// A two-column table: column 1 the key, column 2 the row's original position, so a test
// sees where every row went.
TextTable TableOf(const std::vector<std::string>& keys, long firstRow = 1) {
    // Key k goes to row firstRow + k, while column 2 holds k + 1 whatever the first row is, so
    // positions can be compared between tables of either base.
    TextTable table(2, firstRow);
    table.ResizeRows(static_cast<long>(keys.size()));
    for (std::size_t k = 0; k < keys.size(); ++k) {
        table.Cell(1, firstRow + static_cast<long>(k)) = keys[k];
        table.Cell(2, firstRow + static_cast<long>(k)) = std::to_string(k + 1);
    }
    return table;
}

std::vector<std::string> Column(const TextTable& table, int column) {
    std::vector<std::string> values;
    for (long row = table.FirstRow(); row <= table.LastRow(); ++row) values.push_back(table.Cell(column, row));
    return values;
}

using Texts = std::vector<std::string>;

// The quicksort exactly as the library's rules state it: the pivot read from the table,
// keys taken from the cells on every comparison, both sides sorted by plain recursion.
template <typename Key, typename Before>
void LiteralQuickSort(TextTable& t, long lo, long hi, Key key, Before before) {
    // The middle of an odd sum is rounded to the even neighbour. Rows 1..4 give the sum 5 and row
    // 2; rows 3..4 give 7 and row 4. Another rounding would pick another pivot and change the
    // order of equal keys.
    long i = lo, j = hi;
    const long sum = lo + hi;
    const long m = (sum % 2 == 0) ? sum / 2 : ((sum / 2) % 2 == 0 ? sum / 2 : sum / 2 + 1);
    // Kept as a copy, because the exchanges below may move the pivot's row.
    const auto pivot = key(t.Cell(1, m));
    // Both scans stop at a key equal to the pivot, so equal rows are exchanged too. That is why
    // the sort is not stable. The tests against hi and lo keep the scans inside the range.
    while (i <= j) {
        while (before(key(t.Cell(1, i)), pivot) && i < hi) ++i;
        while (before(pivot, key(t.Cell(1, j))) && j > lo) --j;
        // Includes i == j: the row is exchanged with itself and both indexes move on. Without that
        // step the loop would not end.
        if (i <= j) {
            for (int c = 1; c <= t.ColumnCount(); ++c) std::swap(t.Cell(c, i), t.Cell(c, j));
            ++i, --j;
        }
    }
    // By now j is below i, and a row left between them is already in its place, so the two sides
    // can be sorted separately.
    if (lo < j) LiteralQuickSort(t, lo, j, key, before);
    if (i < hi) LiteralQuickSort(t, i, hi, key, before);
}

}  // namespace

TEST(SortCity, TextSortsIgnoreLetterCase) {
    const SortCity sorter;
    TextTable up = TableOf({"b", "A", "c"});
    sorter.QuickSortStringsAscending(up, 1, 3, 1, 2);
    EXPECT_EQ(Column(up, 1), (Texts{"A", "b", "c"}));
    TextTable down = TableOf({"b", "A", "c"});
    sorter.QuickSortStringsDescending(down, 1, 3, 1, 2);
    EXPECT_EQ(Column(down, 1), (Texts{"c", "b", "A"}));
}

TEST(SortCity, NumbersSortAsNumbersOrAsText) {
    const SortCity sorter;
    TextTable numbers = TableOf({"10", "9", "100"});
    sorter.QuickSortNumericAscending(numbers, 1, 3, 1, 2);
    EXPECT_EQ(Column(numbers, 1), (Texts{"9", "10", "100"}));
    sorter.QuickSortNumericDecending(numbers, 1, 3, 1, 2);
    EXPECT_EQ(Column(numbers, 1), (Texts{"100", "10", "9"}));
    TextTable texts = TableOf({"10", "9", "100"});
    sorter.QuickSortStringsAscending(texts, 1, 3, 1, 2);
    // As text "10" is the beginning of "100" and so comes before it, and both come before "9"
    // because "1" is less than "9".
    EXPECT_EQ(Column(texts, 1), (Texts{"10", "100", "9"}));
}

TEST(SortCity, EmptyTextComesFirstAscendingAndLastDescending) {
    const SortCity sorter;
    // The table starts at row 0, so the range passed is 0..2.
    TextTable table = TableOf({"b", "", "a"}, 0);
    sorter.QuickSortStringsAscending(table, 0, 2, 1, 2);
    EXPECT_EQ(Column(table, 1), (Texts{"", "a", "b"}));
    sorter.QuickSortStringsDescending(table, 0, 2, 1, 2);
    EXPECT_EQ(Column(table, 1), (Texts{"b", "a", ""}));
}

TEST(SortCity, OneRowRangeAndRowsOutsideTheRangeStay) {
    const SortCity sorter;
    TextTable table = TableOf({"z", "y", "x", "w"});
    sorter.QuickSortStringsAscending(table, 2, 2, 1, 2);
    EXPECT_EQ(Column(table, 1), (Texts{"z", "y", "x", "w"}));
    // Both ends belong to the range: rows 2 and 3 change places, while "z" stays first although it
    // is the greatest key.
    sorter.QuickSortStringsAscending(table, 2, 3, 1, 2);
    EXPECT_EQ(Column(table, 1), (Texts{"z", "x", "y", "w"}));
}

TEST(SortCity, EqualKeysEndInThePartitioningsOrder) {
    // Worked by hand: pivot row 2 ("a"), rows 1 and 4 exchange, row 2 with itself, then
    // rows 3..4 with pivot row 4 exchange. A stable sort would give 2, 4, 1, 3.
    const SortCity sorter;
    TextTable table = TableOf({"b", "a", "B", "a"});
    sorter.QuickSortStringsAscending(table, 1, 4, 1, 2);
    EXPECT_EQ(Column(table, 2), (Texts{"4", "2", "1", "3"}));
}

TEST(SortCity, MovesOnlyTheGivenNumberOfColumns) {
    const SortCity sorter;
    TextTable table = TableOf({"2", "1"});
    // The last argument is the number of columns moved. With 1 the keys change places and column 2
    // stays, so a caller must pass the full width to keep rows whole.
    sorter.QuickSortNumericAscending(table, 1, 2, 1, 1);
    EXPECT_EQ(Column(table, 1), (Texts{"1", "2"}));
    EXPECT_EQ(Column(table, 2), (Texts{"1", "2"}));
}

TEST(SortCity, TextThatIsNoNumberRaisesAndMovesNothing) {
    const SortCity sorter;
    TextTable table = TableOf({"3", "x", "1"});
    // The failure has to come before any exchange, since a caller that catches it keeps using the
    // table.
    EXPECT_THROW(sorter.QuickSortNumericAscending(table, 1, 3, 1, 2), ConversionFailure);
    EXPECT_EQ(Column(table, 1), (Texts{"3", "x", "1"}));
}

TEST(SortCity, GivesTheSameOrderAsTheLiteralAlgorithmOnTiesAndAnyRowBase) {
    // The fixed seed makes each run use the same tables, so a failure can be repeated.
    std::mt19937 random(7);
    const Texts words = {"a", "A", "b", "B", "", "ab", "Äb", "äb", "10", "9"};
    const SortCity sorter;
    for (int round = 0; round < 40; ++round) {
        // Up to 60 keys are drawn from ten words, some differing only in case, which makes ties
        // frequent.
        Texts keys(1 + random() % 60);
        for (std::string& k : keys) k = words[random() % words.size()];
        // The row base changes the pivot: four rows from 0 have the sum 3 and pivot row 2, the
        // third row, while four rows from 1 have pivot row 2, the second row.
        const long first = round % 2;
        const long last = first + static_cast<long>(keys.size()) - 1;
        const auto text = [](const std::string& s) { return LowerCaseForm(s); };

        TextTable ours = TableOf(keys, first), literal = TableOf(keys, first);
        sorter.QuickSortStringsAscending(ours, first, last, 1, 2);
        LiteralQuickSort(literal, first, last, text, std::less<>());
        // Positions are compared and not keys, because the keys would agree for any correct sort,
        // whatever it did with ties.
        EXPECT_EQ(Column(ours, 2), Column(literal, 2));

        // Both tables start again from the unsorted keys, since the order of ties depends on the
        // starting order.
        ours = TableOf(keys, first), literal = TableOf(keys, first);
        sorter.QuickSortStringsDescending(ours, first, last, 1, 2);
        LiteralQuickSort(literal, first, last, text, std::greater<>());
        EXPECT_EQ(Column(ours, 2), Column(literal, 2));

        Texts numbers(keys.size());
        // Gives whole numbers from -3 to 3, so negative values and ties both occur.
        for (std::string& n : numbers) n = std::to_string(static_cast<int>(random() % 7) - 3);
        const auto number = [](const std::string& s) { return ToInt32(s); };
        ours = TableOf(numbers, first), literal = TableOf(numbers, first);
        sorter.QuickSortNumericDecending(ours, first, last, 1, 2);
        LiteralQuickSort(literal, first, last, number, std::greater<>());
        EXPECT_EQ(Column(ours, 2), Column(literal, 2));
    }
}

TEST(SortCity, LargeSortedReversedAndConstantRangesFinish) {
    const SortCity sorter;
    // Shape 0 is ascending, 1 descending and 2 constant. These inputs can drive a quicksort with a
    // badly chosen pivot into quadratic time or very deep recursion.
    for (int shape = 0; shape < 3; ++shape) {
        Texts keys(200000);
        for (std::size_t k = 0; k < keys.size(); ++k) {
            keys[k] = shape == 2 ? "same" : std::to_string(shape == 0 ? k : keys.size() - k);
        }
        TextTable table = TableOf(keys);
        // "same" is no number, so the constant shape needs the text sort.
        if (shape == 2) {
            sorter.QuickSortStringsAscending(table, 1, table.LastRow(), 1, 2);
        } else {
            sorter.QuickSortNumericAscending(table, 1, table.LastRow(), 1, 2);
        }
        // Shape 0 holds 0 to 199999 and shape 1 holds 200000 down to 1, so the smallest keys are
        // "0" and "1".
        EXPECT_EQ(table.Cell(1, 1), shape == 2 ? "same" : (shape == 0 ? "0" : "1"));
    }
}
