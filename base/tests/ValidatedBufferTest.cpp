/*
 * Checks ValidatedBuffer, a byte block with a guard area right after its last byte. isValid checks
 * the guard, and forceValid, allocBuffer and the resize calls return whether the guard was intact
 * before they rewrite it. Indexing and text assignment throw xWzqMessageExc on bad input. If the
 * guard is broken, the destructor throws, or while the stack is unwinding writes the report to
 * standard error instead. Writing through get() past the size is how these tests break the guard
 * on purpose.
 */
#include "base/ValidatedBuffer.h"

#include "base/WzqException.h"
#include "services/Encoding.h"

#include <gtest/gtest.h>

#include <cstring>
#include <stdexcept>

namespace {

std::string bytes(const ValidatedBuffer& buffer)
{
    // Copies exactly getSize() bytes, so embedded zero bytes are compared too.
    return std::string(buffer.getConst(), buffer.getSize());
}

// Runs `action` and returns the text of the xWzqMessageExc it throws.
template <class F>
std::string thrownText(F action)
{
    try {
        action();
    } catch (const xWzqMessageExc& e) {
        return e.what();
    }
    // Returns a fixed text when nothing is thrown, so the comparison fails visibly.
    return "<nothing thrown>";
}

TEST(ValidatedBuffer, ConstructsFilledOrFromText)
{
    const ValidatedBuffer filled(5, 'a');
    EXPECT_EQ(filled.getSize(), 5u);
    EXPECT_EQ(bytes(filled), "aaaaa");
    EXPECT_TRUE(filled.isValid());

    // Building from text counts the terminating zero, so "abc" gives 4 bytes.
    const ValidatedBuffer text("abc");
    EXPECT_EQ(text.getSize(), 4u);
    EXPECT_EQ(bytes(text), std::string("abc\0", 4));
    EXPECT_STREQ(static_cast<const char*>(text), "abc");
    EXPECT_TRUE(text.isValid());
}

TEST(ValidatedBuffer, OverrunBreaksGuardAndForceValidRepairsIt)
{
    ValidatedBuffer buffer(5, 'a');
    // Six bytes into a five-byte block overwrite the guard. forceValid first reports false because
    // the guard was broken, restores it, and reports true on the next call.
    std::memcpy(buffer.get(), "123456", 6);
    EXPECT_FALSE(buffer.isValid());
    EXPECT_FALSE(buffer.forceValid());
    EXPECT_TRUE(buffer.isValid());
    EXPECT_TRUE(buffer.forceValid());
}

TEST(ValidatedBuffer, SetRefusesTooManyBytes)
{
    ValidatedBuffer buffer(5, 'x');
    // More bytes than the size are refused and the old content stays.
    EXPECT_FALSE(buffer.set("123456", 6));
    EXPECT_EQ(bytes(buffer), "xxxxx");
    EXPECT_TRUE(buffer.set("12345", 5));
    EXPECT_EQ(bytes(buffer), "12345");
    EXPECT_TRUE(buffer.isValid());
}

TEST(ValidatedBuffer, TextAssignmentPadsOrThrows)
{
    ValidatedBuffer buffer(5, 'x');
    // The rest of the block is zero-filled. The text plus its terminator must fit, so four
    // characters fit in five bytes but five do not, and the call throws without changing anything.
    buffer = "ab";
    EXPECT_EQ(bytes(buffer), std::string("ab\0\0\0", 5));
    buffer = "abcd";
    EXPECT_EQ(bytes(buffer), std::string("abcd\0", 5));

    EXPECT_EQ(thrownText([&] { buffer = "abcde"; }), w1252("Quellpuffer zu Groß"));
    EXPECT_EQ(bytes(buffer), std::string("abcd\0", 5));
    EXPECT_TRUE(buffer.isValid());
}

TEST(ValidatedBuffer, IndexIsChecked)
{
    ValidatedBuffer buffer(5, 'a');
    const ValidatedBuffer& constBuffer = buffer;
    // Both the int and the unsigned index are checked against the size. Negative values, the size
    // itself and any index into an empty buffer all throw.
    buffer[4] = 'z';
    buffer[0u] = 'y';
    EXPECT_EQ(constBuffer[4], 'z');
    EXPECT_EQ(constBuffer[0u], 'y');

    const std::string invalid = w1252("Index ungültig");
    EXPECT_EQ(thrownText([&] { buffer[5] = 'q'; }), invalid);
    EXPECT_EQ(thrownText([&] { buffer[-1] = 'q'; }), invalid);
    EXPECT_EQ(thrownText([&] { buffer[5u] = 'q'; }), invalid);
    EXPECT_EQ(thrownText([&] { (void)constBuffer[-1]; }), invalid);
    EXPECT_TRUE(buffer.isValid());

    ValidatedBuffer empty(0, 'a');
    EXPECT_TRUE(empty.isValid());
    EXPECT_EQ(thrownText([&] { (void)empty[0]; }), invalid);
}

TEST(ValidatedBuffer, ResizingReportsTheOldGuard)
{
    ValidatedBuffer buffer(5, 'a');
    // The result is true because the guard was intact. The new ten bytes are zeros, and the old
    // content is not kept.
    EXPECT_TRUE(buffer.changeSize(10));
    EXPECT_EQ(bytes(buffer), std::string(10, '\0'));

    // Index 10 is the first guard byte of the resized block. allocBuffer reports the broken old
    // guard with false, but the new three-byte block is valid.
    buffer.get()[10] = 'X';
    EXPECT_FALSE(buffer.allocBuffer(3, 'b'));
    EXPECT_EQ(bytes(buffer), "bbb");
    EXPECT_TRUE(buffer.isValid());

    // Clearing gives size 0 with a valid guard, and it can be repeated.
    EXPECT_TRUE(buffer.clearBuffer());
    EXPECT_EQ(buffer.getSize(), 0u);
    EXPECT_TRUE(buffer.isValid());
    EXPECT_TRUE(buffer.clearBuffer());
    EXPECT_TRUE(buffer.forceValid());
}

TEST(ValidatedBuffer, CopiesOwnTheirBlock)
{
    ValidatedBuffer original("abc");
    // The copy has its own block, so changing it leaves the original untouched. Assignment takes
    // over the size and bytes of the source.
    ValidatedBuffer copy(original);
    copy[0] = 'X';
    EXPECT_EQ(bytes(original), std::string("abc\0", 4));
    ValidatedBuffer assigned(1, 'q');
    assigned = copy;
    EXPECT_EQ(bytes(assigned), std::string("Xbc\0", 4));
    EXPECT_TRUE(assigned.isValid());
}

TEST(ValidatedBuffer, DestroyingABrokenGuardThrows)
{
    // The guard is broken when the buffer goes out of scope, so its destructor throws.
    EXPECT_EQ(thrownText([] {
                  ValidatedBuffer buffer(2, 'a');
                  buffer.get()[2] = 'X';
              }),
              w1252("Pufferungültig"));
}

TEST(ValidatedBuffer, BrokenGuardWhileUnwindingKeepsTheFirstException)
{
    std::string caught;
    testing::internal::CaptureStderr();
    try {
        ValidatedBuffer buffer(2, 'a');
        // Index 3 of a two-byte buffer still lies in the guard, so the check at destruction fails.
        buffer.get()[3] = 'X';
        throw std::runtime_error("first");
    } catch (const std::runtime_error& e) {
        caught = e.what();
    }
    // While the runtime_error unwinds, the destructor reports to standard error instead of
    // throwing, so "first" is the exception that gets caught.
    const std::string report = testing::internal::GetCapturedStderr();
    EXPECT_EQ(caught, "first");
    EXPECT_NE(report.find(w1252("Pufferungültig")), std::string::npos);
}

}  // namespace
