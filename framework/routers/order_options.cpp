#include "framework/routers/order_options.h"

#include <cmath>
#include <cstring>
#include <string>

#include "app/output_state.h"
#include "platform/runtime/files/text_codec.h"
#include "platform/temba/fixed_text.h"
#include "platform/vorrun/variants.h"

namespace qv::framework {

namespace {

static_assert(std::tuple_size_v<decltype(app::OutputState::DostepneOpcjeQZ)> == LiczbaOpcjiQZ,
              "one switch per option of the block but FAKTURA");

constexpr std::string_view Klucze[LiczbaOpcjiQZ] = {"Ceny",
                                                    "Indeks",
                                                    "Podsumowanie",
                                                    "KolumnaBold",
                                                    "IndeksBold",
                                                    "RodzajeCen",
                                                    "DrukujPKW_SWW",
                                                    "KodKreskowy",
                                                    "Uwagi",
                                                    "Opis_pozycji",
                                                    "DrukujIdKlienta",
                                                    "Sortowanie",
                                                    "DrukujKodyEgz",
                                                    "PolaDodatkowe",
                                                    "PozycjeRozdzielajLinia",
                                                    "SklejajNazInd",
                                                    "DrukujPracownika",
                                                    "NieDrukujNazwyCD",
                                                    "KontoSwift",
                                                    "UkryjKolumneRabatu"};

// The BYTE field of the block that a switch loads (the additional fields are loaded apart).
std::uint8_t* poleOpcji(OpcjeWydrukuQZ& o, OpcjaQZ opcja) {
    switch (opcja) {
        case Ceny:
            return &o.CENY;
        case Indeks:
            return &o.INDEKS;
        case Podsumowanie:
            return &o.SUMA;
        case KolumnaBold:
            return &o.BOLD_NAZWA;
        case IndeksBold:
            return &o.BOLD_INDEKS;
        case RodzajeCen:
            return &o.BRUTTO;
        case DrukujPKW_SWW:
            return &o.SYMBOL;
        case KodKreskowy:
            return &o.KODKRESKOWY;
        case Uwagi:
            return &o.UWAGI;
        case Opis_pozycji:
            return &o.OPIS_POZYCJI;
        case DrukujIdKlienta:
            return &o.IDKLIENTA;
        case Sortowanie:
            return &o.SORTOWANIE;
        case DrukujKodyEgz:
            return &o.DRUKUJKODYEGZ;
        case PolaDodatkowe:
            return nullptr;
        case PozycjeRozdzielajLinia:
            return &o.POZYCJEROZDZIELAJLINIA;
        case SklejajNazInd:
            return &o.SKLEJAJNAZIND;
        case DrukujPracownika:
            return &o.DRUKUJPRACOWNIKA;
        case NieDrukujNazwyCD:
            return &o.NIEDRUKUJNAZWYCD;
        case KontoSwift:
            return &o.KONTOSWIFT;
        case UkryjKolumneRabatu:
            return &o.UKRYJKOLUMNERABATU;
        case LiczbaOpcjiQZ:
            break;
    }
    return nullptr;
}

// The switches each order report sets, in the order of OpcjaQZ: '1' applies, '0' does not,
// '-' keeps what the previous report left.
struct WierszOpcji {
    int reportId;
    std::string_view przelaczniki;
};

constexpr WierszOpcji WierszeOpcji[] = {
    {201, "111111011111111111--"}, {202, "111110011111111111--"}, {203, "01011011111110-11111"},
    {204, "111111011111101111--"}, {205, "01011011111110-111-1"}, {206, "00110000000000--0---"},
    {207, "111111011111101-1---"},
};

static_assert([] {
    for (const auto& w : WierszeOpcji) {
        if (w.przelaczniki.size() != LiczbaOpcjiQZ) {
            return false;
        }
    }
    return true;
}());

void ustawPrzelaczniki(double reportId) {
    for (const auto& wiersz : WierszeOpcji) {
        if (wiersz.reportId != reportId) {
            continue;
        }
        auto& przelaczniki = app::outputState().DostepneOpcjeQZ;
        for (std::size_t k = 0; k < LiczbaOpcjiQZ; ++k) {
            if (wiersz.przelaczniki[k] != '-') {
                przelaczniki[k] = wiersz.przelaczniki[k] == '1' ? 1 : 0;
            }
        }
        return;
    }
}

// A number stored into a BYTE field: the whole part, kept to its low byte as the run time
// stores an integer into a BYTE.
std::uint8_t bajt(double value) {
    if (!std::isfinite(value)) {
        return 0;
    }
    auto whole = static_cast<long long>(std::trunc(std::fmod(value, 256.0)));
    return static_cast<std::uint8_t>(whole & 0xFF);
}

bool pusty(std::string_view text) {
    return text.find_first_not_of(' ') == std::string_view::npos;
}

// A text as a STRING(10) field: its first ten characters in CP1250, blank-padded. A character
// CP1250 has no place for is stored as "?".
std::array<char, 10> tekst10(std::string_view text) {
    std::array<char, 10> pole;
    pole.fill(' ');
    std::string znaki = temba::cutToCharacters(text, pole.size());
    std::size_t k = 0;
    for (std::size_t i = 0; i < znaki.size() && k < pole.size();) {
        std::size_t dl = 1;
        while (i + dl < znaki.size() &&
               (static_cast<unsigned char>(znaki[i + dl]) & 0xC0) == 0x80) {
            ++dl;
        }
        char znak = '?';
        try {
            std::string bajty = files::utf8ToCp1250(std::string_view(znaki).substr(i, dl));
            if (bajty.size() == 1) {
                znak = bajty[0];
            }
        } catch (const files::EncodingError&) {
        }
        pole[k++] = znak;
        i += dl;
    }
    return pole;
}

void wczytajZWariantu(OpcjeWydrukuQZ& o) {
    const auto& przelaczniki = app::outputState().DostepneOpcjeQZ;
    for (std::size_t k = 0; k < LiczbaOpcjiQZ; ++k) {
        if (przelaczniki[k] != 1) {
            continue;
        }
        auto opcja = static_cast<OpcjaQZ>(k);
        if (opcja == PolaDodatkowe) {
            std::string pola = vorrun::WARTOSCPARAMETRU(Klucze[k]);
            o.POLADODATKOWE = tekst10(pusty(pola) ? "0000000000" : pola);
            o.PRZEDPOPOZYCJACH = bajt(vorrun::parameterNumber(KluczPrzedPoPozycjach));
        } else {
            *poleOpcji(o, opcja) = bajt(vorrun::parameterNumber(Klucze[k]));
        }
    }
}

// A variant that never saved its main options (a new one) prints with the report's defaults.
void ustawDomyslne(OpcjeWydrukuQZ& o, double reportId) {
    for (std::string_view klucz : {"Ceny", "Indeks", "Podsumowanie", "KolumnaBold", "IndeksBold",
                                   "RodzajeCen", "Sortowanie"}) {
        if (!pusty(vorrun::WARTOSCPARAMETRU(klucz))) {
            return;
        }
    }
    o.SORTOWANIE = 1;
    if (reportId == 201 || reportId == 204 || reportId == 207) {
        o.CENY = o.SUMA = o.BRUTTO = o.UWAGI = 1;
    } else if (reportId == 202) {
        o.CENY = o.SUMA = o.UWAGI = 1;
    } else if (reportId == 206) {
        o.SUMA = 1;
    }
}

}  // namespace

OpcjeWydrukuQZ opcjeWydrukuQZ(const temba::PARAMETRYRPORTUG& group) {
    OpcjeWydrukuQZ opcje;
    std::memcpy(&opcje, group.PARAM.data(), OpcjeWydrukuQZSize);
    return opcje;
}

void ustawOpcjeWydrukuQZ(const OpcjeWydrukuQZ& opcje, temba::PARAMETRYRPORTUG& group) {
    std::memcpy(group.PARAM.data(), &opcje, OpcjeWydrukuQZSize);
}

std::string_view kluczOpcjiQZ(OpcjaQZ opcja) {
    return opcja < LiczbaOpcjiQZ ? Klucze[opcja] : std::string_view{};
}

void WczytajParametryQZ(double reportId, double /*documentId*/) {
    ustawPrzelaczniki(reportId);
    if (!(reportId < 208)) {
        return;
    }
    OpcjeWydrukuQZ opcje;
    wczytajZWariantu(opcje);
    ustawDomyslne(opcje, reportId);
    ustawOpcjeWydrukuQZ(opcje);
}

}  // namespace qv::framework
