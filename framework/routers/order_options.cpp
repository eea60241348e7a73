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

static_assert(std::tuple_size_v<decltype(app::OutputState::DostepneOpcjeQZ)> == QZOption::Count,
              "one switch per option of the block but FAKTURA");

constexpr std::string_view Keys[QZOption::Count] = {"Ceny",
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

// The BYTE field of the block that each switch loads; the additional fields (POLADODATKOWE with
// PRZEDPOPOZYCJACH) are loaded apart.
constexpr QZByteField Fields[QZOption::Count] = {
    &OpcjeWydrukuQZ::CENY,
    &OpcjeWydrukuQZ::INDEKS,
    &OpcjeWydrukuQZ::SUMA,
    &OpcjeWydrukuQZ::BOLD_NAZWA,
    &OpcjeWydrukuQZ::BOLD_INDEKS,
    &OpcjeWydrukuQZ::BRUTTO,
    &OpcjeWydrukuQZ::SYMBOL,
    &OpcjeWydrukuQZ::KODKRESKOWY,
    &OpcjeWydrukuQZ::UWAGI,
    &OpcjeWydrukuQZ::OPIS_POZYCJI,
    &OpcjeWydrukuQZ::IDKLIENTA,
    &OpcjeWydrukuQZ::SORTOWANIE,
    &OpcjeWydrukuQZ::DRUKUJKODYEGZ,
    nullptr,
    &OpcjeWydrukuQZ::POZYCJEROZDZIELAJLINIA,
    &OpcjeWydrukuQZ::SKLEJAJNAZIND,
    &OpcjeWydrukuQZ::DRUKUJPRACOWNIKA,
    &OpcjeWydrukuQZ::NIEDRUKUJNAZWYCD,
    &OpcjeWydrukuQZ::KONTOSWIFT,
    &OpcjeWydrukuQZ::UKRYJKOLUMNERABATU,
};

// The switches each order report sets, in the order of QZOption: '1' applies, '0' does not.
// Every row is complete, so what a report offers never depends on the report run before it; an
// id without a row has no option that applies.
struct SwitchRow {
    int reportId;
    std::string_view switches;
};

constexpr SwitchRow SwitchRows[] = {
    {201, "11111101111111111100"}, {202, "11111001111111111100"}, {203, "01011011111110011111"},
    {204, "11111101111110111100"}, {205, "01011011111110011111"}, {206, "00110000000000000000"},
    {207, "11111101111110101000"},
};

static_assert([] {
    for (const auto& w : SwitchRows) {
        if (w.switches.size() != QZOption::Count ||
            w.switches.find_first_not_of("01") != std::string_view::npos) {
            return false;
        }
    }
    return true;
}());

void setSwitches(double reportId) {
    auto& switches = app::outputState().DostepneOpcjeQZ;
    switches.fill(0);
    for (const auto& row : SwitchRows) {
        if (row.reportId == reportId) {
            for (std::size_t k = 0; k < QZOption::Count; ++k) {
                switches[k] = row.switches[k] == '1' ? 1 : 0;
            }
            return;
        }
    }
}

bool isBlank(std::string_view text) {
    return text.find_first_not_of(' ') == std::string_view::npos;
}

// One character in CP1250; "?" for a character CP1250 has no place for.
char cp1250Byte(std::string_view character) {
    try {
        std::string bytes = files::utf8ToCp1250(character);
        if (bytes.size() == 1) {
            return bytes[0];
        }
    } catch (const files::EncodingError&) {
    }
    return '?';
}

// A text as a STRING(10) field: its first ten characters in CP1250, blank-padded.
std::array<char, 10> string10(std::string_view text) {
    std::array<char, 10> field;
    field.fill(' ');
    for (char& byte : field) {
        if (text.empty()) {
            break;
        }
        std::string character = temba::cutToCharacters(text, 1);
        text.remove_prefix(character.size());
        byte = cp1250Byte(character);
    }
    return field;
}

void loadFromVariant(OpcjeWydrukuQZ& o) {
    const auto& switches = app::outputState().DostepneOpcjeQZ;
    for (std::size_t k = 0; k < QZOption::Count; ++k) {
        if (switches[k] != 1) {
            continue;
        }
        if (k == QZOption::PolaDodatkowe) {
            std::string fields = vorrun::WARTOSCPARAMETRU(Keys[k]);
            o.POLADODATKOWE = string10(isBlank(fields) ? "0000000000" : fields);
            o.PRZEDPOPOZYCJACH = qzByte(vorrun::parameterNumber(KluczPrzedPoPozycjach));
        } else {
            o.*Fields[k] = qzByte(vorrun::parameterNumber(Keys[k]));
        }
    }
}

// A variant that never saved its main options (a new one) prints with the report's defaults.
void applyDefaults(OpcjeWydrukuQZ& o, double reportId) {
    for (std::string_view key : {"Ceny", "Indeks", "Podsumowanie", "KolumnaBold", "IndeksBold",
                                 "RodzajeCen", "Sortowanie"}) {
        if (!isBlank(vorrun::WARTOSCPARAMETRU(key))) {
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

OpcjeWydrukuQZ readOpcjeWydrukuQZ(const temba::PARAMETRYRPORTUG& group) {
    OpcjeWydrukuQZ options;
    std::memcpy(&options, group.PARAM.data(), OpcjeWydrukuQZSize);
    return options;
}

void writeOpcjeWydrukuQZ(const OpcjeWydrukuQZ& options, temba::PARAMETRYRPORTUG& group) {
    std::memcpy(group.PARAM.data(), &options, OpcjeWydrukuQZSize);
}

std::string_view qzOptionKey(std::size_t option) {
    return option < QZOption::Count ? Keys[option] : std::string_view{};
}

std::uint8_t qzByte(double value) {
    if (!std::isfinite(value)) {
        return 0;
    }
    auto whole = static_cast<long long>(std::trunc(std::fmod(value, 256.0)));
    return static_cast<std::uint8_t>(whole & 0xFF);
}

QZByteField qzOptionField(std::size_t option) {
    return option < QZOption::Count ? Fields[option] : nullptr;
}

void WczytajParametryQZ(double reportId, double /*documentId*/) {
    setSwitches(reportId);
    if (!(reportId < 208)) {
        return;
    }
    OpcjeWydrukuQZ options;
    loadFromVariant(options);
    applyDefaults(options, reportId);
    writeOpcjeWydrukuQZ(options);
}

}  // namespace qv::framework
