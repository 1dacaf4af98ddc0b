/*
 * Counts layer writes and holds back the change signal while transactions are open. Layers report
 * each write here; outside a transaction it is signalled at once, otherwise the last transaction
 * to end signals all of them together.
 */
#include "platform/layer_context.h"

#include <algorithm>

#include "platform/layer.h"

namespace rivurazi {

void LayerContext::attach(Layer& layer) {
    layer.setContextRecursively(weak_from_this());
}

bool LayerContext::actionsDisabled() const {
    // The innermost transaction that says anything decides.
    for (auto it = open_.rbegin(); it != open_.rend(); ++it) {
        // An unset value defers to the next transaction out: an inner one that says nothing inside
        // one that disables actions leaves them disabled.
        if (it->disableActions) return *it->disableActions;
    }
    return false;
}

void LayerContext::recordWrite() {
    ++writes_;
    if (!actionsDisabled()) ++animatedWrites_;
    if (inTransaction()) {
        pendingChange_ = true;
    } else {
        changed_.emit();
    }
}

std::uint64_t LayerContext::begin() {
    // Ids start at 1 and are not reused.
    open_.push_back({++nextTransaction_, std::nullopt});
    return nextTransaction_;
}

void LayerContext::setDisableActions(std::uint64_t transaction, bool disable) {
    auto it = std::find_if(open_.begin(), open_.end(), [&](const Open& o) { return o.id == transaction; });
    if (it != open_.end()) it->disableActions = disable;
}

void LayerContext::end(std::uint64_t transaction) {
    // Removal is by id, so transactions may end in any order.
    std::erase_if(open_, [&](const Open& o) { return o.id == transaction; });
    ++commits_;
    // The pending flag is only read and cleared once nothing is open, so an inner end leaves it
    // for the last one.
    if (!open_.empty() || !std::exchange(pendingChange_, false)) return;
    changed_.emit();
}

}  // namespace rivurazi
