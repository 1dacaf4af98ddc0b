/*
 * Keeps the layer tree linked both ways and counts writes. Parents own their sublayers, while the
 * pointer back up is raw; a write goes to the layer's own counts, its root's count and then the
 * shared context.
 */
#include "platform/layer.h"

#include <algorithm>

#include "platform/layer_context.h"

namespace rivurazi {

Layer::~Layer() {
    // Sublayers may outlive this layer through other owners and must not point back to it.
    for (auto& sublayer : sublayers_) sublayer->superlayer_ = nullptr;
}

void Layer::addSublayer(const std::shared_ptr<Layer>& layer) {
    if (!layer || layer.get() == this) return;
    auto keep = layer;  // removing it from its old parent must not destroy it
    // Adding a present sublayer again moves it to the front and records two writes here, one for
    // the removal and one for the addition.
    keep->removeFromSuperlayer();
    sublayers_.push_back(keep);
    keep->superlayer_ = this;
    keep->setContextRecursively(context_);
    recordWrite(LayerProperty::sublayers);
}

void Layer::removeFromSuperlayer() {
    Layer* parent = std::exchange(superlayer_, nullptr);
    if (!parent) return;
    std::erase_if(parent->sublayers_, [this](const std::shared_ptr<Layer>& l) { return l.get() == this; });
    parent->recordWrite(LayerProperty::sublayers);
}

void Layer::recordWrite(LayerProperty property) {
    ++writes_[static_cast<std::size_t>(property)];
    ++totalWrites_;
    Layer* root = this;
    while (root->superlayer_) root = root->superlayer_;
    // Counted on whichever layer is the root at the time of the write.
    ++root->treeWrites_;
    if (auto context = context_.lock()) context->recordWrite();
}

void Layer::setContextRecursively(const std::weak_ptr<LayerContext>& context) {
    context_ = context;
    for (auto& sublayer : sublayers_) sublayer->setContextRecursively(context);
}

}  // namespace rivurazi
