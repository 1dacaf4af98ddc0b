/*
 * Drives the accessibility adapter through the C functions and the double into the simulated Mac,
 * and compares what comes back with what the simulation was given. The tests set up the simulated
 * side directly, with node overrides, withdrawn trust, a stopped Dock or a planted error, and then
 * read or observe through the adapter. Single and batched reads are checked together because a
 * batch can fail either as a whole or slot by slot. The base fixture checks the double's books at
 * the end, so the adapter must let go of its references before that.
 */
#include <gtest/gtest.h>

#include <string_view>
#include <vector>

#include "mac_adapters_fixture.h"
#include "macos_c_interfaces.h"
#include "platform/accessibility_names.h"

namespace rivurazi::macos::test {
namespace {

class MacAccessibilityTest : public MacAdaptersTest {
  protected:
    // Separate from the adapter inside the platform, so ending the program does not end this one.
    MacAccessibility ax;
    // Reads afresh on each call: the first child of the Dock's application element. It
    // dereferences the value unchecked, so the Dock must be running and the process trusted.
    AccessibilityElement list() {
        return ax.copyAttributeValue(dock(), ax::kChildren).value->elements()->at(0);
    }
    AccessibilityElement dock() { return ax.applicationElement(*mac.dock().pid()); }
    void TearDown() override {
        // Members are destroyed only after TearDown, too late for the base's check of the books;
        // assigning a fresh adapter drops what the old one held now.
        ax = MacAccessibility();
        MacAdaptersTest::TearDown();
    }
};

// Every error the simulated service can answer comes back through the AX error codes as the
// same error, for single and batched reads.
TEST_F(MacAccessibilityTest, ErrorCodesComeBackAsTheSameErrors) {
    const AccessibilityError errors[] = {AccessibilityError::failure,
                                         AccessibilityError::invalidElement,
                                         AccessibilityError::attributeUnsupported,
                                         AccessibilityError::noValue,
                                         AccessibilityError::cannotComplete,
                                         AccessibilityError::notTrusted};
    auto node =
        std::static_pointer_cast<const sim::SimulatedAccessibilityNode>(mac.dock().listElement().ref());
    // The node is the live one in the simulation, so an override written here is what the next
    // read answers.
    auto& editable = const_cast<sim::SimulatedAccessibilityNode&>(*node);
    for (auto error : errors) {
        SCOPED_TRACE(static_cast<int>(error));
        editable.overrides.insert_or_assign(ax::kRole, AttributeRead::failed(error));
        EXPECT_EQ(ax.copyAttributeValue(list(), ax::kRole).error, error);
        // The position has no override: its slot must succeed while the role beside it fails,
        // which shows that one error does not spread through the batch.
        const std::string_view names[] = {ax::kRole, ax::kPosition};
        auto reads = ax.copyAttributeValues(list(), names);
        ASSERT_EQ(reads.size(), 2u);
        EXPECT_EQ(reads[0].error, error);
        EXPECT_TRUE(reads[1].succeeded());
    }
}

TEST_F(MacAccessibilityTest, AProcessThatDoesNotAnswerOrNoPermissionFailsTheWholeBatch) {
    const std::string_view names[] = {ax::kRole, ax::kPosition, ax::kSize};
    // Taken while reads still work; calling list() after trust is withdrawn would find no value to
    // dereference.
    const auto element = list();
    mac.accessibility().setTrusted(false);
    for (auto& read : ax.copyAttributeValues(element, names))
        EXPECT_EQ(read.error, AccessibilityError::notTrusted);
    EXPECT_EQ(ax.copyAttributeValue(element, ax::kRole).error, AccessibilityError::notTrusted);
    // Restored first, so that the missing permission cannot hide the error of the stopped process.
    mac.accessibility().setTrusted(true);
    mac.dock().stop();
    for (auto& read : ax.copyAttributeValues(element, names))
        EXPECT_EQ(read.error, AccessibilityError::invalidElement);
}

// Whole-call results the simulated service never gives: each maps as the program reads it.
TEST_F(MacAccessibilityTest, BatchFailuresOfTheWholeCallMap) {
    // Several codes fold into one: the program has no counterpart for "not implemented" or
    // "illegal argument", so both must read as a plain failure.
    const struct {
        AXError code;
        AccessibilityError expected;
    } cases[] = {{kAXErrorCannotComplete, AccessibilityError::cannotComplete},
                 {kAXErrorAPIDisabled, AccessibilityError::notTrusted},
                 {kAXErrorNotImplemented, AccessibilityError::failure},
                 {kAXErrorIllegalArgument, AccessibilityError::failure},
                 {kAXErrorParameterizedAttributeUnsupported, AccessibilityError::attributeUnsupported}};
    const std::string_view names[] = {ax::kRole, ax::kSubrole};
    for (auto& c : cases) {
        SCOPED_TRACE(c.code);
        // Affects one batched call. The list() in the next line runs after this, so it must not
        // make a batched read itself, or it would use the error up.
        session.failNextBatchedRead(c.code);
        for (auto& read : ax.copyAttributeValues(list(), names)) EXPECT_EQ(read.error, c.expected);
    }
}

// Each kind of value keeps its kind and contents through the CF types.
TEST_F(MacAccessibilityTest, ValuesKeepTheirKind) {
    auto node =
        std::static_pointer_cast<const sim::SimulatedAccessibilityNode>(mac.dock().listElement().ref());
    auto& editable = const_cast<sim::SimulatedAccessibilityNode&>(*node);
    // Chosen for what conversion can lose: the last character of the second string takes two
    // UTF-16 units and four UTF-8 bytes, the booleans must not turn into numbers, and the point
    // has a fraction and a negative coordinate.
    const AccessibilityValue values[] = {
        AccessibilityValue("AXList"),
        AccessibilityValue("Dock – Ünïcode ✓ 𝄞"),
        AccessibilityValue(true),
        AccessibilityValue(false),
        AccessibilityValue(42.5),
        AccessibilityValue(*Url::fromText("file:///Applications/Mail.app/")),
        AccessibilityValue(PackedValue::ofPoint({12.25, -3})),
        AccessibilityValue(PackedValue::ofSize({800, 70})),
    };
    for (auto& value : values) {
        // The attribute name is made up, so the override is the only source of the answer.
        // Assigning replaces the value of the previous round.
        editable.overrides.insert_or_assign("AXTest", AttributeRead::of(value));
        auto read = ax.copyAttributeValue(list(), "AXTest");
        ASSERT_TRUE(read.succeeded());
        EXPECT_EQ(read.value, value);
        const std::string_view names[] = {"AXTest"};
        EXPECT_EQ(ax.copyAttributeValues(list(), names).at(0).value, value);
    }
    // A kind the program never reads is only "another kind".
    editable.overrides.insert_or_assign("AXTest", AttributeRead::of(OtherAccessibilityValue{"CFDate"}));
    // The read still yields a value, so a caller can tell an unfamiliar kind from a failed read.
    auto other = ax.copyAttributeValue(list(), "AXTest");
    ASSERT_TRUE(other.value);
    EXPECT_TRUE(std::holds_alternative<OtherAccessibilityValue>(other.value->storage()));
}

// A list of elements comes back as elements that answer as the originals do.
TEST_F(MacAccessibilityTest, ChildrenAreElementsThatAnswer) {
    auto children = ax.copyAttributeValue(list(), ax::kChildren);
    ASSERT_TRUE(children.succeeded());
    ASSERT_EQ(children.value->elements()->size(), mac.dock().tileCount());
    for (std::size_t i = 0; i < mac.dock().tileCount(); ++i) {
        // Comparing index by index also checks that the order of the tiles survives the
        // conversion.
        auto ours = ax.copyAttributeValue(children.value->elements()->at(i), ax::kSubrole);
        auto theirs = mac.accessibility().copyAttributeValue(mac.dock().tileElement(i), ax::kSubrole);
        EXPECT_EQ(ours.value, theirs.value);
    }
}

// The prompting check passes kAXTrustedCheckOptionPrompt true; the plain one never prompts.
// Two reads hand out different references; the reader keeps what it read only if it can tell
// they are the same elements.
TEST_F(MacAccessibilityTest, ElementsOfTwoReadsAreTheSameElements) {
    const auto first = list();
    const auto second = list();
    // Makes sure the references really differ; otherwise the next check would pass on plain
    // equality.
    ASSERT_NE(first, second);
    EXPECT_TRUE(ax.sameElement(first, second));
    EXPECT_FALSE(ax.sameElement(first, dock()));
    EXPECT_FALSE(ax.sameElement(first, AccessibilityElement()));
    // Two null elements count as the same, while a null and a live one do not.
    EXPECT_TRUE(ax.sameElement(AccessibilityElement(), AccessibilityElement()));
}

TEST_F(MacAccessibilityTest, OnlyThePromptingTrustCheckPrompts) {
    mac.accessibility().setTrusted(false);
    // The simulated user grants at once, so the prompting check itself already returns true and
    // the plain check after it sees the new permission.
    mac.accessibility().setGrantsOnPrompt(true);
    EXPECT_FALSE(ax.isProcessTrusted());
    EXPECT_EQ(mac.accessibility().promptCount(), 0);
    EXPECT_TRUE(ax.isProcessTrustedPrompting());
    EXPECT_EQ(mac.accessibility().promptCount(), 1);
    EXPECT_TRUE(ax.isProcessTrusted());
}

TEST_F(MacAccessibilityTest, ObserverCreationFailureGivesNoObserver) {
    mac.accessibility().setObserverCreationFails(true);
    auto created = ax.createObserver(*mac.dock().pid(), [](auto&, auto&, auto&) {});
    // The cause must come back with the null observer, so that the caller can tell why there is
    // none.
    EXPECT_EQ(created.error, AccessibilityError::cannotComplete);
    EXPECT_EQ(created.observer, nullptr);
}

// A callback hands back the context of its registration and only while attached.
TEST_F(MacAccessibilityTest, ObserverHandsBackItsContextWhileAttached) {
    // Captured by reference in the callback; declared before the observer, so it outlives it.
    std::vector<std::string> heard;
    auto context = std::make_shared<int>(7);
    auto created = ax.createObserver(
        *mac.dock().pid(),
        [&](const AccessibilityElement& element, const std::string& name, const std::weak_ptr<void>& c) {
            EXPECT_FALSE(element.isNull());
            // The context arrives as a weak pointer, so the registration does not keep it alive;
            // it locks here because the test still holds it.
            EXPECT_EQ(c.lock(), context);
            heard.push_back(name);
        });
    ASSERT_TRUE(created.observer);
    EXPECT_EQ(created.observer->addNotification(list(), ax::kLayoutChanged, context),
              AccessibilityError::success);
    mac.dock().setOrientation("left");
    // Delivery happens as simulated time passes, so without this step an empty list would prove
    // nothing.
    mac.advance(seconds(0.1));
    EXPECT_TRUE(heard.empty()) << "not attached yet";
    created.observer->attachToMainLoop();
    mac.dock().setOrientation("bottom");
    mac.advance(seconds(0.1));
    // One entry, not two: the change made before attaching was dropped, not saved up for later.
    EXPECT_EQ(heard, std::vector<std::string>{ax::kLayoutChanged});
    created.observer->detachFromMainLoop();
    mac.dock().setOrientation("right");
    mac.advance(seconds(0.1));
    // Still one: the move to the right came after detaching.
    EXPECT_EQ(heard.size(), 1u);
}

TEST_F(MacAccessibilityTest, AnElementOfAnotherProcessCannotBeObserved) {
    auto created = ax.createObserver(*mac.dock().pid(), [](auto&, auto&, auto&) {});
    ASSERT_TRUE(created.observer);
    // Making an element for a process other than the Dock succeeds; the refusal comes when it is
    // registered with the Dock's observer.
    auto elsewhere = ax.applicationElement(4242);
    EXPECT_EQ(created.observer->addNotification(elsewhere, ax::kMoved, {}),
              AccessibilityError::invalidElement);
    // A null element is refused with a different error from a foreign one.
    EXPECT_EQ(created.observer->addNotification(AccessibilityElement(), ax::kMoved, {}),
              AccessibilityError::failure);
}

}  // namespace
}  // namespace rivurazi::macos::test
