/*
 * Checks how a Variant is built, converted, combined, compared, copied, resized and freed. Values
 * are made by the make_ helpers as Value objects, whose overloaded operators hand the inner
 * Variant to the value_ functions and whose destructor releases it. Failing operations are seen
 * through run_state and last_message(), which come with the RuntimeCapture fixture. Tests that
 * change the global array_base save it first and put it back at the end.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "runtime/memmgr.h"
#include "runtime/variant.h"
#include "runtime_capture.h"

namespace {

// A Variant that releases what it owns at the end of the test.
struct Value {
    Variant v{};
    // The other constructors delegate to this one, so the Variant is reset before a value is put
    // into it.
    Value() { value_reset(&v); }
    explicit Value(int32_t i) : Value() { value_put_int(&v, i); }
    explicit Value(double r) : Value() { value_put_real(&v, r); }
    explicit Value(const char* t) : Value() { value_put_text(&v, t); }
    explicit Value(std::initializer_list<int32_t> items) : Value() {
        value_from_ints(&v, items.begin(), static_cast<int32_t>(items.size()));
    }
    // A copy would share the inner storage and both destructors would release it. The make_
    // helpers and the case tables still work because C++17 builds a returned temporary directly in
    // its destination.
    Value(const Value&) = delete;
    ~Value() { value_release(&v); }
    // Lets &x and even &make_int(1) yield a Variant*; such a temporary lives until the end of the
    // full expression, so the pointer must not be kept longer. In &outer->a[1] the arrow and index
    // bind first, so that is the plain address of an element.
    Variant* operator&() { return &v; }
    Variant* operator->() { return &v; }
};

Value make_int(int32_t i) { return Value(i); }
Value make_real(double r) { return Value(r); }
Value make_text(const char* t) { return Value(t); }
Value make_ints(std::initializer_list<int32_t> items) { return Value(items); }

using VariantTest = RuntimeCapture;

TEST_F(VariantTest, TruthOfValues) {
    // 1e-309 is below the smallest normal double, about 2.2e-308, and counts as zero, while the
    // tiny but normal -1e-300 counts as true.
    EXPECT_FALSE(value_is_true(&make_real(1e-309)));
    EXPECT_TRUE(value_is_true(&make_real(-1e-300)));
    EXPECT_TRUE(value_is_true(&make_int(-1)));
    EXPECT_FALSE(value_is_true(&make_int(0)));
    Value literal = make_text("");
    literal->size = 0;  // the size of a literal string is its length
    EXPECT_FALSE(value_is_true(&literal));
    Value typed;
    value_put_text(&typed, "");
    // The stored size includes the terminator, so this empty text has size 1 and is true; the
    // literal above, with size 0, is false. Truth follows the size, not the characters.
    EXPECT_EQ(typed->size, 1);
    EXPECT_TRUE(value_is_true(&typed));
    EXPECT_FALSE(value_is_true(&make_ints({})));
    // An array is true when it has elements, whatever they hold: one zero is enough.
    EXPECT_TRUE(value_is_true(&make_ints({0})));
}

TEST_F(VariantTest, BlankValues) {
    EXPECT_TRUE(value_is_blank(&make_int(0)));
    EXPECT_TRUE(value_is_blank(&make_real(0.0)));
    // This text also has size 1, which value_is_true accepts, yet it is blank: the two tests are
    // not opposites.
    EXPECT_TRUE(value_is_blank(&make_text("")));
    EXPECT_TRUE(value_is_blank(&make_ints({})));
    EXPECT_FALSE(value_is_blank(&make_text(" ")));
    EXPECT_FALSE(value_is_blank(&make_ints({0})));
}

// Renders a value for table comparisons: "i:15", "r:15", "s:12a3".
std::string show(Variant* v) {
    char buffer[80];
    switch (v->type) {
        case VT_INT: snprintf(buffer, sizeof buffer, "i:%d", v->i); break;
        case VT_REAL: snprintf(buffer, sizeof buffer, "r:%g", v->r); break;
        // Text is returned directly because it may be longer than the buffer; the numbers fit in
        // it.
        case VT_STR: return std::string("s:") + v->s;
        default: return "array";
    }
    return buffer;
}

// Text that reads wholly as a number is added to a number, so "12" + 3 gives the real 15, while
// "12a" + 3 joins to "12a3". Empty text is not a number here and joins as well. Two integers stay
// an integer and wrap: INT32_MAX + 1 gives -2147483648.
TEST_F(VariantTest, PlusTable) {
    struct {
        Value a, b;
        const char* expected;
    } cases[] = {
        {make_text("12"), make_int(3), "r:15"},     {make_text("12a"), make_int(3), "s:12a3"},
        {make_int(3), make_text("x"), "s:3x"},      {make_text(""), make_int(5), "s:5"},
        {make_text("ab"), make_text("cd"), "s:abcd"}, {make_int(2), make_int(3), "i:5"},
        {make_int(2), make_real(0.5), "r:2.5"},     {make_real(0.25), make_text("x"), "s:0.25x"},
        {make_int(1), make_text("-1.5"), "r:-0.5"}, {make_int(INT32_MAX), make_int(1), "i:-2147483648"},
    };
    for (auto& c : cases) {
        Value result;
        value_plus(&result, &c.a, &c.b);
        EXPECT_EQ(show(&result), c.expected) << show(&c.a) << " + " << show(&c.b);
        if (result->type == VT_STR) {
            // A joined text counts its terminator: "12a3" has size 5.
            EXPECT_EQ(result->size, static_cast<int32_t>(strlen(result->s)) + 1);
        }
    }
    EXPECT_EQ(run_state, 0);
}

// The result may be the same Variant as one operand or both, so the operands must be read before
// the old value is given up.
TEST_F(VariantTest, PlusIntoAnOperand) {
    Value a = make_text("ab");
    Value b = make_text("cd");
    value_plus(&a, &a, &b);
    EXPECT_STREQ(a->s, "abcd");
    // The right operand is overwritten: "abcd" + "cd" gives "abcdcd".
    value_plus(&b, &a, &b);
    EXPECT_STREQ(b->s, "abcdcd");
    Value n = make_int(4);
    value_plus(&n, &n, &n);
    EXPECT_EQ(n->i, 8);
}

TEST_F(VariantTest, PlusOfAnArrayIsATypeMismatch) {
    Value result;
    value_plus(&result, &make_ints({1}), &make_int(1));
    EXPECT_EQ(run_state, RS_ERROR);
    EXPECT_EQ(last_message(), "Type mismatch");
}

// Reduces a comparison result to -1, 0 or 1, so the table relies on its sign and not on its size.
int sign(int x) { return (x > 0) - (x < 0); }

// The first two rows differ by 4000000000, which does not fit 32 bits, so a comparison by
// subtraction would get the wrong sign. Bytes compare as unsigned, which puts "\xe9" after "a".
// Numeric text meets a number by value, so "10" is above 9, while other text ranks above numbers.
// Arrays compare by elements first, then the shorter one is less.
TEST_F(VariantTest, CompareTable) {
    struct {
        Value a, b;
        int expected;
    } cases[] = {
        {make_int(2000000000), make_int(-2000000000), 1},
        {make_int(-2000000000), make_int(2000000000), -1},
        {make_int(5), make_int(5), 0},
        {make_int(1), make_real(1.5), -1},
        {make_real(2.0), make_int(2), 0},
        {make_text("abc"), make_text("abd"), -1},
        {make_text("ab"), make_text("abc"), -1},
        {make_text("\xe9"), make_text("a"), 1},
        {make_text("abc"), make_int(5), 1},
        {make_int(5), make_text("abc"), -1},
        {make_text(""), make_int(0), 0},
        {make_text("10"), make_int(9), 1},
        {make_text("2.5"), make_int(2), 0},
        {make_text("2.5"), make_real(2.25), 1},
        {make_real(3.0), make_text("3"), 0},
        {make_ints({1, 2}), make_ints({1, 2, 0}), -1},
        {make_ints({1, 3}), make_ints({1, 2}), 1},
        {make_ints({1, 2}), make_ints({1, 2}), 0},
    };
    for (auto& c : cases) EXPECT_EQ(sign(value_compare(&c.a, &c.b)), c.expected) << show(&c.a) << " ? " << show(&c.b);
    EXPECT_EQ(run_state, 0);
}

TEST_F(VariantTest, CompareOfArrayWithNumberIsATypeMismatch) {
    // The mismatch still returns 1, the same as "greater", so only the error tells the two apart.
    EXPECT_EQ(value_compare(&make_ints({1}), &make_int(1)), 1);
    EXPECT_EQ(last_message(), "Eval: Type mismatch");
}

TEST_F(VariantTest, ReadingValues) {
    EXPECT_EQ(value_as_int(&make_real(-2.7)), -2);
    EXPECT_EQ(value_as_int(&make_text(" 42 ")), 42);
    // Text with trailing characters reads as 0 without an error, unlike the array and the null
    // pointer below.
    EXPECT_EQ(value_as_int(&make_text("4x")), 0);
    EXPECT_EQ(value_as_real(&make_text("1.5")), 1.5);
    // The length of a number is that of its text: "0.5" and "-12" both have 3 characters. For an
    // array it is the element count.
    EXPECT_EQ(value_length(&make_real(0.5)), 3);
    EXPECT_EQ(value_length(&make_int(-12)), 3);
    EXPECT_EQ(value_length(&make_ints({1, 2, 3})), 3);
    EXPECT_EQ(value_sign(&make_real(-0.1)), -1);
    // The readings so far raise no error. Those that follow do, each returning 0 with a message,
    // so a 0 alone does not show which case occurred.
    EXPECT_EQ(run_state, 0);
    EXPECT_EQ(value_sign(&make_text("1")), 0);
    EXPECT_EQ(last_message(), "Eval: Not a number");
    run_state = 0;
    EXPECT_EQ(value_as_int(&make_ints({1})), 0);
    EXPECT_EQ(last_message(), "Eval: Variable is an array");
    EXPECT_EQ(value_as_real(nullptr), 0);
    EXPECT_EQ(last_message(), "Eval: Syntax error");
}

TEST_F(VariantTest, ToTextInPlace) {
    Value x = make_real(2.5);
    // The conversion changes the Variant itself: the real becomes a string of size 4, three
    // characters and the terminator.
    EXPECT_STREQ(value_text_of(&x), "2.5");
    EXPECT_EQ(x->type, VT_STR);
    EXPECT_EQ(x->size, 4);
    Value n = make_int(7);
    value_append_text(&n, "up");
    EXPECT_STREQ(n->s, "7up");
    EXPECT_EQ(n->size, 4);
    // The appended text lies in the string being extended, so it must stay readable while that
    // string grows.
    value_append_text(&n, n->s);
    EXPECT_STREQ(n->s, "7up7up");
    value_append_text(&make_ints({1}), "x");
    EXPECT_EQ(last_message(), "Type mismatch");
}

// Input becomes a number only if all of it reads as one. Spaces around it are ignored and &H marks
// hexadecimal, so "&HFF" gives 255; "12 apples" and empty input stay text.
TEST_F(VariantTest, FromInput) {
    Value v;
    value_from_input("", &v);
    EXPECT_EQ(show(&v), "s:");
    value_from_input(" 42 ", &v);
    EXPECT_EQ(show(&v), "i:42");
    value_from_input("1.5", &v);
    EXPECT_EQ(show(&v), "r:1.5");
    value_from_input("12 apples", &v);
    EXPECT_EQ(show(&v), "s:12 apples");
    value_from_input("&HFF", &v);
    EXPECT_EQ(show(&v), "i:255");
}

TEST_F(VariantTest, AssignCopiesDeeplyAndClearsConst) {
    Value inner = make_ints({1, 2});
    Value outer = make_ints({0, 0});
    value_assign(&outer->a[1], &inner);
    Value copy;
    // Marks the destination as constant; the assignment goes through all the same and clears the
    // mark.
    copy->konst = 1;
    value_assign(&copy, &outer);
    EXPECT_EQ(copy->konst, 0);
    EXPECT_EQ(copy->size, 2);
    EXPECT_EQ(value_capacity(&copy), 2);
    ASSERT_EQ(copy->a[1].type, VT_ARRAY);
    // The nested array has its own storage, so the write through the copy below leaves the source
    // at 1.
    EXPECT_NE(copy->a[1].a, outer->a[1].a);
    copy->a[1].a[0].i = 99;
    EXPECT_EQ(outer->a[1].a[0].i, 1);
}

TEST_F(VariantTest, AssignFromOwnElement) {
    Value outer = make_ints({0, 0});
    value_assign(&outer->a[1], &make_ints({7, 8}));
    // The source lies inside the storage that the assignment replaces, so it must be copied or
    // detached before the old array is released.
    value_assign(&outer, &outer->a[1]);
    ASSERT_EQ(outer->type, VT_ARRAY);
    EXPECT_EQ(outer->size, 2);
    EXPECT_EQ(outer->a[1].i, 8);
}

TEST_F(VariantTest, CopyKeepsBoundsExceptOfEmptyArrays) {
    int32_t saved = array_base;
    Value a = make_ints({1, 2, 3});
    value_lower(&a)[0] = 5;
    value_upper(&a)[0] = 7;
    Value copy;
    value_assign(&copy, &a);
    EXPECT_EQ(value_lower(&copy)[0], 5);
    EXPECT_EQ(value_upper(&copy)[0], 7);
    // An empty array does not pass on its bounds 4 to 9: both bounds of the copy become
    // array_base, here 1.
    array_base = 1;
    Value empty = make_ints({});
    value_lower(&empty)[0] = 4;
    value_upper(&empty)[0] = 9;
    value_assign(&copy, &empty);
    EXPECT_EQ(copy->size, 0);
    EXPECT_EQ(copy->dims, 1);
    EXPECT_EQ(value_lower(&copy)[0], 1);
    EXPECT_EQ(value_upper(&copy)[0], 1);
    array_base = saved;
}

TEST_F(VariantTest, CopyOfLiteralKeepsItsSizeAndOfABufferItsText) {
    Value literal = make_text("abc");
    literal->size = 3;
    Value copy;
    value_assign(&copy, &literal);
    // The size is copied as it stands, 3 without a terminator, where value_put_text would have
    // given 4.
    EXPECT_EQ(copy->size, 3);
    Value buffer;
    value_put_bytes(&buffer, "ab\0\0\0\0\0\0", 8);
    EXPECT_EQ(buffer->size, 9);
    value_assign(&copy, &buffer);
    // The buffer has size 9, its 8 bytes and a terminator, but the copy stops at the first zero
    // byte: "ab" and its terminator make 3.
    EXPECT_EQ(copy->size, 3);
    EXPECT_GE(tmp_size(copy->s), size_t(3));
}

TEST_F(VariantTest, VectorAndMatrixShapes) {
    int32_t saved = array_base;
    array_base = 1;
    Value v;
    value_make_vector(&v, 4);
    EXPECT_EQ(v->size, 4);
    EXPECT_EQ(value_lower(&v)[0], 1);
    EXPECT_EQ(value_upper(&v)[0], 4);
    // A vector gets 256 spare elements, while the matrix below gets exactly 2 * 3 = 6 and an empty
    // vector gets none.
    EXPECT_EQ(value_capacity(&v), 4 + 256);
    value_make_matrix(&v, 2, 3);
    EXPECT_EQ(v->dims, 2);
    EXPECT_EQ(v->size, 6);
    EXPECT_EQ(value_capacity(&v), 6);
    EXPECT_EQ(value_upper(&v)[0], 2);
    EXPECT_EQ(value_upper(&v)[1], 3);
    value_make_vector(&v, 0);
    EXPECT_EQ(v->size, 0);
    EXPECT_EQ(value_capacity(&v), 0);
    EXPECT_EQ(value_lower(&v)[0], 1);
    EXPECT_EQ(value_upper(&v)[0], 1);
    array_base = saved;
}

TEST_F(VariantTest, SetCount) {
    Value m;
    value_make_matrix(&m, 3, 3);
    // Element 8 lies past the new count of 4, so the shrink has to drop an element holding text.
    value_make_text(&m->a[8], "last");
    value_set_count(&m, 4);
    EXPECT_EQ(m->dims, 1);
    EXPECT_EQ(m->size, 4);
    EXPECT_EQ(value_upper(&m)[0], array_base + 3);
    value_put_int(&m->a[3], 33);
    value_set_count(&m, 300);  // beyond the exact storage: moved into storage with spare room
    EXPECT_EQ(value_capacity(&m), 300 + 256);
    EXPECT_EQ(m->a[3].i, 33);
    EXPECT_EQ(m->a[299].type, VT_INT);
    EXPECT_EQ(m->a[299].i, 0);
    Variant* storage = m->a;
    // 556 is 300 + 256, the largest count this storage holds.
    value_set_count(&m, 556);  // fits the spare room: no move
    EXPECT_EQ(m->a, storage);
    value_set_count(&m, 0);
    EXPECT_EQ(m->size, 0);
    EXPECT_EQ(value_capacity(&m), 0);
    EXPECT_EQ(run_state, 0);
}

TEST_F(VariantTest, SetCountErrors) {
    Value n = make_int(1);
    value_set_count(&n, 3);
    EXPECT_EQ(last_message(), "Eval: Variable is NOT an array (Use DIM)");
    Value a = make_ints({1});
    value_set_count(&a, -1);
    EXPECT_EQ(last_message(), "Eval: Invalid parameter");
    // The rejected count leaves the array as it was.
    EXPECT_EQ(a->size, 1);
}

TEST_F(VariantTest, ElementAccess) {
    Value a = make_ints({10, 20});
    EXPECT_EQ(value_element(&a, 1)->i, 20);
    // 0x10001 & 0xFFFF is 1, so this reaches the second element.
    EXPECT_EQ(value_element(&a, 0x10001)->i, 20);  // only the low 16 bits count
    EXPECT_EQ(value_element(&a, 2), nullptr);
    EXPECT_EQ(last_message(), "Eval: Array: Index out of range");
    EXPECT_EQ(value_element(&make_int(1), 0), nullptr);
    EXPECT_EQ(last_message(), "Eval: Variable is NOT an array (Use DIM)");
}

TEST_F(VariantTest, Increment) {
    Value v = make_int(INT32_MAX);
    value_increment(&v, &make_int(1));
    EXPECT_EQ(show(&v), "i:-2147483648");
    // Adding a real turns the integer variable into a real one.
    value_increment(&v, &make_real(0.5));
    EXPECT_EQ(v->type, VT_REAL);
    Value s = make_text("1");
    // Unlike value_plus, an increment does not read "1" as a number: it raises an error and leaves
    // the text unchanged.
    value_increment(&s, &make_int(1));
    EXPECT_EQ(last_message(), "Eval: Not a number");
    EXPECT_STREQ(s->s, "1");
}

TEST_F(VariantTest, FromPlainArraysAndRelease) {
    // Taken before the inner block, whose end runs the destructors of t and r; the final
    // comparison then shows whether the byte count returns to its start.
    int64_t before = memmgr_current_bytes();
    {
        const char* texts[] = {"a", "bc"};
        Value t;
        value_from_texts(&t, texts, 2);
        EXPECT_STREQ(t->a[1].s, "bc");
        const double reals[] = {0.5};
        Value r;
        value_from_reals(&r, reals, 1);
        EXPECT_EQ(r->a[0].r, 0.5);
        // The duplicate and the new matrix are separate Variants that the caller must give to
        // value_free.
        Variant* dup = value_duplicate(&t);
        EXPECT_STREQ(dup->a[0].s, "a");
        value_free(dup);
        Variant* m = value_new_matrix(2, 2);
        value_free(m);
    }
    EXPECT_EQ(memmgr_current_bytes(), before);
}

}  // namespace
