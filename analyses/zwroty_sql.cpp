// What the two statements of returns share: the identifier a variant prints, the articles a
// launch selects, and the statements themselves, which differ in their history, their columns
// and the blank after the join.

#include "analyses/zwroty.h"
#include "framework/sql_text.h"

namespace qv::analyses {
namespace {

constexpr std::int32_t kOpenEnd = 99999;
constexpr std::string_view kByName = " a.nazwa,a.id_artykulu";

bool blank(std::string_view text) {
    return text.find_first_not_of(' ') == std::string_view::npos;
}

std::string servicesCondition(const ZwrotyQuery& query) {
    return query.pomijajUslugi == 1 ? " and a.rodzaj<>'Usługa' " : "";
}

// From the unit's join to the end: the range (an open end up to day 99999), the articles, the
// access filter and the order.
std::string statementTail(const ZwrotyQuery& query) {
    const std::string access =
        blank(query.accessFilter)
            ? std::string()
            : " and h.id_dokumentu in (select a.id_dok_magazynowego from dokument_magazynowy a "
              "where " +
                  query.accessFilter + ")";
    return " and   a.id_jednostki = j.id_jednostki" + std::string(" and   h.data between ") +
           std::to_string(query.dataOd) + " and " +
           std::to_string(query.dataDo == 0 ? kOpenEnd : query.dataDo) + query.articles.condition +
           access + " order by " + query.articles.order;
}

}  // namespace

ZwrotyIdentifier zwrotyIdentifier(std::uint8_t drukujIndeks) {
    switch (drukujIndeks) {
        case 0:
            return {"''", "Brak indeksu"};
        case 1:
            return {"a.INDEKS_KATALOGOWY", "Indeks katalogowy"};
        case 2:
            return {"a.INDEKS_HANDLOWY", "Indeks handlowy"};
        default:
            return {"a.KOD_KRESKOWY", "Kod kreskowy"};
    }
}

ZwrotyArticles zwrotyArticles(std::string_view kontekst, std::string_view filtr,
                              std::string_view filtrSql, std::string_view order,
                              std::int32_t idMagazynu) {
    const std::string warehouse = " and a.id_magazynu=" + std::to_string(idMagazynu);
    if (kontekst == "STAN_MAG") {
        return {warehouse, std::string(kByName)};
    }
    const framework::ListCondition list =
        framework::callingListCondition(filtr, filtrSql, order, "ART:", "a.");
    ZwrotyArticles articles;
    // A list that limits nothing would list every company's returns.
    articles.condition = blank(list.condition) ? warehouse : " and " + list.condition;
    articles.order = blank(list.order) ? std::string(kByName) : list.order;
    return articles;
}

std::string zwrotyDoOdbiorcowSql(const ZwrotyQuery& query) {
    return "select a.nazwa, h.data, h.ilosc, h.cena_netto_r, h.wartosc, h.wartosc_zakupu, "
           "j.skrot, h.nazwa_kontrahenta, h.numer," +
           std::string(zwrotyIdentifier(query.drukujIndeks).column) +
           " from artykul a, historia_zwrotow_odbiorcow h, jednostka j" +
           " where a.id_artykulu = h.id_artykulu" + servicesCondition(query) + statementTail(query);
}

std::string zwrotyDoDostawcowSql(const ZwrotyQuery& query) {
    return "select a.nazwa, h.data, h.ilosc, h.cena_netto_r, h.wartosc, j.skrot, "
           "h.nazwa_kontrahenta, h.numer," +
           std::string(zwrotyIdentifier(query.drukujIndeks).column) +
           " from artykul a, historia_zwrotow_dostawcow h, jednostka j" +
           " where a.id_artykulu = h.id_artykulu " + servicesCondition(query) +
           statementTail(query);
}

}  // namespace qv::analyses
