#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "platform/color.h"
#include "platform/geometry.h"

namespace rivurazi {

class GradientLayer;
class LayerContext;

// The layer properties whose writes are recorded.
enum class LayerProperty {
    frame,
    backgroundColor,
    cornerRadius,
    masksToBounds,
    shadowColor,
    shadowOpacity,
    shadowRadius,
    shadowOffset,
    sublayers,
    colors,
    locations,
    startPoint,
    endPoint,
};
inline constexpr std::size_t kLayerPropertyCount = 13;

// A retained drawing layer. Frames are in the superlayer's space, origin bottom-left, y up. The
// backends only draw the tree; the program changes it. Every setter that changes a value counts
// one write on the layer and on its tree's context; setting the current value again is no write.
class Layer {
  public:
    static std::shared_ptr<Layer> make() { return std::shared_ptr<Layer>(new Layer()); }
    virtual ~Layer();
    Layer(const Layer&) = delete;
    Layer& operator=(const Layer&) = delete;

    virtual GradientLayer* asGradient() { return nullptr; }
    virtual const GradientLayer* asGradient() const { return nullptr; }

    [[nodiscard]] const Rect& frame() const { return frame_; }
    void setFrame(const Rect& frame) { write(LayerProperty::frame, frame_, frame); }
    // Absent draws nothing behind the sublayers.
    [[nodiscard]] const std::optional<Color>& backgroundColor() const { return backgroundColor_; }
    void setBackgroundColor(std::optional<Color> color) {
        write(LayerProperty::backgroundColor, backgroundColor_, color);
    }
    [[nodiscard]] double cornerRadius() const { return cornerRadius_; }
    void setCornerRadius(double radius) { write(LayerProperty::cornerRadius, cornerRadius_, radius); }
    [[nodiscard]] bool masksToBounds() const { return masksToBounds_; }
    void setMasksToBounds(bool masks) { write(LayerProperty::masksToBounds, masksToBounds_, masks); }

    [[nodiscard]] const Color& shadowColor() const { return shadowColor_; }
    void setShadowColor(const Color& color) { write(LayerProperty::shadowColor, shadowColor_, color); }
    [[nodiscard]] double shadowOpacity() const { return shadowOpacity_; }
    void setShadowOpacity(double opacity) { write(LayerProperty::shadowOpacity, shadowOpacity_, opacity); }
    [[nodiscard]] double shadowRadius() const { return shadowRadius_; }
    void setShadowRadius(double radius) { write(LayerProperty::shadowRadius, shadowRadius_, radius); }
    [[nodiscard]] const Size& shadowOffset() const { return shadowOffset_; }
    void setShadowOffset(const Size& offset) { write(LayerProperty::shadowOffset, shadowOffset_, offset); }

    // Back to front.
    [[nodiscard]] const std::vector<std::shared_ptr<Layer>>& sublayers() const { return sublayers_; }
    [[nodiscard]] Layer* superlayer() const { return superlayer_; }
    // Moves `layer` here from wherever it was; it joins this layer's tree.
    void addSublayer(const std::shared_ptr<Layer>& layer);
    void removeFromSuperlayer();

    // Null until the layer belongs to a window's tree.
    [[nodiscard]] std::shared_ptr<LayerContext> context() const { return context_.lock(); }
    [[nodiscard]] std::uint64_t writeCount() const { return totalWrites_; }
    [[nodiscard]] std::uint64_t writeCount(LayerProperty property) const {
        return writes_[static_cast<std::size_t>(property)];
    }
    // On a tree's root: the writes to any layer of the tree, so that a window can tell whether a
    // commit concerned it.
    [[nodiscard]] std::uint64_t treeWriteCount() const { return treeWrites_; }

  protected:
    Layer() = default;

    template <typename T>
    void write(LayerProperty property, T& field, const T& value) {
        if (field == value) return;
        field = value;
        recordWrite(property);
    }
    void recordWrite(LayerProperty property);

  private:
    friend class LayerContext;
    void setContextRecursively(const std::weak_ptr<LayerContext>& context);

    Rect frame_;
    std::optional<Color> backgroundColor_;
    double cornerRadius_ = 0;
    bool masksToBounds_ = false;
    // Defaults of the platform's layers, so that a backend which maps them one to one agrees.
    Color shadowColor_ = Color::black();
    double shadowOpacity_ = 0;
    double shadowRadius_ = 3;
    Size shadowOffset_{0, -3};

    std::vector<std::shared_ptr<Layer>> sublayers_;
    Layer* superlayer_ = nullptr;
    std::weak_ptr<LayerContext> context_;
    std::array<std::uint64_t, kLayerPropertyCount> writes_{};
    std::uint64_t totalWrites_ = 0;
    std::uint64_t treeWrites_ = 0;
};

// A layer filled with a linear gradient. Points are in the layer's unit square, (0, 0) at the
// bottom-left, y up.
class GradientLayer : public Layer {
  public:
    static std::shared_ptr<GradientLayer> make() {
        return std::shared_ptr<GradientLayer>(new GradientLayer());
    }

    GradientLayer* asGradient() override { return this; }
    const GradientLayer* asGradient() const override { return this; }

    [[nodiscard]] const std::vector<Color>& colors() const { return colors_; }
    void setColors(const std::vector<Color>& colors) { write(LayerProperty::colors, colors_, colors); }
    // Empty spreads the colours evenly.
    [[nodiscard]] const std::vector<double>& locations() const { return locations_; }
    void setLocations(const std::vector<double>& locations) {
        write(LayerProperty::locations, locations_, locations);
    }
    [[nodiscard]] const Point& startPoint() const { return startPoint_; }
    void setStartPoint(const Point& point) { write(LayerProperty::startPoint, startPoint_, point); }
    [[nodiscard]] const Point& endPoint() const { return endPoint_; }
    void setEndPoint(const Point& point) { write(LayerProperty::endPoint, endPoint_, point); }

  private:
    GradientLayer() = default;

    std::vector<Color> colors_;
    std::vector<double> locations_;
    Point startPoint_{0.5, 0};
    Point endPoint_{0.5, 1};
};

}  // namespace rivurazi
