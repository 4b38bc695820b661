/*
 * Checks array_sort and array_search on Variant arrays that hold plain ints. Each test builds its
 * elements with make_ints, passes them on with a comparison callback and an optional context
 * pointer, then inspects the same array or the returned index, as sorting happens in place. Every
 * test first zeroes the shared run_state, so a value left by an earlier test cannot carry over.
 */
#include "library/array_ops.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "runtime/errors.h"

namespace {

int compare_ints(const Variant* a, const Variant* b, void*)
{
    // Comparing rather than subtracting cannot overflow, however far apart the two values are.
    return a->i < b->i ? -1 : a->i > b->i;
}

// Orders by the tens only, so that many elements compare equal.
int compare_tens(const Variant* a, const Variant* b, void*)
{
    return a->i / 10 - b->i / 10;
}

// Contradicts itself on every call.
int compare_random(const Variant*, const Variant*, void* context)
{
    auto* gen = static_cast<std::mt19937*>(context);
    return static_cast<int>((*gen)() % 3) - 1;
}

std::vector<Variant> make_ints(const std::vector<int32_t>& values)
{
    std::vector<Variant> v(values.size());
    for (size_t k = 0; k < values.size(); ++k) {
        value_reset(&v[k]);
        v[k].i = values[k];
    }
    return v;
}

std::vector<int32_t> ints_of(const std::vector<Variant>& v)
{
    std::vector<int32_t> out;
    for (const Variant& e : v)
        out.push_back(e.i);
    return out;
}

TEST(ArraySort, SortsEveryShapeOfInput)
{
    run_state = 0;
    std::mt19937 gen(7);
    for (int n = 0; n < 300; ++n) {
        std::vector<int32_t> values(n);
        // The length picks the shape: random values below 50 with many duplicates, ascending,
        // descending from n to 1, or all equal. Length 0 covers the empty array.
        int shape = n % 4;
        for (int k = 0; k < n; ++k)
            values[k] = shape == 0 ? static_cast<int32_t>(gen() % 50) : shape == 1 ? k : shape == 2 ? n - k : 5;
        std::vector<Variant> elems = make_ints(values);
        array_sort(elems.data(), n, compare_ints, nullptr, false);
        std::sort(values.begin(), values.end());
        ASSERT_EQ(ints_of(elems), values) << "n = " << n << ", shape " << shape;
    }
}

TEST(ArraySort, EqualKeysEndUpTogether)
{
    run_state = 0;
    std::vector<Variant> elems = make_ints({31, 5, 22, 38, 1, 27, 9, 30, 20});
    array_sort(elems.data(), 9, compare_tens, nullptr, false);
    for (size_t k = 1; k < elems.size(); ++k)
        EXPECT_LE(elems[k - 1].i / 10, elems[k].i / 10);
}

TEST(ArraySort, SelfContradictingOrderEndsAndKeepsTheElements)
{
    run_state = 0;
    std::mt19937 gen(3);
    std::vector<int32_t> values(500);
    for (int k = 0; k < 500; ++k)
        values[k] = k;
    std::vector<Variant> elems = make_ints(values);
    array_sort(elems.data(), 500, compare_random, &gen, false);
    // The resulting order is unpredictable, so only the contents are compared: a lost or doubled
    // element would break the run 0 to 499.
    std::vector<int32_t> after = ints_of(elems);
    std::sort(after.begin(), after.end());
    EXPECT_EQ(after, values);
}

TEST(ArraySearch, FindsTheFirstEqualElement)
{
    run_state = 0;
    std::vector<Variant> elems = make_ints({5, 4, 3, 4});
    // The key equals the elements at indexes 1 and 3, so the result 1 proves that the lower one
    // wins.
    Variant key = elems[1];
    EXPECT_EQ(array_search(elems.data(), 4, &key, compare_ints, nullptr), 1);
    key.i = 9;
    EXPECT_EQ(array_search(elems.data(), 4, &key, compare_ints, nullptr), -1);
    EXPECT_EQ(array_search(elems.data(), 0, &key, compare_ints, nullptr), -1);
}

} // namespace
