// The statements of the two document registers: the warehouse condition of 12, the condition
// and sort clause of a catalogue or list start, the progress count and the main statement.

#include "analyses/wykaz_dok.h"
#include "framework/sql_text.h"
#include "platform/db/result_channel.h"
#include "platform/runtime/values/text.h"
#include "platform/vorrun/text_functions.h"

namespace qv::analyses {
namespace {

// The upper bound used when the end date is 0, so that "between" still has two bounds: dataOd
// 80000 with dataDo 0 becomes "between 80000 and 99999".
constexpr std::int32_t kOpenEnd = 99999;
// Its length of five characters is also used to cut joiners off the start or end of a text, so the
// " and " literals elsewhere in this file must keep exactly this spelling.
constexpr std::string_view kAnd = " and ";

// The aliases a, dh, k, m and w match those of kSelectMag, because registerStatements puts the
// same condition text behind both. The text ends in "where ", so a condition has to follow.
constexpr std::string_view kCountMag =
    "select count(*) from dokument_magazynowy_v a       LEFT OUTER JOIN dokument_handlowy dh ON "
    "(a.id_dokumentu_handlowego = dh.id_dokumentu_handlowego)      LEFT OUTER JOIN kontrahent k "
    "ON (a.id_kontrahenta = k.id_kontrahenta)      LEFT OUTER JOIN magazyn m ON "
    "(a.id_magazynu_docelowego = m.id_magazynu)      LEFT OUTER JOIN "
    "WARTOSC_ZAKUPU_DOKUMENTU_MAGAZYNOWEGO w ON (a.id_dok_magazynowego = w.id_dok_magazynowego) "
    "where ";

// The purchase value of each document's issue positions at the prices of the deliveries they
// were taken from; services count 0.
constexpr std::string_view kSelectMag =
    "select a.numer, a.data, a.wartosc_netto, a.wartosc_brutto, k.nazwa, dh.numer, "
    "dh.data_wystawienia, m.nazwa, w.wartosc_zakupu_netto, w.wartosc_zakupu_brutto, a.PRZYCHOD "
    "from dokument_magazynowy_v a"
    " LEFT OUTER JOIN dokument_handlowy dh ON (a.id_dokumentu_handlowego = "
    "dh.id_dokumentu_handlowego)"
    " LEFT OUTER JOIN kontrahent k ON (a.id_kontrahenta = k.id_kontrahenta)"
    " LEFT OUTER JOIN magazyn m ON (a.id_magazynu_docelowego = m.id_magazynu)"
    " LEFT OUTER JOIN (select p.ID_DOK_MAGAZYNOWEGO, sum(case when p.RODZAJ_ARTYKULU = 'U' then 0 "
    "else w.WARTOSC_ZAKUPU end) WARTOSC_ZAKUPU_NETTO, sum(case when p.RODZAJ_ARTYKULU = 'U' then "
    "0 else w.WARTOSC_ZAKUPU_BRUTTO end) WARTOSC_ZAKUPU_BRUTTO from "
    "POZYCJA_DOKUMENTU_MAGAZYNOWEGO p LEFT OUTER JOIN HIST_MAG_POM w ON (p.ID_POZ_DOK_MAG = "
    "w.ID_POZ) where p.RODZAJ_POZYCJI = 'R' group by p.ID_DOK_MAGAZYNOWEGO) w ON "
    "(a.id_dok_magazynowego = w.id_dok_magazynowego)"
    " where ";

// The inner join to kontrahent repeats the one in kSelectHandl, so documents without a matching
// contractor are missing from the count and from the rows alike.
constexpr std::string_view kCountHandl =
    "select count(1)  from dokument_handlowy a INNER JOIN       kontrahent k ON a.id_kontrahenta "
    "= k.id_kontrahenta  where ";

constexpr std::string_view kSelectHandl =
    "select  case when isnull(k.nazwa_pelna,'')='' then k.nazwa else k.nazwa_pelna end, "
    "a.data_wystawienia, a.wartosc_netto, a.wartosc_brutto, a.numer, a.typ_dokumentu  from "
    "dokument_handlowy a INNER JOIN       kontrahent k ON a.id_kontrahenta = k.id_kontrahenta  "
    "where ";

// An empty text also gives npos and so counts as blank. Only spaces are skipped; a tab makes the
// text non-blank.
bool blank(std::string_view text) {
    return text.find_first_not_of(' ') == std::string_view::npos;
}

// What follows "where ": the condition and the statement's own conditions (which start with
// " and "); without a condition, its own conditions alone.
std::string whereRest(const std::string& condition, std::string_view own) {
    // Cutting five characters removes the leading " and ", which would otherwise stand directly
    // after "where ". The own conditions must be at least that long here, since substr throws when
    // the start lies beyond the end.
    if (blank(condition)) {
        return std::string(own.substr(kAnd.size()));
    }
    return condition + std::string(own);
}

// The condition of the documents asked for: the warehouse condition (which ends with " and ")
// followed directly by the range or the list's condition, then the access filter after
// " and "; parts that are blank are left out with their " and ".
std::string documentCondition(const RegisterKind& kind, const RegisterLaunch& launch,
                              const framework::ListCondition& list) {
    std::string body;
    if (launch.catalogue) {
        // Only a catalogue start builds its condition from the launch's company and dates; a list
        // start takes the text that callingListCondition returned.
        const std::int32_t end = launch.dataDo == 0 ? kOpenEnd : launch.dataDo;
        body = kind.companyCondition ? " a.id_firmy=" + std::to_string(launch.idFirmy) + " and "
                                     : std::string(" ");
        body += std::string(kind.dateColumn) + " between " + std::to_string(launch.dataOd) +
                " and " + std::to_string(end);
    } else {
        body = list.condition;
    }
    const std::string access = clipped(launch.accessFilter);
    if (!access.empty()) {
        // A blank body is replaced by the filter, not extended, because a joiner with nothing
        // before it would break the statement.
        body = blank(body) ? access : body + std::string(kAnd) + access;
    }
    const std::string& warehouse = launch.warehouseCondition;
    // With nothing to follow it, the warehouse condition loses its closing joiner: "
    // a.id_magazynu=4 and " becomes " a.id_magazynu=4". The size test keeps the unsigned
    // subtraction from wrapping when the warehouse condition is empty.
    if (blank(body)) {
        return warehouse.size() >= kAnd.size() ? warehouse.substr(0, warehouse.size() - kAnd.size())
                                               : std::string();
    }
    return warehouse + body;
}

}  // namespace

// Each text returned here ends with " and ", which documentCondition relies on when it appends the
// body directly or cuts the last five characters. Combinations not tested, such as Magazyny 2 with
// IdMagazynu 0, give an empty text and so no warehouse limit.
std::string warehouseCondition(const WykazDokMagVariant& variant, std::int32_t idMagazynu,
                               std::int32_t idFirmy) {
    if (variant.Magazyny == 0 && variant.IdMagazynu == 0) {
        return " a.id_magazynu=" + std::to_string(idMagazynu) + " and ";
    }
    if (variant.Magazyny == 1 && variant.IdMagazynu == 0) {
        return " a.id_magazynu in (select f.id_magazynu from magazyn f where f.id_firmy=" +
               std::to_string(idFirmy) + ") and ";
    }
    if (variant.Magazyny == 2 && variant.IdMagazynu > 0) {
        return " a.id_magazynu=" + db::sqlNumber(variant.IdMagazynu) + " and ";
    }
    return {};
}

RegisterStatements registerStatements(const RegisterKind& kind, const RegisterLaunch& launch) {
    framework::ListCondition list;
    if (!launch.catalogue) {
        list = framework::callingListCondition(launch.filtr, launch.filtrSql, launch.order,
                                               kind.listPrefix, "a.");
    }
    RegisterStatements out;
    out.condition = documentCondition(kind, launch, list);
    // A list's order holds only the sort columns and gets " order by " here, while
    // kind.catalogueOrder is used as it stands and must bring its own keywords.
    out.order = launch.catalogue || blank(list.order) ? std::string(kind.catalogueOrder)
                                                      : " order by " + list.order;
    out.order = vorrun::REPLACEPROC2(out.order, "a.KONTRAHENT", "k.nazwa");
    std::string own(kind.fixedCondition);
    // A condition that already mentions the registration mode, in any letter case, keeps its own
    // choice of modes; the default is added only when the name is absent from it.
    if (kind.registerModeCondition &&
        lowerCase(out.condition).find("trybrejestracji") == std::string::npos) {
        own += kRegisterModeCondition;
    }
    // Both statements share this text, so the progress count covers the same conditions as the
    // rows. Only the main statement takes the order.
    const std::string rest = whereRest(out.condition, own);
    if (kind.rows == RegisterRows::Warehouse) {
        out.count = std::string(kCountMag) + rest;
        out.main = std::string(kSelectMag) + rest + out.order;
    } else {
        out.count = std::string(kCountHandl) + rest;
        out.main = std::string(kSelectHandl) + rest + out.order;
    }
    return out;
}

}  // namespace qv::analyses
