#pragma once

#include <cstdint>
#include <memory>

namespace rivurazi {

class Layer;
class LayerContext;

// Groups layer writes so that they are shown together. Commits when destroyed unless committed
// before. A transaction on a layer that belongs to no tree does nothing.
class LayerTransaction {
  public:
    explicit LayerTransaction(LayerContext& context);
    explicit LayerTransaction(const Layer& anyLayerOfTheTree);
    ~LayerTransaction() { commit(); }
    LayerTransaction(const LayerTransaction&) = delete;
    LayerTransaction& operator=(const LayerTransaction&) = delete;

    // Changes made inside are not animated.
    void setDisableActions(bool disable);
    void commit();

  private:
    void open(std::shared_ptr<LayerContext> context);

    std::shared_ptr<LayerContext> context_;
    std::uint64_t id_ = 0;
};

}  // namespace rivurazi
