// The statements of the detailed histories, built piece by piece in the order the bridge and
// the golden texts expect: the column list with its two-blank indents, the category and
// invoiced conditions glued to the number before them, the signatures quoted.

#include <array>
#include <string>

#include "analyses/historia_szczegolowa.h"
#include "framework/printout_texts.h"
#include "platform/db/result_channel.h"
#include "platform/runtime/values/text.h"

namespace qv::analyses {
namespace {

using framework::HistoryVariant;

// Only 2 groups by contractor; every other value, 0 included, falls back to grouping by category.
constexpr std::uint8_t kByContractor = 2;

bool byContractor(const HistoryVariant& v) {
    return v.GrupujWKategorie == kByContractor;
}

std::string groupColumn(const HistoryVariant& v) {
    return byContractor(v) ? "h.nazwa_kontrahenta" : "k.nazwa";
}

// The counterpart of groupColumn: whichever name leads the row, the other one stands here, so both
// are selected and the column positions stay the same for either grouping.
std::string secondColumn(const HistoryVariant& v) {
    return byContractor(v) ? "k.nazwa" : "h.nazwa_kontrahenta";
}

// Ids are doubles, and std::to_string would write 12 as "12.000000", so they go through
// db::sqlNumber.
std::string id(double value) {
    return db::sqlNumber(value);
}

// Both ends are inclusive. A dataDo of 0 means no upper limit and becomes 99999; dataOd is used as
// it stands. The text ends in a digit, which the next condition follows directly.
std::string range(const DetailedHistoryContext& c) {
    return " h.data_pozycji between " + std::to_string(c.dataOd) + " and " +
           std::to_string(c.dataDo == 0 ? 99999 : c.dataDo);
}

// No leading blank, unlike the conditions that come later: after an open range the text reads "and
// 99999and a.id_kategorii=7". An id of 0 or less adds nothing.
std::string categoryCondition(const HistoryVariant& v) {
    return v.IdKategorii > 0 ? "and a.id_kategorii=" + std::to_string(v.IdKategorii) : "";
}

std::string invoicedCondition(const HistoryVariant& v) {
    return v.Fakturowane > 0 ? "and h.id_dokumentu_handlowego is not null" : "";
}

// The non-empty signatures in key order, each quoted with its apostrophes doubled.
std::string signatureCondition(const HistoryVariant& v) {
    // With "PZ", a blank and "O'K" the list becomes 'PZ','O''K'. Clipping serves only the
    // emptiness test; the value is quoted unclipped. With no signature left the whole condition is
    // dropped, since "in ()" is not valid SQL.
    std::string list;
    for (const std::string* syg : std::array{&v.Syg1, &v.Syg2, &v.Syg3, &v.Syg4}) {
        if (clipped(*syg).empty()) {
            continue;
        }
        list += (list.empty() ? "'" : ",'") + framework::PodwojApostrofy(*syg) + "'";
    }
    return list.empty() ? "" : " and h.sygnatura in (" + list + ")";
}

// Cases 2 and 3 share IdGrupy, so Dostawca alone decides whether that id is matched as a
// classification or as a price group. An id of 0 is not skipped: it is compared like any other.
std::string contractorCondition(const HistoryVariant& v) {
    switch (v.Dostawca) {
        case 1:
            return " and h.ID_KONTRAHENTA=" + id(v.IdKontrahenta);
        case 2:
            return " and h.ID_KLASYFIKACJI_KONTR=" + id(v.IdGrupy);
        case 3:
            return " and h.ID_GRUPY_KONTR=" + id(v.IdGrupy);
        default:
            return "";
    }
}

// The launch context's condition and the marked documents' one; the ordering base.
struct Launch {
    // Kept apart from marked because the two statements put them in different places; a launch
    // fills at most one of the two.
    std::string context;
    std::string marked;
    std::string orderBase;
};

Launch launch(const DetailedHistoryContext& c, std::string_view stockOrder) {
    if (c.kontekst == "STAN_MAG") {
        return {" and a.id_magazynu=" + std::to_string(c.idMagazynu), "", std::string(stockOrder)};
    }
    // Limits the history to the documents ticked (uzycie=1) in zaznaczone under this user's number
    // as session id. The order is fixed here, so stockOrder is ignored.
    if (c.kontekst == "QD_ZEST_DM") {
        return {"",
                " and (h.id_dok_magazynowego in (select id from zaznaczone where uzycie=1 and "
                "id_sesji=" +
                    std::to_string(c.idUzytkownika) + "))",
                " a.nazwa"};
    }
    // A list without an order sorts as the stock catalogue does: a bare " order by " fails.
    return {c.listCondition, "", c.listOrder.empty() ? std::string(stockOrder) : c.listOrder};
}

// Inside the subquery the alias a is the warehouse document and hides the outer article, so
// accessFilter must name document columns through a.
std::string accessCondition(const DetailedHistoryContext& c) {
    return c.accessFilter.empty() ? ""
                                  : " and h.id_dok_magazynowego in (select a.id_dok_magazynowego "
                                    "from dokument_magazynowy a where " +
                                        c.accessFilter + ")";
}

// The grouping column sorts first so that the rows of one group come out together, for example "
// order by k.nazwa,  a.nazwa , h.data_pozycji".
std::string orderClause(const HistoryVariant& v, const std::string& base) {
    return " order by " + groupColumn(v) + ", " + base + " , h.data_pozycji";
}

std::string priceColumnName(const HistoryVariant& v, bool receipts) {
    // The receipts take any non-zero value as gross, the issues 1 alone.
    const bool gross = receipts ? v.BruttoNetto != 0 : v.BruttoNetto == 1;
    return gross ? "cena_brutto" : "cena_netto";
}

// The outer join keeps positions whose article has no price in the chosen list; their price comes
// out null.
std::string priceJoin(const HistoryVariant& v) {
    return " LEFT OUTER JOIN cena_artykulu_v ca with (nolock) ON (ca.ID_ARTYKULU = h.ID_ARTYKULU "
           "and ca.ID_CENY = " +
           id(v.IdCeny) + ")";
}

}  // namespace

std::string historiaPrzychodowSzczegSql(const HistoryVariant& v, const DetailedHistoryContext& c) {
    // Decides both the price's alias and whether priceJoin is added: ca exists only with that
    // join, so the two tests must agree.
    const bool purchase = v.ZakupSprzedaz == 0;
    const std::string price = priceColumnName(v, true);
    const std::string stockValue = v.BruttoNetto != 0 ? "WartoscBrutto" : "WartoscNetto";
    const Launch l = launch(c, " a.nazwa");
    std::string sql = "select ";
    for (const std::string& column :
         {groupColumn(v), std::string("a.nazwa"), std::string("a.indeks_katalogowy"),
          std::string("h.numerdm"), std::string("h.data_pozycji"), secondColumn(v),
          std::string("h.numerdh"), std::string("h.data_dokh"), std::string("h.ilosc"),
          std::string("h.ilosc2"), std::string("h.pozostalo"), std::string("h.pozostalo2"),
          std::string("j.skrot"), std::string("h.korekta"),
          std::string("ps.pozostalo_bez_rezerwacji")}) {
        // Each column brings its own trailing comma, so an expression without one has to close the
        // list.
        sql += "  " + column + ",";
    }
    sql += (purchase ? " h." : " ca.") + price + ",";
    sql += "  ps." + stockValue;
    sql += " from ARTYKUL a ";
    sql += " inner join KATEGORIA_ARTYKULU k on (a.id_kategorii = k.id_kategorii) ";
    sql += " inner join JEDNOSTKA j on (a.id_jednostki = j.id_jednostki) ";
    sql += " inner join HISTORIA_PRZYCHODOW h on (a.id_artykulu = h.id_artykulu) ";
    sql += " inner join WIDOK_POZYCJASTANU PS on (PS.IDPOZYCJI = h.id_poz_dok_mag) ";
    if (!purchase) {
        sql += priceJoin(v);
    }
    sql += " where ";
    sql += range(c);
    sql += categoryCondition(v);
    sql += invoicedCondition(v);
    sql += signatureCondition(v);
    if (!purchase) {
        sql += " and h.korekta <> 2";
    }
    sql += contractorCondition(v);
    sql += l.context;
    sql += l.marked;
    sql += accessCondition(c);
    sql += orderClause(v, l.orderBase);
    return sql;
}

std::string historiaRozchodowSzczegSql(const HistoryVariant& v, const DetailedHistoryContext& c) {
    const std::string price = priceColumnName(v, false);
    std::string valuation;
    std::string join;
    std::string condition;
    // Unlike the receipts, where any non-zero basis uses the price list, here only 1 does; values
    // other than 0 and 1 take the price stored in the history row.
    switch (v.ZakupSprzedaz) {
        case 0: {
            const std::string value = v.BruttoNetto == 1 ? "isnull(hp.WARTOSC_ZAKUPU_BRUTTO,0)"
                                                         : "isnull(hp.WARTOSC_ZAKUPU,0)";
            // Only KOREKTA 2 gives 0; both other branches yield the same value.
            valuation = " case when h.KOREKTA = 0        then " + value +
                        "      when h.KOREKTA = 2        then 0      else " + value +
                        "      end wartosc";
            join = ", HIST_MAG_POM hp";
            // Ties the comma-joined HIST_MAG_POM to its row; without it every issue would pair
            // with every row of that table. Issues with no match drop out, so isnull covers only
            // empty values in matched rows.
            condition = " and h.ID_POW_KOREKTY=hp.ID_POZ";
            break;
        }
        case 1:
            valuation = " ca." + price;
            join = priceJoin(v);
            condition = " and h.korekta <> 2";
            break;
        default:
            valuation = " h." + price;
            break;
    }
    // The article id after the name keeps articles that share a name from mixing within a group.
    const Launch l = launch(c, " a.nazwa,a.id_artykulu");
    std::string sql = "select ";
    for (const std::string& column :
         {groupColumn(v), std::string("a.nazwa"), std::string("a.indeks_katalogowy"),
          std::string("h.numerdm"), std::string("h.data_pozycji"), secondColumn(v),
          std::string("h.numerdh"), std::string("h.data_dokh"), std::string("h.ilosc"),
          std::string("h.ilosc2"), std::string("j.skrot"), std::string("h.korekta")}) {
        sql += "  " + column + ",";
    }
    sql += valuation;
    sql += " ,a.pkwiu ";
    // HISTORIA_ROZCHODOW must stay last: the text of join follows directly, and the ON of
    // priceJoin can see h but not the tables listed before the comma.
    sql += " from ARTYKUL a, KATEGORIA_ARTYKULU k, JEDNOSTKA j, HISTORIA_ROZCHODOW h";
    sql += join;
    // The issues are limited to one warehouse in every launch context, so idMagazynu must always
    // be set; the receipts use it only for STAN_MAG.
    sql += " where h.id_magazynu=" + std::to_string(c.idMagazynu);
    sql += " and   a.id_artykulu = h.id_artykulu";
    sql += " and   a.id_kategorii = k.id_kategorii";
    sql += " and   a.id_jednostki = j.id_jednostki and h.ilosc2<>0 ";
    sql += " and  " + range(c);
    sql += categoryCondition(v);
    sql += invoicedCondition(v);
    sql += signatureCondition(v);
    sql += l.marked;
    sql += accessCondition(c);
    sql += condition;
    sql += contractorCondition(v);
    sql += l.context;
    sql += orderClause(v, l.orderBase);
    return sql;
}

}  // namespace qv::analyses
