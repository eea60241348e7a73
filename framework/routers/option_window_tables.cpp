#include "framework/routers/option_window_tables.h"

#include <array>
#include <span>

namespace qv::framework {

namespace {

// One window of a table with the ids that open it (0 ends the list).
struct Route {
    std::string_view window;
    bool byValue;
    std::array<short, 5> ids;
};

constexpr bool ByValue = true;
constexpr bool ByReference = false;

// Trade and warehouse documents, VAT registers and exports, stock and turnover analyses.
// Ids 5, 13, 27 and 36 (and any other not listed) have no option window.
constexpr Route QD[] = {
    {"FakturaVAT_War", ByReference, {1, 23, 48}},
    {"WZK_WAR", ByReference, {2}},
    {"WZ_War", ByReference, {3, 56, 15}},
    {"RO_War", ByReference, {54}},
    {"PZ_War", ByReference, {4, 53, 57, 58, 16}},
    {"PrzychSum_War", ByReference, {6, 18, 59}},
    {"RozchSum_War", ByValue, {7, 19}},
    {"ZestIloscWart_War", ByReference, {8, 20}},
    {"RejestrZakupu_War", ByReference, {9}},
    {"RejestrSprzedazy_War", ByValue, {10}},
    {"NajlepsiOdbiorcy_War", ByReference, {11, 52}},
    {"WykazDokMag_War", ByValue, {12}},
    {"FakturaVATKor_War", ByReference, {14, 49}},
    {"Wyniki_War", ByReference, {17}},
    {"StanMagazynu_War", ByReference, {21}},
    {"Zwroty_Rap", ByReference, {22}},  // the returns report's option window has this name
    {"ZestawDokMag_War", ByReference, {24}},
    {"RejestrDoVemora_War", ByValue, {25}},
    {"ZlecenieProdukcyjne_War", ByReference, {26}},
    {"REJESTRDORAKSA_WAR", ByValue, {34}},
    {"FakturaVAT_RR_War", ByReference, {45}},
    {"FakturaVAT_RR_Kor_War", ByReference, {46}},
    {"WZ_ZbiorczeWar", ByReference, {47}},
    {"AnalizaPlynnosci_War", ByReference, {50}},
    {"WykazFak_RR_War", ByReference, {60}},
};

// Settlements, cash and bank, stocktaking, staff and users, contractors, price changes.
// Ids 103, 105, 106, 113, 114, 118, 131, 151 and 155 have no option window.
constexpr Route QF[] = {
    {"Nota_War", ByReference, {101}},
    {"Wezwanie_War", ByReference, {102}},
    {"SaldaRozliczWariantOkno", ByReference, {104}},
    {"KPKW_War", ByReference, {111}},
    {"Przelew_War", ByReference, {112, 117}},
    {"RapKasBank_War", ByReference, {115, 116}},
    {"Remanent_War", ByReference, {121, 122, 123}},
    {"Ranking_War", ByReference, {152}},
    {"Obrot_Pracownika_War", ByReference, {153}},
    {"ListaKontrahentow_War", ByReference, {154}},
    {"Przecena_War", ByReference, {190}},
};

// Orders: the pro-forma window and the database check journal's window by id; every other id
// that reaches the router opens the general order option window.
constexpr Route QZ[] = {
    {"ProFormaWariantOkno", ByReference, {203, 205}},
    {"RaportKontroliSystemu_War", ByReference, {210}},
};
constexpr OptionWindowName QZGeneral = {"QZ_WariantyOkno", ByReference};

// Cash-register sales buffers and the goods ranking.
constexpr Route VR[] = {
    {"RankingTowarow_War", ByValue, {310}},
};

std::span<const Route> table(ReportFamily family) {
    switch (family) {
        case ReportFamily::QD:
            return QD;
        case ReportFamily::QF:
            return QF;
        case ReportFamily::QZ:
            return QZ;
        case ReportFamily::VR:
            return VR;
    }
    return {};
}

constexpr ReportFamily Families[] = {ReportFamily::QD, ReportFamily::QF, ReportFamily::QZ,
                                     ReportFamily::VR};

}  // namespace

std::optional<ReportFamily> familyOf(double reportId) {
    if (reportId >= 1 && reportId <= 100) {
        return ReportFamily::QD;
    }
    if (reportId >= 101 && reportId <= 200) {
        return ReportFamily::QF;
    }
    if (reportId >= 201 && reportId <= 300) {
        return ReportFamily::QZ;
    }
    if (reportId >= 301 && reportId <= 400) {
        return ReportFamily::VR;
    }
    return std::nullopt;
}

std::optional<OptionWindowName> optionWindowFor(ReportFamily family, double reportId) {
    for (const Route& route : table(family)) {
        for (short id : route.ids) {
            if (id != 0 && id == reportId) {
                return OptionWindowName{route.window, route.byValue};
            }
        }
    }
    if (family == ReportFamily::QZ) {
        return QZGeneral;
    }
    return std::nullopt;
}

std::vector<OptionWindowName> allOptionWindows() {
    std::vector<OptionWindowName> windows;
    for (ReportFamily family : Families) {
        for (const Route& route : table(family)) {
            windows.push_back({route.window, route.byValue});
        }
        if (family == ReportFamily::QZ) {
            windows.push_back(QZGeneral);
        }
    }
    return windows;
}

std::optional<OptionWindowName> knownOptionWindow(std::string_view name) {
    for (const OptionWindowName& window : allOptionWindows()) {
        if (window.name == name) {
            return window;
        }
    }
    return std::nullopt;
}

}  // namespace qv::framework
