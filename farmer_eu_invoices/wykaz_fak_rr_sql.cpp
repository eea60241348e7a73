// The statements of the list of VAT-RR invoices: the condition of a catalogue or list start
// with the kind of documents and the access filter, the registration-mode condition, the order
// within the funds, the progress count and the list itself.

#include "farmer_eu_invoices/wykaz_fak_rr.h"
#include "framework/sql_text.h"
#include "platform/runtime/values/text.h"
#include "platform/vorrun/text_functions.h"

namespace qv::farmer_eu_invoices {
namespace {

constexpr std::int32_t kOpenEnd = 99999;
constexpr std::string_view kAnd = " and ";

constexpr std::string_view kTables =
    " from INTER_DOKH_FUNDUSZ_RR i INNER JOIN FUNDUSZ_PROMOCJI_ART_ROLNYCH f ON i.ID_FPROM = "
    "f.ID_FPROM,  dokument_handlowy a INNER JOIN kontrahent k ON a.id_kontrahenta = "
    "k.id_kontrahenta  where ";
constexpr std::string_view kCount = "select count(1) ";
constexpr std::string_view kSelect =
    "select  case when isnull(k.nazwa_pelna,'')='' then k.nazwa else k.nazwa_pelna end, "
    "a.data_wystawienia, i.WARTOSC_ODNIESIENIA, i.WARTOSC_POTRACENIA, a.numer, a.typ_dokumentu, "
    " i.ID_FPROM,  f.NAZWA ";
constexpr std::string_view kJoin =
    " and a.dok_handlowy = 1 and i.ID_DOKUMENTU_HANDLOWEGO = a.ID_DOKUMENTU_HANDLOWEGO ";
constexpr std::string_view kTrybRejestracji =
    " and a.trybrejestracji <> 1 and a.trybrejestracji <> 10 and a.trybrejestracji <> 4 ";
constexpr std::string_view kOrder = " order by i.ID_FPROM, ";
constexpr std::string_view kDateOrder = "a.data_wystawienia";

bool blank(std::string_view text) {
    return text.find_first_not_of(' ') == std::string_view::npos;
}

// "a.dok_korekty is null" for 1, "a.dok_korekty=1" for 2, none for any other kind.
std::string_view kindCondition(std::uint8_t rodzaj) {
    switch (rodzaj) {
        case 1:
            return "a.dok_korekty is null";
        case 2:
            return "a.dok_korekty=1";
        default:
            return {};
    }
}

std::string joined(std::string first, std::string_view second) {
    if (blank(second)) {
        return first;
    }
    return first + std::string(kAnd) + std::string(second);
}

}  // namespace

WykazFakRRStatements wykazFakRRStatements(const WykazFakRRLaunch& launch) {
    const std::string company = " a.id_firmy=" + std::to_string(launch.idFirmy);
    WykazFakRRStatements out;
    std::string order;
    if (launch.catalogue) {
        const std::int32_t end = launch.dataDo == 0 ? kOpenEnd : launch.dataDo;
        out.condition = company + " and a.data_wystawienia between " +
                        std::to_string(launch.dataOd) + " and " + std::to_string(end);
    } else {
        const framework::ListCondition list = framework::callingListCondition(
            launch.filtr, launch.filtrSql, launch.order, "DOKH:", "a.");
        // A list without a filter lists its company's documents.
        out.condition = blank(list.condition) ? company : list.condition;
        order = list.order;
    }
    // The user sees only the documents the access filter lets through, however the list
    // was started.
    out.condition = joined(out.condition, clipped(launch.accessFilter));
    out.condition = joined(out.condition, kindCondition(launch.rodzaj));
    if (lowerCase(out.condition).find("trybrejestracji") == std::string::npos) {
        out.trybRejestracji = std::string(kTrybRejestracji);
    }
    out.order = std::string(kOrder) + (blank(order) ? std::string(kDateOrder) : order);
    out.order = vorrun::REPLACEPROC2(out.order, "a.KONTRAHENT", "k.nazwa");
    const std::string rest =
        std::string(kTables) + out.condition + std::string(kJoin) + out.trybRejestracji;
    out.count = std::string(kCount) + rest;
    out.main = std::string(kSelect) + rest + out.order;
    return out;
}

}  // namespace qv::farmer_eu_invoices
