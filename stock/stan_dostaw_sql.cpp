// The statement of the state of deliveries: the receipt history joined to what the server
// function says was issued from and reserved on every delivery, in the order the grouping asks
// for, with the conditions of the variant, the launch context and the user's access.

#include <string>

#include "framework/printout_texts.h"
#include "framework/sql_text.h"
#include "platform/db/result_channel.h"
#include "platform/runtime/values/text.h"
#include "stock/stan_dostaw.h"

namespace qv::stock {
namespace {

// Stands in for an end date of 0. Left as 0, the upper bound would lie below the start and the
// range would match no delivery.
constexpr std::int32_t kOpenEnd = 99999;

// The modes of the server function: the usage codes of the marks it honours.
constexpr std::int32_t kStockCatalogue = 0;
// The same code as in the uzycie=1 condition that stanDostawContext builds; the two must change
// together.
constexpr std::int32_t kMarkedDocuments = 1;
constexpr std::int32_t kMarkedArticles = 10;

bool blank(std::string_view text) {
    return clipped(text).empty();
}

// The variant's signatures, each quoted, joined by ","; empty when none is given.
std::string signatureList(const framework::HistoryVariant& v) {
    std::string list;
    for (const std::string* syg : {&v.Syg1, &v.Syg2, &v.Syg3, &v.Syg4}) {
        // Blank signatures are skipped, so gaps leave no empty entry: "PZ", blank, "PW", blank
        // gives 'PZ','PW'. With four blanks the list is empty and the caller must leave out the
        // condition, since "in ()" is not valid SQL.
        if (blank(*syg)) {
            continue;
        }
        if (!list.empty()) {
            list += ",";
        }
        list += '\'';
        list += framework::PodwojApostrofy(*syg);
        list += '\'';
    }
    return list;
}

// Dostawca chooses the column, and IdGrupy means a classification in case 2 and a price group in
// case 3. Any other value sets no limit on the contractor.
std::string contractorCondition(const framework::HistoryVariant& v) {
    switch (v.Dostawca) {
        case 1:
            return " and h.ID_KONTRAHENTA=" + db::sqlNumber(v.IdKontrahenta);
        case 2:
            return " and h.ID_KLASYFIKACJI_KONTR=" + db::sqlNumber(v.IdGrupy);
        case 3:
            return " and h.ID_GRUPY_KONTR=" + db::sqlNumber(v.IdGrupy);
        default:
            return {};
    }
}

// The sort clause. A list without a sort order of its own adds nothing between the group
// column and the positions' order.
std::string sortClause(std::uint8_t grouping, const std::string& order) {
    // The group column has to come first, because the printing opens a new group whenever the name
    // changes from one article to the next. Grouped by category from the stock list this gives
    // k.nazwa, a.nazwa, then date and position number; the number settles the order of deliveries
    // of the same day.
    const bool own = !blank(order);
    switch (grouping) {
        case 1:
            return " order by k.nazwa" + (own ? ", " + order : std::string()) +
                   " , h.data_pozycji, h.id_poz_dok_mag";
        case 2:
            return " order by h.nazwa_kontrahenta" + (own ? ", " + order : std::string()) +
                   " , h.data_pozycji, h.id_poz_dok_mag";
        default:
            return " order by " + (own ? order + ", " : std::string()) +
                   "h.data_pozycji, h.id_poz_dok_mag";
    }
}

// Returned without an alias because both price sources are read by these names: the price list as
// ca. and the deliveries as t.
std::string priceColumnName(const framework::HistoryVariant& v) {
    return v.BruttoNetto == 1 ? "cena_brutto" : "cena_netto";
}

}  // namespace

std::uint8_t stanDostawGrouping(const framework::HistoryVariant& variant) {
    // With both settings 0 the result is 1. With Szczegoly 1 and GrupujWKategorie 0 it is 0, and a
    // GrupujWKategorie of 1 or 2 passes through unchanged.
    if (variant.Szczegoly == 0 && variant.GrupujWKategorie == 0) {
        return 1;
    }
    return variant.GrupujWKategorie;
}

std::optional<StanDostawContext> stanDostawContext(
    std::string_view kontekst, std::int32_t idMagazynu, std::int32_t idUzytkownika,
    std::string_view filtr, std::string_view filtrSql, std::string_view order) {
    StanDostawContext context;
    // The stock list has no marks; its limit is the warehouse of the article.
    if (kontekst == "STAN_MAG") {
        context.mode = kStockCatalogue;
        context.condition = " and a.id_magazynu=" + std::to_string(idMagazynu);
        context.order = " a.nazwa";
    } else if (kontekst == "QD_ZEST_DM") {
        context.mode = kMarkedDocuments;
        context.order = " a.nazwa";
        // The marks are kept per user: the user's number is compared with id_sesji, so documents
        // marked by others stay out.
        context.marked =
            " and (h.id_dok_magazynowego in (select id from zaznaczone where uzycie=1 and "
            "id_sesji=" +
            std::to_string(idUzytkownika) + "))";
    } else if (kontekst == "QD_AnalArtykulu") {
        context.mode = kMarkedArticles;
        // The list's own filter is written for the prefix "ART:" and is handed over together with
        // "a.", the alias of the article table in the statement.
        const framework::ListCondition list =
            framework::callingListCondition(filtr, filtrSql, order, "ART:", "a.");
        // The "and" is added just when there is a condition to follow it; on its own it would
        // break the statement. The marks need no text here, as this context leaves them to the
        // server function through the mode.
        if (!blank(list.condition)) {
            context.condition = " and " + list.condition;
        }
        context.order = list.order;
    } else {
        return std::nullopt;
    }
    return context;
}

std::string stanDostawStatement(const StanDostawQuery& query) {
    const framework::HistoryVariant& v = query.variant;
    const bool byCategory = query.grouping == 1;
    const bool salePrices = v.ZakupSprzedaz != 0;
    const std::string od = std::to_string(query.dataOd);
    // Used both as an argument of the server function and in the where clause, so the two cover
    // the same days.
    const std::string doDnia = std::to_string(query.dataDo == 0 ? kOpenEnd : query.dataDo);

    std::string sql = "select ";
    // The first and the sixth column trade places with the grouping, so the group's name comes
    // first in either case. Without grouping the contractor stands here.
    sql += byCategory ? "  k.nazwa," : "  h.nazwa_kontrahenta,";
    sql += "  a.nazwa,";
    sql += "  a.indeks_katalogowy,";
    // A delivery with a correction shows the number of its last correction instead of the
    // document's own.
    sql += "  case when t.numer_ost_kor='' then  h.numerdm else t.numer_ost_kor end as numerdm,";
    sql += "  h.data_pozycji,";
    sql += byCategory ? "  h.nazwa_kontrahenta," : "  k.nazwa,";
    sql += "  h.numerdh,";
    sql += "  h.data_dokh,";
    // 10 delivered, 4 issued and 1 reserved leave 5.
    sql += "  t.bylo, (t.bylo-t.wydano-t.zarezerwowano) as pozostalo,";
    sql += "  j.skrot,";
    sql += "  h.korekta,";
    // The alias ca exists only through the price join below, so both must hang on the same
    // condition.
    sql += (salePrices ? " ca." : " t.") + priceColumnName(v);
    sql += ",";
    sql += "  t.wartosc ";
    sql += " from ARTYKUL a ";
    // Inner joins throughout: an article without a category or unit, or a receipt position the
    // server function does not return, is missing from the printout.
    sql += " inner join KATEGORIA_ARTYKULU k on (a.id_kategorii = k.id_kategorii) ";
    sql += " inner join JEDNOSTKA j on (a.id_jednostki = j.id_jednostki) ";
    sql += " inner join HISTORIA_PRZYCHODOW h on (a.id_artykulu = h.id_artykulu) ";
    sql += " inner join QF_Func_RozchodyDostawArtykulow (" + std::to_string(query.context.mode) +
           "," + std::to_string(query.idUzytkownika) + "," + od + "," + doDnia +
           ") t on (h.id_poz_dok_mag=t.id_pozycji) ";
    if (salePrices) {
        // An outer join, so a delivery whose article has no price in the chosen list is still
        // printed.
        sql +=
            " LEFT OUTER JOIN cena_artykulu_v ca with (nolock) ON (ca.ID_ARTYKULU = "
            "h.ID_ARTYKULU and ca.ID_CENY = " +
            db::sqlNumber(v.IdCeny) + ")";
    }
    sql += " where ";
    // Both ends belong to the range. This is the one condition without an "and" in front;
    // everything added after it brings its own.
    sql += " h.data_pozycji between " + od + " and " + doDnia;
    // The category and the invoiced conditions begin without a blank, as they always have.
    if (v.IdKategorii > 0) {
        sql += "and a.id_kategorii=" + std::to_string(v.IdKategorii);
    }
    if (v.Fakturowane != 0) {
        sql += "and h.id_dokumentu_handlowego is not null";
    }
    if (const std::string list = signatureList(v); !list.empty()) {
        sql += " and h.sygnatura in (" + list + ")";
    }
    if (salePrices) {
        // Applies to sale prices alone. A comparison with NULL is not true in SQL, so rows without
        // a value in korekta drop out as well.
        sql += " and h.korekta <> 2";
    }
    sql += contractorCondition(v);
    sql += query.context.condition;
    sql += query.context.marked;
    // Inside the subquery "a" is the document table and hides the article alias of the outer
    // statement, which is what the filter's "a." columns need. Put directly into the outer where
    // clause, they would be looked up in the articles.
    if (!blank(query.accessFilter)) {
        sql +=
            " and h.id_dok_magazynowego in (select a.id_dok_magazynowego from "
            "dokument_magazynowy a where " +
            query.accessFilter + ")";
    }
    sql += sortClause(query.grouping, query.context.order);
    return sql;
}

}  // namespace qv::stock
