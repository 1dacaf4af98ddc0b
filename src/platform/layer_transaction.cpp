/*
 * Ties an open transaction in a layer context to an object's lifetime. Both constructors go
 * through open, and with no context every later call does nothing.
 */
#include "platform/layer_transaction.h"

#include "platform/layer.h"
#include "platform/layer_context.h"

namespace rivurazi {

LayerTransaction::LayerTransaction(LayerContext& context) {
    open(context.shared_from_this());
}

LayerTransaction::LayerTransaction(const Layer& anyLayerOfTheTree) {
    open(anyLayerOfTheTree.context());
}

void LayerTransaction::open(std::shared_ptr<LayerContext> context) {
    context_ = std::move(context);
    if (context_) id_ = context_->begin();
}

void LayerTransaction::setDisableActions(bool disable) {
    if (context_) context_->setDisableActions(id_, disable);
}

void LayerTransaction::commit() {
    // Clearing the context first makes a second commit, such as the destructor's, do nothing.
    if (auto context = std::exchange(context_, nullptr)) context->end(id_);
}

}  // namespace rivurazi
