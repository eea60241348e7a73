// The document export to Vemor: conditions, statements, the document gathered from its VAT
// rows and its line.

#include <array>
#include <string>

#include "platform/db/collation.h"
#include "platform/runtime/values/text.h"
#include "registers_exports/eksport_do_vemora_dokument.h"

namespace qv::registers::vemor {
namespace {

// Turns a trade document into one fixed-position line of the exchange file and builds the SQL that
// selects the documents. The query returns a row per VAT code; the exporter fills a DokumentVemora
// from a document's first row with the helpers for description, address and flags, adds the
// amounts of each row through dodajStawke, and calls liniaDokumentu once the rows of that document
// are over. The export and count queries share one source of tables and filters, so they cover the
// same documents for the same condition.
bool blank(std::string_view text) {
    return text.find_first_not_of(' ') == std::string_view::npos;
}

// The description a signature takes from the user's descriptions and its transaction digit.
struct Sygnatura {
    std::string_view sygnatura;
    // A pointer to a member lets the table stay constant while the text comes from the
    // descriptions passed with each call.
    std::string OpisyZdarzen::*opis;
    std::uint8_t rodzaj;
};

// Signatures are compared whole and with regard to case, so "PR" does not catch "PRk" and the
// order of entries does not matter.
constexpr std::array kSygnatury = {
    Sygnatura{"PR", &OpisyZdarzen::paragon, 3},  Sygnatura{"PRk", &OpisyZdarzen::paragon, 3},
    Sygnatura{"RZ", &OpisyZdarzen::rachunek, 3}, Sygnatura{"FV", &OpisyZdarzen::fvats, 3},
    Sygnatura{"FZ", &OpisyZdarzen::fvatz, 1},    Sygnatura{"FVk", &OpisyZdarzen::kors, 3},
    Sygnatura{"FZk", &OpisyZdarzen::korz, 1},    Sygnatura{"FUE", &OpisyZdarzen::fvats, 3},
    Sygnatura{"FZUE", &OpisyZdarzen::fvatz, 2},  Sygnatura{"FW", &OpisyZdarzen::fvats, 5},
    Sygnatura{"FR", &OpisyZdarzen::fvatz, 1},
};

// A confirmed intra-EU delivery (v above 9) is transaction kind 4.
constexpr int kPotwierdzonyUe = 10;

}  // namespace

OpisIRodzaj opisWgSygnatury(std::string_view sygnatura, int v, const OpisyZdarzen& opisy) {
    const std::string_view s = qv::clippedView(sygnatura);
    for (const Sygnatura& wpis : kSygnatury) {
        if (wpis.sygnatura == s) {
            std::uint8_t rodzaj = wpis.rodzaj;
            // The digit in the table is only the default for FUE. The query computes v as
            // POTWIERDZONY_UE*10+TROJSTRONNY_UE, so 10 and 11 turn 3 into 4, while 0 and 1 leave
            // it.
            if (s == "FUE" && v >= kPotwierdzonyUe) {
                rodzaj = 4;
            }
            return {opisy.*wpis.opis, rodzaj};
        }
    }
    // An unknown signature is not an error: the result keeps its default values.
    return {};
}

std::string adresKontrahenta(std::string_view ulica, std::string_view kod,
                             std::string_view miasto) {
    std::string adres;
    // The comma belongs to the street, so an address without one starts directly with the postal
    // code.
    if (!blank(ulica)) {
        adres.append(qv::clippedView(ulica)).append(", ");
    }
    return adres.append(qv::clippedView(kod)).append(" ").append(miasto);
}

std::string bezZnakowSterujacych(std::string_view tekst) {
    std::string out(tekst);
    for (char& c : out) {
        // Characters are replaced one for one and the length stays the same; a CR LF pair becomes
        // two blanks.
        if (c == '\r' || c == '\n' || c == '\t') {
            c = ' ';
        }
    }
    return out;
}

// The first character is the MP digit and the rest the country symbol, as the query joins them:
// "1DE" gives mp 1 and country "DE". A first character that is no digit leaves mp at its default.
FlagiDokumentu flagiDokumentu(std::string_view mpIKraj, int v) {
    FlagiDokumentu f;
    if (!mpIKraj.empty() && mpIKraj[0] >= '0' && mpIKraj[0] <= '9') {
        f.mp = static_cast<std::uint8_t>(mpIKraj[0] - '0');
    }
    const std::string_view kraj = mpIKraj.empty() ? std::string_view() : mpIKraj.substr(1);
    if (!blank(kraj)) {
        // The country field holds three characters: a longer symbol keeps its first three.
        f.kodKraju = std::string(qv::clippedView(kraj)).substr(0, 3);
    }
    // Takes the confirmation's ten off again: 11 gives 1, 10 gives 0, and 1 stays 1.
    f.trojstronny = static_cast<std::uint8_t>(v >= kPotwierdzonyUe ? v - kPotwierdzonyUe : v);
    return f;
}

bool dokumentSprzedazy(std::string_view typDokumentu) {
    // Only a small "s" in the first place counts; an empty type is treated as not a sale.
    return !typDokumentu.empty() && typDokumentu.front() == 's';
}

void dodajStawke(DokumentVemora& d, std::string_view kodVat, const Decimal& netto,
                 const Decimal& vat) {
    // The VAT code chooses the slot. The document's head must be filled before its first rate is
    // added, because the exporter replaces the whole document when it starts a new one.
    d.stawki.dodaj(slotStawkiDokumentu(kodVat, kSlotyVemoraDokumentow, d.numer), netto, vat);
}

LiniaVemora liniaDokumentu(long long lp, const DokumentVemora& d) {
    const Decimal zero;
    LiniaVemora l;
    l.numer(1, lp);
    l.tekst(9, 1, "0");
    l.data(10, d.dataSprzedazy);
    l.data(18, d.dataSprzedazy);
    l.data(26, d.dataWystawienia);
    l.tekst(34, 20, d.numer);
    l.tekst(54, 70, d.nazwa);
    l.tekst(124, 50, d.adres);
    l.tekst(174, 40, d.opis);
    // Both values fill the two characters, hence the blank before 7.
    l.tekst(214, 2, d.sprzedaz ? " 7" : "10");
    l.kwota(225, d.netto);
    l.tekst(257, 1, d.korekta ? "2" : "1");
    l.tekst(258, 13, d.nip);
    l.tekst(271, 1, d.sprzedaz ? "0" : "1");
    const KwotyStawek& s = d.stawki;
    using enum SlotStawki;
    // Each amount goes to a fixed slot whichever VAT codes the document has. Mind the order: the
    // net amounts run 3 then 12, but the VAT amounts below run 12 then 3.
    l.kwota(273, s.netto(k22));
    l.kwota(285, s.netto(k5i6));
    l.kwota(297, s.netto(k7));
    l.kwota(309, s.netto(k0));
    l.kwota(321, s.netto(k3));
    l.kwota(333, s.netto(k12));
    l.kwota(345, s.netto(kZW));
    l.kwota(357, s.vat(k22));
    l.kwota(369, s.vat(k5i6));
    l.kwota(381, s.vat(k7));
    l.kwota(393, s.vat(k12));
    l.kwota(405, s.vat(k3));
    l.kwota(417, zero);
    l.kwota(429, zero);
    // The same ZW net amount already stands at 345; the line carries it twice.
    l.kwota(441, s.netto(kZW));
    l.kwota(453, zero);
    l.kwota(465, zero);
    l.kwota(477, s.netto(kNP));
    l.data(489, d.dataSprzedazy);
    l.data(497, d.terminPlatnosci);
    // These three fields are one character wide, so each value must stay a single digit.
    l.tekst(505, 1, std::to_string(d.mp));
    l.tekst(506, 1, std::to_string(d.rodzajTransakcji));
    l.tekst(507, 1, std::to_string(d.trojstronny));
    l.tekstDoPrawej(508, 3, d.kodKraju);
    return l;
}

// The text starts with " and" because it is appended to an existing where clause, and it uses the
// alias a. Both days are included; an end day of 0 means no end and becomes 99999.
std::string warunekOkresu(std::int32_t firma, std::int32_t od, std::int32_t doDnia) {
    return " and a.id_firmy=" + std::to_string(firma) + " and a.DATA_WYSTAWIENIA between " +
           std::to_string(od) + " and " + std::to_string(doDnia == 0 ? 99999 : doDnia);
}

namespace {

// The documents the export takes, joined to their payer, VAT rows and type, then the condition.
std::string zrodloDokumentow(std::string_view warunek) {
    // These are inner joins: a document without a payer, a type or any VAT row is left out. The
    // caller's condition follows the last filter directly, so it must be empty or continue the
    // clause with " and".
    std::string sql =
        " from DOKUMENT_HANDLOWY a, KONTRAHENT kon, INTER_DOKH_VAT_V iv,"
        " TYP_DOKUMENTU_HANDLOWEGO t"
        " where a.ID_PLATNIKA = kon.ID_KONTRAHENTA"
        " and iv.ID_DOKUMENTU_HANDLOWEGO = a.ID_DOKUMENTU_HANDLOWEGO"
        " and t.ID_TYPU = a.ID_TYPU"
        " and   a.DOK_HANDLOWY=1"
        " and   (a.TRYBREJESTRACJI=0 or a.TRYBREJESTRACJI=3) "
        " and   a.SEMAFOR is null   ";
    sql += warunek;
    return sql;
}

}  // namespace

std::string zapytanieDokumentow(bool pelnaNazwa, std::string_view warunek) {
    std::string sql =
        "select a.ID_DOKUMENTU_HANDLOWEGO, a.NUMER, a.DATA_WYSTAWIENIA, a.DATA_SPRZEDAZY,";
    // Either name takes the same place in the list. The exporter reads columns by position through
    // its Kolumna enum, so a column added or moved here must be changed there too.
    sql += pelnaNazwa ? " kon.NAZWA_PELNA," : " kon.NAZWA,";
    sql +=
        " kon.NIP, kon.KOD_POCZTOWY, kon.ULICA_LOKAL, kon.MIEJSCOWOSC, a.WARTOSC_BRUTTO,"
        " a.WARTOSC_NETTO, iv.KOD_VAT, iv.NETTO, iv.VAT, a.TYP_DOKUMENTU, a.DOK_KOREKTY,"
        " t.SYGNATURA, a.TERMIN_PLAT,"
        // isnull: a contractor without a country must not lose the document's MP flag.
        " convert(char(1),a.MP)+rtrim(isnull(kon.sym_kraju,'')),"
        " a.POTWIERDZONY_UE*10+a.TROJSTRONNY_UE";
    sql += zrodloDokumentow(warunek);
    // The id after the date keeps the rows of one document together. The exporter closes a
    // document as soon as the id changes, so interleaved rows would split it into several lines.
    sql += " order by a.DATA_WYSTAWIENIA, a.ID_DOKUMENTU_HANDLOWEGO";
    return sql;
}

std::string zapytanieLiczbyDokumentow(std::string_view warunek) {
    // The join repeats a document for each VAT code, so distinct is needed: a document with three
    // codes counts once.
    return "select count(distinct a.ID_DOKUMENTU_HANDLOWEGO)" + zrodloDokumentow(warunek);
}

std::string zapytanieNiepotwierdzonychWdt(std::string_view warunek) {
    // Any returned row is the answer, so no columns are read. Only the alias a exists here, so the
    // condition must not refer to the payer, VAT or type tables. Unlike the export, it takes
    // TRYBREJESTRACJI 0 alone.
    return "select 1 from dokument_handlowy a where a.POTWIERDZONY_UE=0 and a.DOK_HANDLOWY=1 "
           "and   a.TRYBREJESTRACJI=0  and   a.SEMAFOR is null   " +
           std::string(warunek);
}

}  // namespace qv::registers::vemor
