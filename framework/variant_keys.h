#pragma once
// A report's variant declared once. Each key is one VariantKey: its name as it is stored, the
// type the printout reads it as, the cut of a text, the value the option window shows when the
// key holds nothing and the range a typed whole number must keep. The room's header declares
// its keys and, with VariantField, the field of the printout's variant each key fills; the
// option window's controls name the same keys (framework/variant_window.h), the printout fills
// its variant with one call (ReportProcedure::readVariant) and the key-order tests read the
// same tables.
//
// A field whose type does not match its key's, or a window's save order that leaves out a key
// the printout reads (checked with savesEvery), does not compile.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>

namespace qv::framework {

// The whole numbers a field of one of the system's integer types holds.
struct WholeRange {
    double low = 0;
    double high = 0;
};
inline constexpr WholeRange kLongRange{-2147483648.0, 2147483647.0};

// How the printout reads a key.
enum class KeyType {
    Byte,   // BYTE: a whole number 0 to 255; beyond it the run is refused
    Long,   // LONG: a whole number of 32 bits; beyond it the run is refused
    Whole,  // REAL holding an id: the number with its fraction cut off (not a number is 0)
    Text,   // the text, cut to `cut` characters when a cut is given
};

// Whether a text loses its trailing blanks, before or after its cut.
enum class Clip { None, BeforeCut, AfterCut };

struct VariantKey {
    std::string_view name;
    KeyType type = KeyType::Byte;
    // Text: the characters kept (0 keeps the whole text), and its clip.
    std::size_t cut = 0;
    Clip clip = Clip::None;
    // The option window: the value shown when the key holds nothing, and the range of a typed
    // whole number.
    std::string_view defaultValue = {};
    std::optional<WholeRange> range = {};
};

// A value as read for its key's type.
using VariantValue = std::variant<std::uint8_t, std::int32_t, double, std::string>;

// One key and the field of the printout's variant `V` it fills. In a constexpr table a field
// whose type is not its key's does not compile.
template <class V>
class VariantField {
  public:
    constexpr VariantField(const VariantKey& key, std::uint8_t V::*field)
        : key_(&key), field_(field) {
        expect(KeyType::Byte);
    }
    constexpr VariantField(const VariantKey& key, std::int32_t V::*field)
        : key_(&key), field_(field) {
        expect(KeyType::Long);
    }
    constexpr VariantField(const VariantKey& key, double V::*field) : key_(&key), field_(field) {
        expect(KeyType::Whole);
    }
    constexpr VariantField(const VariantKey& key, std::string V::*field)
        : key_(&key), field_(field) {
        expect(KeyType::Text);
    }

    constexpr const VariantKey& key() const { return *key_; }

    // Puts a value read for the key into its field.
    // Kept out of line: inlined into a fill of a variant smaller than a text, the compiler warns
    // of the text fields it cannot hold.
    [[gnu::noinline]] void assign(V& values, VariantValue value) const {
        std::visit(
            [&](auto field) {
                using Field = std::remove_reference_t<decltype(values.*field)>;
                values.*field = std::get<Field>(std::move(value));
            },
            field_);
    }

  private:
    constexpr void expect(KeyType type) const {
        if (key_->type != type) {
            throw std::logic_error("the field's type is not its key's");
        }
    }

    const VariantKey* key_;
    std::variant<std::uint8_t V::*, std::int32_t V::*, double V::*, std::string V::*> field_;
};

// The order in which an option window saves its keys.
using KeyOrder = std::span<const VariantKey* const>;

namespace detail {
template <class Table>
consteval bool declaredIn(const VariantKey* key, const Table& fields) {
    for (const auto& field : fields) {
        if (&field.key() == key) {
            return true;
        }
    }
    return false;
}
}  // namespace detail

// True when `order` names no key twice and names every key of the tables (arrays of
// VariantField): a window that saves it saves every key the printout reads. Its keys are
// declared ones by their type, so a window saves no key that is not declared.
template <class... Tables>
consteval bool savesEvery(KeyOrder order, const Tables&... tables) {
    for (std::size_t i = 0; i < order.size(); ++i) {
        for (std::size_t j = 0; j < i; ++j) {
            if (order[i] == order[j]) {
                return false;
            }
        }
    }
    auto saved = [&](const auto& table) {
        for (const auto& field : table) {
            bool found = false;
            for (const VariantKey* key : order) {
                found = found || key == &field.key();
            }
            if (!found) {
                return false;
            }
        }
        return true;
    };
    return (saved(tables) && ...);
}

}  // namespace qv::framework
