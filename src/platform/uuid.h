#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace rivurazi {

// A 128-bit identifier with the canonical 8-4-4-4-12 upper-case text form.
class Uuid {
  public:
    Uuid() = default;
    explicit Uuid(const std::array<std::uint8_t, 16>& bytes) : bytes_(bytes) {}

    // Reads the canonical form in either case; anything else gives nothing.
    static std::optional<Uuid> parse(std::string_view text);
    // A new random (version 4) identifier.
    static Uuid random();

    std::string text() const;
    const std::array<std::uint8_t, 16>& bytes() const { return bytes_; }

    friend bool operator==(const Uuid&, const Uuid&) = default;
    friend auto operator<=>(const Uuid&, const Uuid&) = default;

  private:
    std::array<std::uint8_t, 16> bytes_{};
};

}  // namespace rivurazi
