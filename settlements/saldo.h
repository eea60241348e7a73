#pragma once
// Settlement balances (report 104): per payer the balance before the period, the documents and
// payments of the period and the balance at its end, of both sides (the contractor balance) or
// of one (customers or suppliers), in the base currency or per currency. Saldo_rozliczen_Rap
// chooses the printout by the variant; SaldaRozliczWariantOkno edits the variant.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "framework/variant_keys.h"
#include "platform/runtime/report/layout.h"

namespace qv::settlements {

// The variant keys of the balances; a switch is on at 1. OdbiorcaDostawca is 0 for both sides,
// 1 for customers, 2 for suppliers; SaldoWalutowe is 1 for the balance per currency.
namespace key {
using framework::KeyType;
using framework::VariantKey;
inline constexpr VariantKey PominPozycjeZerowe{.name = "PominPozycjeZerowe"};
inline constexpr VariantKey ZamienZeraNaSpacje{.name = "ZamienZeraNaSpacje"};
inline constexpr VariantKey OdbiorcaDostawca{.name = "OdbiorcaDostawca", .type = KeyType::Long};
inline constexpr VariantKey SaldoWalutowe{.name = "SaldoWalutowe"};
// Saldo_rozliczen_Rap chooses the printout by OdbiorcaDostawca read as a plain number (no range
// is refused there), where the printout of one side reads it as a LONG.
inline constexpr VariantKey OdbiorcaDostawcaWyboru{.name = OdbiorcaDostawca.name};
}  // namespace key

// The variant as the printouts read it.
struct SaldoVariant {
    std::uint8_t PominPozycjeZerowe = 0;
    std::uint8_t ZamienZeraNaSpacje = 0;
    std::int32_t OdbiorcaDostawca = 0;
};
inline constexpr framework::VariantField<SaldoVariant> SaldoFields[] = {
    {key::PominPozycjeZerowe, &SaldoVariant::PominPozycjeZerowe},
    {key::ZamienZeraNaSpacje, &SaldoVariant::ZamienZeraNaSpacje},
};
// Read only by the printouts of one side.
inline constexpr framework::VariantField<SaldoVariant> SaldoStronyFields[] = {
    {key::OdbiorcaDostawca, &SaldoVariant::OdbiorcaDostawca},
};

// The keys in the order the option window saves them (the order of its controls).
inline constexpr const framework::VariantKey* SaldoKeys[] = {
    &key::PominPozycjeZerowe, &key::ZamienZeraNaSpacje, &key::OdbiorcaDostawca,
    &key::SaldoWalutowe};
static_assert(framework::savesEvery(SaldoKeys, SaldoFields, SaldoStronyFields));

void Saldo_rozliczen_Rap(std::uint8_t preview);
void Saldo_rozliczen_kontrahent_Rap(std::uint8_t preview);
void Saldo_rozliczen_OdbiorcaDostawca_Rap(std::uint8_t preview);
void SaldoWal_rozliczen_kontrahent_Rap(std::uint8_t preview);
void SaldoWal_rozliczen_OdbiorcaDostawca_Rap(std::uint8_t preview);
std::string SaldaRozliczWariantOkno(double reportId, double& variantId, std::string_view name);

// The printout the router runs for the variant's two keys.
enum class Saldo { Kontrahent, OdbiorcaDostawca, WalKontrahent, WalOdbiorcaDostawca };
Saldo saldoFor(double odbiorcaDostawca, double saldoWalutowe);

// What the settlement condition S is built from.
struct BalanceLaunch {
    std::string kontekst;
    std::string filtr;
    std::string filtrSql;
    bool marks = false;  // the user has marked settlements (usage 5)
    std::string zakresOpis;
    std::int32_t dataOd = 0;
    std::int32_t dataDo = 0;
    std::int32_t firma = 0;
    std::int32_t user = 0;
    std::string accessFilter;
};

// S, and whether the payer restriction widened it (then `inner` is the condition the filter
// flag counts payers under).
struct BalanceCondition {
    std::string s;
    bool catalogue = false;
    bool restricted = false;
    std::string inner;
    std::string uwagi;
};
BalanceCondition balanceCondition(const BalanceLaunch& launch);

// The opening condition O with the captions and the heading texts it brings.
struct Opening {
    std::string o;
    std::string openingCaption;
    std::string closingCaption;
    std::optional<std::int64_t> openingDay;  // the day of the opening caption, when S has a range
    std::optional<std::int64_t> closingDay;
    std::optional<std::string> zakresDat;    // the second range, for the "Zakres dat:" line
    std::optional<std::string> czakresopis;  // a range brought by the list with the full range
};
Opening openingCondition(const std::string& s, bool fullRange, std::int64_t today);

// The range text of the heading: GLO:ZAKRESOPIS trimmed, or what follows "dowolny zakres".
std::string zakresOpisu(const std::string& zakresOpis);

// The balance statement of one payer kind ("k", "p", "u"); side 0 both, 1 customers (sale
// side), 2 suppliers (purchase side); by currency with the base symbol.
std::string balanceSql(char kind, int side, const std::string& s, const std::string& o,
                       const std::optional<std::string>& baseCurrency);

enum class SaldoLayout { Kontrahent, OdbiorcaDostawca };
const report::Layout& saldoLayout(SaldoLayout kind);

}  // namespace qv::settlements
