#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "backends/simulated/call_journal.h"
#include "backends/simulated/simulated_accessibility_node.h"
#include "platform/accessibility.h"
#include "platform/main_loop.h"

namespace rivurazi::sim {

// The accessibility service of the simulated Mac. Processes register their application
// element; reads go to the element's node. Every call is counted by kind and per element.
class SimulatedAccessibility : public Accessibility {
  public:
    // Call kinds as counted.
    static constexpr const char* kTrustCheck = "isProcessTrusted";
    static constexpr const char* kTrustPrompt = "isProcessTrustedPrompting";
    static constexpr const char* kApplicationElement = "applicationElement";
    static constexpr const char* kCopyAttribute = "copyAttributeValue";
    // One round trip for several attributes; each attribute is still counted by name and element.
    static constexpr const char* kCopyAttributes = "copyAttributeValues";
    static constexpr const char* kCreateObserver = "createObserver";
    static constexpr const char* kAddNotification = "addNotification";

    explicit SimulatedAccessibility(MainLoop& mainLoop) : mainLoop_(mainLoop) {}

    bool isProcessTrusted() override;
    bool isProcessTrustedPrompting() override;
    AccessibilityElement applicationElement(ProcessId pid) override;
    AttributeRead copyAttributeValue(const AccessibilityElement& element,
                                     std::string_view attribute) override;
    std::vector<AttributeRead> copyAttributeValues(const AccessibilityElement& element,
                                                   std::span<const std::string_view> attributes) override;
    ObserverCreation createObserver(ProcessId pid, ObserverCallback callback) override;

    // The simulated processes' side.
    void registerApplication(ProcessId pid, SimulatedNodePtr applicationNode);
    void unregisterApplication(ProcessId pid);
    // An element posts a notification; attached observers of its process get it on the main loop.
    void postNotification(const SimulatedNodePtr& node, const std::string& name);

    // Test handles.
    void setTrusted(bool trusted) { trusted_ = trusted; }
    bool trusted() const { return trusted_; }
    // Whether the user grants access when the prompt is shown.
    void setGrantsOnPrompt(bool grants) { grantsOnPrompt_ = grants; }
    int promptCount() const { return promptCount_; }
    // The prompt (not the plain check) is journalled.
    void setJournal(CallJournal* journal) { journal_ = journal; }
    void setObserverCreationFails(bool fails) { observerCreationFails_ = fails; }
    std::size_t liveObserverCount() const;
    // Notifications registered by live, attached observers on `element`.
    std::vector<std::string> observedNotifications(const AccessibilityElement& element) const;

    // While on, every call is also written down, in order: "attribute @label" for an attribute
    // read, "first+second+… @label" for a batched one, "kind" for other calls.
    void setTracing(bool on) { tracing_ = on; }
    const std::vector<std::string>& trace() const { return trace_; }
    void clearTrace() { trace_.clear(); }

    // Round trips of one kind, and of all kinds.
    int calls(const std::string& kind) const;
    int totalCalls() const;
    // Attributes read by that name, or of that element, single or batched.
    int attributeReads(const std::string& attribute) const;
    // Attributes read of any name, single or batched.
    int totalAttributeReads() const;
    int readsOf(const AccessibilityElement& element) const;
    void resetCounts();

  private:
    class Observer;
    struct Counts {
        std::map<std::string, int> byKind;
        std::map<std::string, int, std::less<>> byAttribute;
        std::map<const void*, int> byElement;
    };
    void count(const char* kind) {
        ++counts_.byKind[kind];
        if (tracing_ && kind != std::string_view(kCopyAttribute) && kind != std::string_view(kCopyAttributes))
            trace_.push_back(kind);
    }
    void countAttribute(std::string_view attribute);
    AttributeRead read(const SimulatedAccessibilityNode& node, std::string_view attribute) const;

    MainLoop& mainLoop_;
    bool trusted_ = true;
    bool grantsOnPrompt_ = false;
    int promptCount_ = 0;
    CallJournal* journal_ = nullptr;
    bool observerCreationFails_ = false;
    std::map<ProcessId, SimulatedNodePtr> applications_;
    std::map<ProcessId, SimulatedNodePtr> orphans_;  // elements made for pids nobody runs
    std::vector<std::weak_ptr<Observer>> observers_;
    Counts counts_;
    bool tracing_ = false;
    std::vector<std::string> trace_;
};

}  // namespace rivurazi::sim
