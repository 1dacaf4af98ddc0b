#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "platform/signal.h"

namespace rivurazi {

class Layer;

// What every layer tree of one window server shares: the record of writes and the open
// transactions. A write made while no transaction disables actions would be animated by the
// platform, so it is counted apart.
class LayerContext : public std::enable_shared_from_this<LayerContext> {
  public:
    static std::shared_ptr<LayerContext> make() { return std::shared_ptr<LayerContext>(new LayerContext()); }
    LayerContext(const LayerContext&) = delete;
    LayerContext& operator=(const LayerContext&) = delete;

    // `layer` and its sublayers join this context.
    void attach(Layer& layer);

    [[nodiscard]] std::uint64_t writeCount() const { return writes_; }
    [[nodiscard]] std::uint64_t animatedWriteCount() const { return animatedWrites_; }
    [[nodiscard]] std::uint64_t committedTransactionCount() const { return commits_; }
    [[nodiscard]] bool inTransaction() const { return !open_.empty(); }
    [[nodiscard]] bool actionsDisabled() const;

    // Fires once a change is complete: after the outermost transaction that wrote commits, or
    // after a write made outside any transaction. Backends redraw on it.
    Signal<>& changed() { return changed_; }

  private:
    friend class Layer;
    friend class LayerTransaction;
    LayerContext() = default;

    void recordWrite();
    std::uint64_t begin();
    void setDisableActions(std::uint64_t transaction, bool disable);
    void end(std::uint64_t transaction);

    struct Open {
        std::uint64_t id;
        std::optional<bool> disableActions;
    };
    std::vector<Open> open_;
    std::uint64_t nextTransaction_ = 0;
    std::uint64_t writes_ = 0;
    std::uint64_t animatedWrites_ = 0;
    std::uint64_t commits_ = 0;
    bool pendingChange_ = false;
    Signal<> changed_;
};

}  // namespace rivurazi
