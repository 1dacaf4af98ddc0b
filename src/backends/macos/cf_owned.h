#pragma once

#include <map>
#include <string>
#include <string_view>
#include <utility>

#include "backends/macos/c_interfaces.h"

namespace rivurazi::macos {

// Holds the one reference that a Create or Copy call hands over, and releases it once.
template <typename Ref>
class CFOwned {
  public:
    CFOwned() = default;
    explicit CFOwned(Ref ref) : ref_(ref) {}
    ~CFOwned() { reset(); }
    CFOwned(CFOwned&& other) noexcept : ref_(std::exchange(other.ref_, nullptr)) {}
    CFOwned& operator=(CFOwned&& other) noexcept {
        if (this != &other) {
            reset();
            ref_ = std::exchange(other.ref_, nullptr);
        }
        return *this;
    }
    CFOwned(const CFOwned&) = delete;
    CFOwned& operator=(const CFOwned&) = delete;

    [[nodiscard]] Ref get() const { return ref_; }
    explicit operator bool() const { return ref_ != nullptr; }
    // Hands the reference on to a new owner.
    [[nodiscard]] Ref take() { return std::exchange(ref_, nullptr); }
    void reset() {
        if (ref_) CFRelease(ref_);
        ref_ = nullptr;
    }

  private:
    Ref ref_ = nullptr;
};

// UTF-8 text of a string; empty when it cannot be converted.
std::string textOf(CFStringRef string);
CFOwned<CFStringRef> makeString(std::string_view text);

// Names that are asked for again and again (attribute and notification names), made once and
// released with the cache.
class CFStringCache {
  public:
    // Borrowed: valid as long as the cache.
    CFStringRef get(std::string_view text);

  private:
    std::map<std::string, CFOwned<CFStringRef>, std::less<>> strings_;
};

}  // namespace rivurazi::macos
