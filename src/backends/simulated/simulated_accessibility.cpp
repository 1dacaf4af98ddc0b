/*
 * Answers accessibility calls from nodes held in memory and counts them as it goes. An element
 * wraps a node; a read passes through the trust and process checks before it reaches the node's
 * attributes. Notifications take the other direction: a posted one is matched against the live
 * observers, and the callback is queued on the main loop. Observers belong to their callers, and
 * the service keeps only weak references to them.
 */
#include "backends/simulated/simulated_accessibility.h"

#include <algorithm>

namespace rivurazi::sim {

namespace {
// The cast is unchecked, so the element must wrap a SimulatedAccessibilityNode or be empty. An
// empty one gives null, which callers test for.
const SimulatedAccessibilityNode* nodeOf(const AccessibilityElement& element) {
    return static_cast<const SimulatedAccessibilityNode*>(element.ref().get());
}
}  // namespace

// Holds one caller's registrations for one process. It must be owned by a shared_ptr, because
// deliver calls shared_from_this, and the service must outlive it, because owner_ is a plain
// reference.
class SimulatedAccessibility::Observer : public AccessibilityObserver,
                                         public std::enable_shared_from_this<Observer> {
  public:
    struct Registration {
        // Weak, so a registration does not keep its element alive. Once the element is gone, lock
        // gives null, which equals no live node, and the registration stops matching.
        std::weak_ptr<const void> element;
        std::string name;
        std::weak_ptr<void> context;
    };

    Observer(SimulatedAccessibility& owner, ProcessId pid, ObserverCallback callback)
        : owner_(owner), pid_(pid), callback_(std::move(callback)) {}

    // An empty element is refused before trust is looked at, and trust before the element's
    // validity, so the first problem decides the error. An element of another process counts as
    // invalid. Duplicates are kept: registering the same name twice on one element leads to two
    // callbacks per post.
    AccessibilityError addNotification(const AccessibilityElement& element, const std::string& name,
                                       std::weak_ptr<void> context) override {
        owner_.count(kAddNotification);
        auto node = nodeOf(element);
        if (!node) return AccessibilityError::failure;
        if (!owner_.trusted_) return AccessibilityError::notTrusted;
        if (!node->answers() || node->pid != pid_) return AccessibilityError::invalidElement;
        registrations_.push_back({element.ref(), name, std::move(context)});
        return AccessibilityError::success;
    }
    void attachToMainLoop() override { attached_ = true; }
    void detachFromMainLoop() override { attached_ = false; }

    bool matches(const void* element, const std::string& name) const {
        return attached_ &&
               std::any_of(registrations_.begin(), registrations_.end(), [&](const Registration& r) {
                   return r.element.lock().get() == element && r.name == name;
               });
    }
    std::vector<std::string> namesFor(const void* element) const {
        std::vector<std::string> out;
        if (!attached_) return out;
        for (auto& r : registrations_)
            if (r.element.lock().get() == element) out.push_back(r.name);
        return out;
    }
    // Delivered on a later main-loop turn, and only if the observer is still there and attached.
    void deliver(const SimulatedNodePtr& node, const std::string& name) {
        // The queued call holds the observer weakly, so a pending notification does not prolong
        // its life, but holds the node strongly, so the element still exists when the callback
        // runs. One call is queued per matching registration, each with its own context.
        std::weak_ptr<Observer> weak = shared_from_this();
        for (auto& r : registrations_) {
            if (r.element.lock().get() != node.get() || r.name != name) continue;
            auto context = r.context;
            owner_.mainLoop_.post([weak, node, name, context] {
                auto self = weak.lock();
                if (!self || !self->attached_) return;
                self->callback_(elementOf(node), name, context);
            });
        }
    }
    ProcessId pid() const { return pid_; }

  private:
    SimulatedAccessibility& owner_;
    ProcessId pid_;
    ObserverCallback callback_;
    std::vector<Registration> registrations_;
    bool attached_ = false;
};

bool SimulatedAccessibility::isProcessTrusted() {
    count(kTrustCheck);
    return trusted_;
}

// The prompt is counted only while access is missing. With grantsOnPrompt_ set, an untrusted first
// call raises promptCount_ to 1 and already returns true; a second call returns true and leaves it
// at 1.
bool SimulatedAccessibility::isProcessTrustedPrompting() {
    count(kTrustPrompt);
    journalCall(journal_, kTrustPrompt);
    if (!trusted_) {
        ++promptCount_;
        if (grantsOnPrompt_) trusted_ = true;
    }
    return trusted_;
}

AccessibilityElement SimulatedAccessibility::applicationElement(ProcessId pid) {
    count(kApplicationElement);
    if (auto it = applications_.find(pid); it != applications_.end()) return elementOf(it->second);
    // The node is kept per pid, so asking again gives the same element. It has no life, so
    // answers() is false and a trusted read of it fails with invalidElement.
    auto& orphan = orphans_[pid];
    if (!orphan) {
        orphan = std::make_shared<SimulatedAccessibilityNode>();
        orphan->pid = pid;
        orphan->label = "application(" + std::to_string(pid) + ", no process)";
    }
    return elementOf(orphan);
}

// The order of the checks decides the answer: missing trust hides a dead process, and both come
// before an override. An override in turn wins over the stored attribute and also works for an
// attribute the node does not have.
AttributeRead SimulatedAccessibility::read(const SimulatedAccessibilityNode& node,
                                           std::string_view attribute) const {
    if (!trusted_) return AttributeRead::failed(AccessibilityError::notTrusted);
    if (!node.answers()) return AttributeRead::failed(AccessibilityError::invalidElement);
    if (auto o = node.overrides.find(attribute); o != node.overrides.end()) return o->second;
    if (auto a = node.attributes.find(attribute); a != node.attributes.end())
        return AttributeRead::of(a->second);
    return AttributeRead::failed(AccessibilityError::attributeUnsupported);
}

void SimulatedAccessibility::countAttribute(std::string_view attribute) {
    // Looks up by string_view first, so a string is built only the first time a name is counted.
    auto it = counts_.byAttribute.find(attribute);
    if (it == counts_.byAttribute.end()) it = counts_.byAttribute.emplace(std::string(attribute), 0).first;
    ++it->second;
}

// Counting comes before the null check: a read of an empty element adds to the kind and attribute
// counts but not to the per-element count.
AttributeRead SimulatedAccessibility::copyAttributeValue(const AccessibilityElement& element,
                                                         std::string_view attribute) {
    count(kCopyAttribute);
    countAttribute(attribute);
    auto node = nodeOf(element);
    if (tracing_)
        trace_.push_back(std::string(attribute) + " @" + (node ? node->label : std::string("null")));
    if (!node) return AttributeRead::failed(AccessibilityError::failure);
    ++counts_.byElement[node];
    return read(*node, attribute);
}

// Answers come back in the order asked, one per attribute, with failures in their places. Reading
// three attributes of one node adds 1 to the kind count, 1 for each name and 3 to the node's
// count.
std::vector<AttributeRead> SimulatedAccessibility::copyAttributeValues(
    const AccessibilityElement& element, std::span<const std::string_view> attributes) {
    count(kCopyAttributes);
    auto node = nodeOf(element);
    if (tracing_) {
        std::string names;
        for (auto attribute : attributes) names += (names.empty() ? "" : "+") + std::string(attribute);
        trace_.push_back(names + " @" + (node ? node->label : std::string("null")));
    }
    std::vector<AttributeRead> out;
    out.reserve(attributes.size());
    for (auto attribute : attributes) {
        countAttribute(attribute);
        if (!node) {
            out.push_back(AttributeRead::failed(AccessibilityError::failure));
            continue;
        }
        ++counts_.byElement[node];
        out.push_back(read(*node, attribute));
    }
    return out;
}

SimulatedAccessibility::ObserverCreation SimulatedAccessibility::createObserver(ProcessId pid,
                                                                                ObserverCallback callback) {
    count(kCreateObserver);
    // Only a registered process can be observed, and an empty callback is refused here because
    // deliver calls it without a test. Trust is not checked until addNotification.
    if (observerCreationFails_ || !callback || applications_.count(pid) == 0)
        return {AccessibilityError::cannotComplete, nullptr};
    auto observer = std::make_shared<Observer>(*this, pid, std::move(callback));
    // Expired observers are removed only here, so the other loops over observers_ must expect dead
    // entries.
    std::erase_if(observers_, [](const std::weak_ptr<Observer>& w) { return w.expired(); });
    observers_.push_back(observer);
    return {AccessibilityError::success, observer};
}

void SimulatedAccessibility::registerApplication(ProcessId pid, SimulatedNodePtr applicationNode) {
    // An element handed out while the pid had no process stays tied to its old node and does not
    // start answering; callers must ask for a new one.
    orphans_.erase(pid);
    applications_[pid] = std::move(applicationNode);
}

// Only stops the lookup by pid. Elements already handed out keep answering until the process's
// life is marked as ended.
void SimulatedAccessibility::unregisterApplication(ProcessId pid) {
    applications_.erase(pid);
}

// The observer must be attached both now and when the queued call runs. Attaching after the post
// does not bring the notification back, and detaching before delivery drops it.
void SimulatedAccessibility::postNotification(const SimulatedNodePtr& node, const std::string& name) {
    if (!node || !node->answers()) return;
    for (auto& weak : observers_) {
        auto observer = weak.lock();
        if (observer && observer->pid() == node->pid && observer->matches(node.get(), name))
            observer->deliver(node, name);
    }
}

// Counts observers that are still owned, whether attached or not.
std::size_t SimulatedAccessibility::liveObserverCount() const {
    return static_cast<std::size_t>(
        std::count_if(observers_.begin(), observers_.end(), [](auto& w) { return !w.expired(); }));
}

std::vector<std::string> SimulatedAccessibility::observedNotifications(
    const AccessibilityElement& element) const {
    std::vector<std::string> out;
    for (auto& weak : observers_) {
        if (auto observer = weak.lock()) {
            auto names = observer->namesFor(element.ref().get());
            out.insert(out.end(), names.begin(), names.end());
        }
    }
    return out;
}

int SimulatedAccessibility::calls(const std::string& kind) const {
    auto it = counts_.byKind.find(kind);
    return it == counts_.byKind.end() ? 0 : it->second;
}

// Sums round trips, so a batched read of three attributes counts as 1 here and as 3 in
// totalAttributeReads.
int SimulatedAccessibility::totalCalls() const {
    int n = 0;
    for (auto& [k, v] : counts_.byKind) n += v;
    return n;
}

int SimulatedAccessibility::attributeReads(const std::string& attribute) const {
    auto it = counts_.byAttribute.find(attribute);
    return it == counts_.byAttribute.end() ? 0 : it->second;
}

int SimulatedAccessibility::totalAttributeReads() const {
    int n = 0;
    for (auto& [name, count] : counts_.byAttribute) n += count;
    return n;
}

// An empty element gives 0, because reads without a node are not counted per element.
int SimulatedAccessibility::readsOf(const AccessibilityElement& element) const {
    auto it = counts_.byElement.find(element.ref().get());
    return it == counts_.byElement.end() ? 0 : it->second;
}

// Clears the counts alone; the trace and promptCount_ keep their contents.
void SimulatedAccessibility::resetCounts() {
    counts_ = Counts{};
}

}  // namespace rivurazi::sim
