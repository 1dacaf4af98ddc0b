#include "platform/signal.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace rivurazi {
namespace {

// A slot whose subscription an earlier slot drops is gone at once: its owner may already be
// deleted, so calling it later in the same emission would touch freed memory.
TEST(SignalTest, SlotDisconnectedDuringEmissionIsNotCalledInIt) {
    Signal<int> signal;
    std::vector<std::string> calls;
    Subscription second;
    auto first = signal.connect([&](int v) {
        calls.push_back("first " + std::to_string(v));
        second.reset();
    });
    second = signal.connect([&](int v) { calls.push_back("second " + std::to_string(v)); });
    auto third = signal.connect([&](int v) { calls.push_back("third " + std::to_string(v)); });

    signal.emit(1);
    signal.emit(2);

    EXPECT_EQ(calls, (std::vector<std::string>{"first 1", "third 1", "first 2", "third 2"}));
    EXPECT_EQ(signal.slotCount(), 2u);
}

// The case of a view deleted by a sibling: the subscription dies with the object that owns it,
// and the slot uses that object.
TEST(SignalTest, SlotWhoseOwnerIsDeletedDuringEmissionIsNotCalled) {
    struct View {
        std::vector<int>* seen;
        Subscription subscription;
        int id;
    };
    Signal<> signal;
    std::vector<int> seen;
    std::optional<View> view;
    auto closer = signal.connect([&] { view.reset(); });
    view.emplace(View{&seen, {}, 7});
    view->subscription = signal.connect([&] { seen.push_back(view.value().id); });

    signal.emit();

    EXPECT_TRUE(seen.empty());
    EXPECT_EQ(signal.slotCount(), 1u);
}

// A slot that drops its own subscription finishes its call, and no later emission reaches it.
TEST(SignalTest, SlotMayDisconnectItself) {
    Signal<> signal;
    int calls = 0;
    Subscription self;
    self = signal.connect([&] {
        ++calls;
        self.reset();
        ++calls;
    });
    signal.emit();
    signal.emit();
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(signal.slotCount(), 0u);
}

// A slot connected while an emission runs waits for the next one, even when it is connected
// again and again (a slot that connects another would otherwise never end).
TEST(SignalTest, SlotConnectedDuringEmissionRunsFromTheNextEmission) {
    Signal<> signal;
    std::vector<std::string> calls;
    std::vector<Subscription> added;
    auto adder = signal.connect([&] {
        calls.push_back("adder");
        added.push_back(signal.connect([&] { calls.push_back("added"); }));
    });

    signal.emit();
    EXPECT_EQ(calls, (std::vector<std::string>{"adder"}));

    calls.clear();
    signal.emit();
    EXPECT_EQ(calls, (std::vector<std::string>{"adder", "added"}));
}

// An emission started from a slot is an emission of its own: it reaches the slots connected so
// far, and a slot it disconnects is not called by the outer emission either.
TEST(SignalTest, NestedEmissionSeesDisconnectsOfTheOuter) {
    Signal<int> signal;
    std::vector<std::string> calls;
    Subscription last;
    auto first = signal.connect([&](int depth) {
        calls.push_back("first " + std::to_string(depth));
        if (depth == 0) signal.emit(1);
    });
    auto second = signal.connect([&](int depth) {
        calls.push_back("second " + std::to_string(depth));
        if (depth == 1) last.reset();
    });
    last = signal.connect([&](int depth) { calls.push_back("last " + std::to_string(depth)); });

    signal.emit(0);

    EXPECT_EQ(calls, (std::vector<std::string>{"first 0", "first 1", "second 1", "second 0"}));
    EXPECT_EQ(signal.slotCount(), 2u);
}

// A slot that destroys the signal itself (its owner closing) ends the delivery there.
TEST(SignalTest, SignalDestroyedDuringEmissionCallsNoFurtherSlot) {
    auto signal = std::make_unique<Signal<>>();
    std::vector<std::string> calls;
    auto first = signal->connect([&] {
        calls.push_back("first");
        signal.reset();
    });
    auto second = signal->connect([&] { calls.push_back("second"); });

    signal->emit();

    EXPECT_EQ(calls, (std::vector<std::string>{"first"}));
}

// Subscriptions may outlive their signal; dropping them then does nothing.
TEST(SignalTest, SubscriptionOutlivingItsSignalIsHarmless) {
    Subscription subscription;
    {
        Signal<> signal;
        subscription = signal.connect([] {});
        EXPECT_TRUE(subscription.active());
    }
    subscription.reset();
    EXPECT_FALSE(subscription.active());
}

}  // namespace
}  // namespace rivurazi
