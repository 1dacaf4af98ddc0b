/*
 * Tests the double itself: each case makes objects through the C functions, balances or
 * deliberately unbalances their references, and reads the verdict from the session's report. Leaks
 * and faults are matched by fragments of their text, so rewording those lines in the double can
 * break these tests.
 */
#include "cf_double.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "macos_c_interfaces.h"

namespace rivurazi::cfdouble {
namespace {

bool mentions(const std::vector<std::string>& lines, const std::string& text) {
    for (auto& line : lines)
        if (line.find(text) != std::string::npos) return true;
    return false;
}

// The caller owns the result and must release it.
CFStringRef string(const char* text) {
    return CFStringCreateWithBytes(kCFAllocatorDefault, reinterpret_cast<const UInt8*>(text),
                                   static_cast<CFIndex>(std::strlen(text)), kCFStringEncodingUTF8, false);
}

// The books the adapter tests rely on: what they must catch, they catch.
class CfDoubleTest : public ::testing::Test {
  protected:
    // Declared before the session, so it is built first and destroyed last, as the session
    // requires.
    sim::SimulatedMac mac;
    Session session{mac};
};

TEST_F(CfDoubleTest, BalancedReferencesLeaveCleanBooks) {
    CFStringRef s = string("AXRole");
    CFRetain(s);
    CFRelease(s);
    const void* items[] = {s};
    CFArrayRef array = CFArrayCreate(kCFAllocatorDefault, items, 1, &kCFTypeArrayCallBacks);
    // The count went 1, 2, 1, then 2 when the array retained the string; this leaves the array's
    // reference, which goes with the array.
    CFRelease(s);
    EXPECT_EQ(CFArrayGetValueAtIndex(array, 0), s) << "the array keeps its own reference";
    CFRelease(array);
    EXPECT_TRUE(session.report().clean()) << session.report().describe();
}

TEST_F(CfDoubleTest, AReferenceNeverReleasedIsALeak) {
    // The returned reference is dropped on purpose.
    AXUIElementCreateApplication(*mac.dock().pid());
    auto report = session.report();
    ASSERT_EQ(report.leaks.size(), 1u);
    EXPECT_TRUE(mentions(report.leaks, "AXUIElement"));
}

TEST_F(CfDoubleTest, ReleasingTwiceIsAnOverRelease) {
    CFStringRef s = string("AXRole");
    CFRelease(s);
    CFRelease(s);
    EXPECT_TRUE(mentions(session.report().faults, "over-release of CFString \"AXRole\""));
}

// A Get result belongs to its owner: releasing it kills it while the owner still holds it.
TEST_F(CfDoubleTest, ReleasingWhatWasOnlyLentIsCaught) {
    CFStringRef s = string("x");
    const void* items[] = {s};
    CFArrayRef array = CFArrayCreate(kCFAllocatorDefault, items, 1, &kCFTypeArrayCallBacks);
    CFRelease(s);
    // The array holds the last reference, so this takes the count from 1 to 0 and the array's own
    // release below is the one too many.
    CFRelease(CFArrayGetValueAtIndex(array, 0));
    CFRelease(array);
    EXPECT_TRUE(mentions(session.report().faults, "over-release"));
}

TEST_F(CfDoubleTest, UsingAReleasedObjectIsCaught) {
    CFStringRef s = string("AXRole");
    CFRelease(s);
    // The double still keeps the released object, so the call is recorded as a fault instead of
    // reading freed memory.
    CFStringGetLength(s);
    EXPECT_TRUE(mentions(session.report().faults, "CFStringGetLength used a released CFString"));
}

// The run loop holds a source it was given; an observer released while its source is still
// on the loop leaves that source behind.
TEST_F(CfDoubleTest, AnObserverReleasedOnTheRunLoopLeavesItsSource) {
    AXObserverRef observer = nullptr;
    ASSERT_EQ(AXObserverCreate(
                  *mac.dock().pid(), [](AXObserverRef, AXUIElementRef, CFStringRef, void*) {}, &observer),
              kAXErrorSuccess);
    CFRunLoopAddSource(CFRunLoopGetMain(), AXObserverGetRunLoopSource(observer), kCFRunLoopCommonModes);
    CFRelease(observer);
    auto report = session.report();
    // Exactly one: the observer itself is gone, and only the source the loop retained is left.
    ASSERT_EQ(report.leaks.size(), 1u);
    EXPECT_TRUE(mentions(report.leaks, "CFRunLoopSource"));
}

TEST_F(CfDoubleTest, AnArrayWithoutTypeCallbacksIsAFault) {
    // Zero items with null values is fine in itself; the missing callbacks are what the test is
    // after.
    CFArrayRef array = CFArrayCreate(kCFAllocatorDefault, nullptr, 0, nullptr);
    CFRelease(array);
    EXPECT_TRUE(mentions(session.report().faults, "kCFTypeArrayCallBacks"));
}

}  // namespace
}  // namespace rivurazi::cfdouble
