/*
 * Value types for points, sizes and rectangles, with exact comparison and printing. A rectangle
 * stores origin and size and derives its edges and centre from them; sizes are kept as given, even
 * negative ones.
 */
#pragma once

#include <algorithm>
#include <ostream>

namespace rivurazi {

struct Point {
    double x = 0;
    double y = 0;
    friend bool operator==(const Point&, const Point&) = default;
};

struct Size {
    double width = 0;
    double height = 0;
    // Equality is exact, without a tolerance; layer setters use it to tell whether a value
    // changed.
    friend bool operator==(const Size&, const Size&) = default;
};

// A rectangle in points. Whether y grows up or down depends on the space it is in.
struct Rect {
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;

    Rect() = default;
    Rect(double x_, double y_, double w, double h) : x(x_), y(y_), width(w), height(h) {}
    Rect(Point origin, Size size) : x(origin.x), y(origin.y), width(size.width), height(size.height) {}

    double minX() const { return x; }
    double minY() const { return y; }
    double maxX() const { return x + width; }
    double maxY() const { return y + height; }
    double midX() const { return x + width / 2; }
    double midY() const { return y + height / 2; }
    Point origin() const { return {x, y}; }
    Size size() const { return {width, height}; }
    // Negative sizes count as empty too, which covers an inset larger than the rectangle.
    bool isEmpty() const { return width <= 0 || height <= 0; }

    // Both sides move, so the size shrinks by twice the inset: width 10 inset by 6 gives -2.
    // Negative insets grow the rectangle.
    Rect insetBy(double dx, double dy) const { return {x + dx, y + dy, width - 2 * dx, height - 2 * dy}; }
    bool intersects(const Rect& o) const {
        // Strict comparisons mean that touching edges do not intersect: x 0 to 10 and x 10 to 20
        // share nothing.
        return !isEmpty() && !o.isEmpty() && minX() < o.maxX() && o.minX() < maxX() && minY() < o.maxY() &&
               o.minY() < maxY();
    }
    // The minimum edges are inside and the maximum ones outside, so a point on the border of two
    // adjoining rectangles belongs to one of them.
    bool contains(Point p) const { return p.x >= minX() && p.x < maxX() && p.y >= minY() && p.y < maxY(); }

    friend bool operator==(const Rect&, const Rect&) = default;
};

inline std::ostream& operator<<(std::ostream& os, const Rect& r) {
    return os << "(" << r.x << ", " << r.y << ", " << r.width << ", " << r.height << ")";
}
inline std::ostream& operator<<(std::ostream& os, const Point& p) {
    return os << "(" << p.x << ", " << p.y << ")";
}

}  // namespace rivurazi
