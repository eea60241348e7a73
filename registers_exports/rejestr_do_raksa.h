#pragma once
// The postings for RAKS: REJESTRDORAKSA (report 34: trade, cash and bank documents of a date
// range, by the variant's chart of accounts) and REJESTRDORAKSAHURT (report 36: the sales
// documents of the calling list by a fixed chart), each a FoxPro table in the Mazovia code page.
// The documents exported are marked as posted once the table stands complete under its name.

#include <cstdint>
#include <string>
#include <string_view>

#include "framework/variant_keys.h"
#include "platform/runtime/files/dbf_table.h"
#include "registers_exports/filtry_raks.h"
#include "registers_exports/stawki_vat.h"

namespace qv::registers {

// The two tables' fields in their order.
const files::DbfLayout& ukladRaks();
const files::DbfLayout& ukladRaksHurt();

// The export's own keys after the filters' (filtry_raks.h): the texts as they stand, the
// switches and counts as numbers cut to their whole part.
namespace key {
inline constexpr framework::VariantKey Paragony{.name = "Paragony",
                                                .type = framework::KeyType::Whole};
inline constexpr framework::VariantKey PlikEksportowy{.name = "PlikEksportowy",
                                                      .type = framework::KeyType::Text};
inline constexpr framework::VariantKey RozliczeniezOdbiorcami{.name = "RozliczeniezOdbiorcami",
                                                              .type = framework::KeyType::Text};
inline constexpr framework::VariantKey RozliczeniezDostawcami{.name = "RozliczeniezDostawcami",
                                                              .type = framework::KeyType::Text};
inline constexpr framework::VariantKey PrzychodzeSprzedazy{.name = "PrzychodzeSprzedazy",
                                                           .type = framework::KeyType::Text};
inline constexpr framework::VariantKey VATNaliczony{.name = "VATNaliczony",
                                                    .type = framework::KeyType::Text};
inline constexpr framework::VariantKey VATNalezny{.name = "VATNalezny",
                                                  .type = framework::KeyType::Text};
inline constexpr framework::VariantKey Towary{.name = "Towary", .type = framework::KeyType::Text};
inline constexpr framework::VariantKey Opakowania{.name = "Opakowania",
                                                  .type = framework::KeyType::Text};
inline constexpr framework::VariantKey DostawyNiefakturowane{.name = "DostawyNiefakturowane",
                                                             .type = framework::KeyType::Text};
inline constexpr framework::VariantKey WartoscZakupu{.name = "WartoscZakupu",
                                                     .type = framework::KeyType::Text};
inline constexpr framework::VariantKey Kasa{.name = "Kasa", .type = framework::KeyType::Text};
inline constexpr framework::VariantKey Bank{.name = "Bank", .type = framework::KeyType::Text};
inline constexpr framework::VariantKey Pracownicy{.name = "Pracownicy",
                                                  .type = framework::KeyType::Text};
inline constexpr framework::VariantKey FakturyZakupu{.name = "FakturyZakupu",
                                                     .type = framework::KeyType::Whole};
inline constexpr framework::VariantKey KorektyZakupu{.name = "KorektyZakupu",
                                                     .type = framework::KeyType::Whole};
inline constexpr framework::VariantKey FakturySprzedazy{.name = "FakturySprzedazy",
                                                        .type = framework::KeyType::Whole};
inline constexpr framework::VariantKey KorektySprzedazy{.name = "KorektySprzedazy",
                                                        .type = framework::KeyType::Whole};
inline constexpr framework::VariantKey OperacjeKasowe{.name = "OperacjeKasowe",
                                                      .type = framework::KeyType::Whole};
inline constexpr framework::VariantKey OperacjeBankowe{.name = "OperacjeBankowe",
                                                       .type = framework::KeyType::Whole};
inline constexpr framework::VariantKey TrescZakupu{.name = "TrescZakupu",
                                                   .type = framework::KeyType::Text};
inline constexpr framework::VariantKey TrescKorektyZakupu{.name = "TrescKorektyZakupu",
                                                          .type = framework::KeyType::Text};
inline constexpr framework::VariantKey TrescSprzedazy{.name = "TrescSprzedazy",
                                                      .type = framework::KeyType::Text};
inline constexpr framework::VariantKey TrescKorektySprzedazy{.name = "TrescKorektySprzedazy",
                                                             .type = framework::KeyType::Text};
}  // namespace key

// The export's own keys in the order the option window saves them, after the filters.
inline constexpr const framework::VariantKey* KluczeRaks[] = {&key::Paragony,
                                                              &key::PlikEksportowy,
                                                              &key::RozliczeniezOdbiorcami,
                                                              &key::RozliczeniezDostawcami,
                                                              &key::PrzychodzeSprzedazy,
                                                              &key::VATNaliczony,
                                                              &key::VATNalezny,
                                                              &key::Towary,
                                                              &key::Opakowania,
                                                              &key::DostawyNiefakturowane,
                                                              &key::WartoscZakupu,
                                                              &key::Kasa,
                                                              &key::Bank,
                                                              &key::Pracownicy,
                                                              &key::FakturyZakupu,
                                                              &key::KorektyZakupu,
                                                              &key::FakturySprzedazy,
                                                              &key::KorektySprzedazy,
                                                              &key::OperacjeKasowe,
                                                              &key::OperacjeBankowe,
                                                              &key::TrescZakupu,
                                                              &key::TrescKorektyZakupu,
                                                              &key::TrescSprzedazy,
                                                              &key::TrescKorektySprzedazy};

// The variant of report 34 as the export reads it: the filters and the export's own options.
struct OpcjeRaks : FiltryRaks {
    std::int32_t Paragony = 0;
    std::string PlikEksportowy;
    std::string RozliczeniezOdbiorcami, RozliczeniezDostawcami, PrzychodzeSprzedazy, VATNaliczony,
        VATNalezny, Towary, Opakowania, DostawyNiefakturowane, WartoscZakupu, Kasa, Bank,
        Pracownicy;
    std::int32_t FakturyZakupu = 0, KorektyZakupu = 0, FakturySprzedazy = 0, KorektySprzedazy = 0,
                 OperacjeKasowe = 0, OperacjeBankowe = 0;
    // Already in the Mazovia code page.
    std::string TrescZakupu, TrescKorektyZakupu, TrescSprzedazy, TrescKorektySprzedazy;
};

// Reads the current variant (WARTOSCPARAMETRU).
OpcjeRaks czytajOpcjeRaks();

// The contractor, warehouse and document-kind conditions (the last ends with the company's).
struct WarunkiRaks {
    std::string kontrahent, magazyn, rodzaje;
};
// `opcje.IdMagazynu` takes the current warehouse when `Magazyny` is 0.
WarunkiRaks warunkiRaks(OpcjeRaks& opcje, std::int32_t firma, std::int32_t magazyn,
                        std::string_view idParagonu);

// The passes' statements: "select " + columns + from, and "select count(*)" + from.
struct ZapytanieRaks {
    std::string wiersze, liczba;
};
ZapytanieRaks zapytanieHandlowe(const WarunkiRaks& w, std::int32_t od, std::int32_t doDnia);
ZapytanieRaks zapytanieFinansowe(std::string_view sygnatury, double rachunek, std::int32_t od,
                                 std::int32_t doDnia);

// RODZ_TRANS of a net posting by its rate slot: a sale "1" for "22", "2" for "7", "5" exempt,
// "4" for "0", "7" otherwise; a purchase "5" exempt, "2" otherwise.
std::string_view rodzajTransakcjiRaks(SlotStawki slot, bool sprzedaz);

// An account template with its X (either case) replaced by the code without trailing blanks.
std::string kontoZSzablonu(std::string_view szablon, std::string_view kod);

// The name of the module's last export file (NazwaPlikuEksportu).
std::string& NazwaPlikuEksportu();

void REJESTRDORAKSA(std::uint8_t preview);
void REJESTRDORAKSAHURT(std::uint8_t preview);

// The option window of report 34 (RejestrDoRAKSA_War); the variant id by value.
std::string REJESTRDORAKSA_WAR(double reportId, double variantId, std::string_view name);

// The dispatcher's places (34, 36), the option window in the QD router (34) and the host's
// entries.
void registerRaksExports();

}  // namespace qv::registers
