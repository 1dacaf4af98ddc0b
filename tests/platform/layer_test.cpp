#include "platform/layer.h"

#include <gtest/gtest.h>

#include "platform/layer_context.h"
#include "platform/layer_transaction.h"

namespace rivurazi {
namespace {

class LayerTest : public ::testing::Test {
  protected:
    std::shared_ptr<LayerContext> context = LayerContext::make();
    std::shared_ptr<Layer> root = Layer::make();
    void SetUp() override { context->attach(*root); }
};

// A write is a change of value: the same value again costs nothing, anywhere.
TEST_F(LayerTest, OnlyChangedValuesCountAsWrites) {
    auto gradient = GradientLayer::make();
    root->addSublayer(gradient);
    const auto base = context->writeCount();
    const auto rootBase = root->writeCount();

    root->setFrame({0, 0, 10, 10});
    root->setFrame({0, 0, 10, 10});
    root->setCornerRadius(0);        // the default
    root->setShadowOffset({0, -3});  // the default
    gradient->setColors({Color::white(), Color::black()});
    gradient->setColors({Color::white(), Color::black()});
    gradient->setStartPoint({0.5, 0});  // the default

    EXPECT_EQ(root->writeCount() - rootBase, 1u);
    EXPECT_EQ(root->writeCount(LayerProperty::frame), 1u);
    EXPECT_EQ(root->writeCount(LayerProperty::cornerRadius), 0u);
    EXPECT_EQ(gradient->writeCount(LayerProperty::colors), 1u);
    EXPECT_EQ(gradient->writeCount(LayerProperty::startPoint), 0u);
    EXPECT_EQ(context->writeCount() - base, 2u);
}

// A layer made on its own joins the context, with its sublayers, when it is added to the tree.
TEST_F(LayerTest, SubtreeJoinsTheContextWhenAdded) {
    auto parent = Layer::make();
    auto child = Layer::make();
    parent->addSublayer(child);
    child->setCornerRadius(2);
    EXPECT_EQ(child->context(), nullptr);
    EXPECT_EQ(context->writeCount(), 0u);

    root->addSublayer(parent);
    const auto afterAdd = context->writeCount();
    EXPECT_EQ(afterAdd, 1u);  // the sublayer list of the root
    child->setCornerRadius(3);
    EXPECT_EQ(child->context(), context);
    EXPECT_EQ(context->writeCount(), afterAdd + 1);
}

TEST_F(LayerTest, AddingMovesALayerAndRemovingDetachesIt) {
    auto a = Layer::make();
    auto b = Layer::make();
    auto child = Layer::make();
    root->addSublayer(a);
    root->addSublayer(b);
    a->addSublayer(child);
    b->addSublayer(child);
    EXPECT_TRUE(a->sublayers().empty());
    ASSERT_EQ(b->sublayers().size(), 1u);
    EXPECT_EQ(child->superlayer(), b.get());

    child->removeFromSuperlayer();
    EXPECT_TRUE(b->sublayers().empty());
    EXPECT_EQ(child->superlayer(), nullptr);
    child->removeFromSuperlayer();  // already detached: nothing happens

    b->addSublayer(child);
    b->removeFromSuperlayer();
    b.reset();
    EXPECT_EQ(child->superlayer(), nullptr);  // its parent is gone; no dangling link
}

// Writes the platform would animate (no transaction, or one with actions on) are told apart.
TEST_F(LayerTest, WritesInsideAnActionlessTransactionAreNotAnimated) {
    root->setCornerRadius(1);
    EXPECT_EQ(context->animatedWriteCount(), 1u);
    {
        LayerTransaction outer(*context);
        outer.setDisableActions(true);
        root->setCornerRadius(2);
        {
            LayerTransaction inner(*root);  // says nothing: the outer one decides
            root->setCornerRadius(3);
        }
        {
            LayerTransaction animated(*root);
            animated.setDisableActions(false);
            root->setCornerRadius(4);
        }
        root->setCornerRadius(5);
    }
    EXPECT_EQ(context->writeCount(), 5u);
    EXPECT_EQ(context->animatedWriteCount(), 2u);
    EXPECT_FALSE(context->inTransaction());
}

// Backends redraw once per finished change, never for a transaction that wrote nothing.
TEST_F(LayerTest, ChangedFiresOncePerOutermostCommitThatWrote) {
    int changes = 0;
    auto sub = context->changed().connect([&] { ++changes; });
    {
        LayerTransaction t(*context);
        root->setCornerRadius(1);
        root->setMasksToBounds(true);
        {
            LayerTransaction nested(*context);
            root->setShadowOpacity(0.5);
        }
        EXPECT_EQ(changes, 0);
        t.commit();
        EXPECT_EQ(changes, 1);
        t.commit();  // a second commit is nothing
    }
    {
        LayerTransaction idle(*context);
        root->setCornerRadius(1);
    }
    EXPECT_EQ(changes, 1);
    root->setCornerRadius(2);  // outside a transaction: a change of its own
    EXPECT_EQ(changes, 2);
}

TEST_F(LayerTest, LayersOutliveTheirContextSafely) {
    auto child = Layer::make();
    root->addSublayer(child);
    context.reset();
    child->setFrame({1, 2, 3, 4});
    LayerTransaction t(*child);
    t.setDisableActions(true);
    EXPECT_EQ(child->context(), nullptr);
    EXPECT_EQ(child->writeCount(LayerProperty::frame), 1u);
}

}  // namespace
}  // namespace rivurazi
