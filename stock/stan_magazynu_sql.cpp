// The article statement of the stock level report, clause by clause. Every text enters as the
// report has always sent it, blanks included; ids and day numbers are written as plain
// numbers, and the price variant is one of two known words by the time it gets here.

#include "stock/stan_magazynu_sql.h"

#include "platform/db/result_channel.h"
#include "platform/runtime/values/text.h"
#include "platform/vorrun/text_functions.h"

namespace qv::stock {
namespace {

using db::sqlNumber;

// The context value for which articleSet ignores the calling list's filter and order and prints
// the whole warehouse.
constexpr std::string_view kStanMag = "STAN_MAG";

// The clauses of the statement, each in the place the assembly gives it.
struct Clauses {
    // The defaults stand for options that are off; contractorPrice swaps this column and the next
    // for the contractor's own name and index.
    std::string nameColumn = "a.nazwa";
    std::string indexColumn = "a.indeks_katalogowy";
    std::string stockColumns;
    // Two placeholders, price and currency, hold the positions when no price prints, because the
    // rows are read by column position.
    std::string priceColumns = ",0,''";
    std::string contractorColumns = ",0,''";
    std::string categoryColumn = ",0";
    std::string unitJoin;
    std::string priceJoin;
    std::string stockJoin;
    std::string categoryTable;
    // Starts with " where " in every case articleSet covers, so the conditions after it can each
    // begin with " and ".
    std::string where;
    std::string reportConditions;
    std::string categoryCondition;
    // Ends in a comma when set, so a non-empty order has to follow it.
    std::string orderHead;
    std::string order;
};

// Day numbers go into the SQL as bare integers, compared directly with the promotion bounds and
// the history's DATA.
std::string day(std::int32_t value) {
    return std::to_string(value);
}

// The calling list's articles, or the warehouse's. A list that hands no condition at all
// leaves the warehouse to limit the articles, and one without its order keeps the warehouse
// order, so the statement always selects something sensible.
void articleSet(const StanMagazynuContext& ctx, Clauses& c) {
    const std::string warehouse = " where a.id_magazynu=" + sqlNumber(ctx.idMagazynu);
    const std::string warehouseOrder = " a.id_magazynu,a.nazwa";
    if (ctx.kontekst == kStanMag) {
        c.where = warehouse;
        c.order = warehouseOrder;
        return;
    }
    std::string condition;
    if (!clipped(ctx.filtr).empty()) {
        condition = vorrun::PRZYGOTUJFILTR(ctx.filtr, "ART:", "", "a.", "");
    }
    // The first character of filtrSql is dropped whatever it is, and the emptiness test keeps
    // substr(1) in range. With no filtr, "xa.stan>5" gives " where a.stan>5"; a lone character
    // adds nothing.
    if (!ctx.filtrSql.empty()) {
        const std::string rest = ctx.filtrSql.substr(1);
        if (!clipped(rest).empty()) {
            condition = condition.empty() ? rest : condition + " and " + rest;
        }
    }
    // A list's condition replaces the warehouse condition rather than adding to it.
    c.where = condition.empty() ? warehouse : " where " + condition;
    c.order = vorrun::PRZYGOTUJFILTR(ctx.order, "ART:", "", "a.", "");
    // The statement ends in this text after "order by", so a blank order would leave invalid SQL.
    if (clipped(c.order).empty()) {
        c.order = warehouseOrder;
    }
}

void sellingPrice(const StanMagazynuParams& par, Clauses& c) {
    if (par.DRUKUJ_CENE_SPRZEDAZY != 1) {
        return;
    }
    const std::string& w = par.WARIANT_CEN;
    // An outer join, so an article without a price in the chosen list still gets its row, with
    // null price and currency.
    c.priceJoin =
        " LEFT OUTER JOIN cena_artykulu_v ca with (nolock) ON (ca.id_artykulu = a.id_artykulu "
        "and ca.id_ceny = " +
        sqlNumber(par.ID_CENY) + ")";
    if (par.DRUKUJ_CENE_PROMOCYJNA == 0) {
        c.priceColumns = ",ca.cena_" + w + ",ca.sym_wal";
        return;
    }
    const std::string d = day(par.DATA_STANU);
    // The open half of a case expression, shared by the price and currency columns so that both
    // switch together. Both bounds count: a promotion from 10 to 20 applies on days 10, 15 and 20,
    // but not on 21. A promotional price comes with an empty currency.
    const std::string running = "case when a.promocja_od<=" + d + " and a.promocja_do>=" + d;
    const std::string promotional = isNet(par) ? "a.cena_promocji_n" : "a.cena_promocji_b";
    c.priceColumns = "," + running + " then " + promotional + " else ca.cena_" + w + " end," + " " +
                     running + " then '' else ca.sym_wal end";
}

void contractorPrice(const StanMagazynuParams& par, const StanMagazynuContext& ctx, Clauses& c) {
    if (par.DRUJUJ_CENY_KONTRAHENTA != 1) {
        return;
    }
    // The contractor and group arguments common to all four function calls; both are 0 when no
    // contractor was chosen.
    const std::string kg = sqlNumber(ctx.idKontrahenta) + "," + sqlNumber(ctx.idGrupy);
    c.contractorColumns = ",dbo.QD_Func_PobierzCenaKontrahenta (a.id_artykulu," + kg +
                          ",a.id_kategorii,'" + clipped(par.WARIANT_CEN) +
                          "'),dbo.QD_Func_PobierzWaluteCenyKontrahenta (a.id_artykulu," + kg +
                          ",a.id_kategorii,0)";
    c.nameColumn = "dbo.QD_Func_PobierzNazweArtykuluIndywidualna (a.id_artykulu," + kg + ",0)";
    c.indexColumn = "dbo.QD_Func_PobierzIndeksArtykuluIndywidualny (a.id_artykulu," + kg + ",0)";
}

void stock(const StanMagazynuParams& par, const StanMagazynuContext& ctx, Clauses& c) {
    const std::string warehouse = sqlNumber(ctx.idMagazynu);
    // The purchase values at gross prices are the history's "_Brutto" twin.
    const std::string suffix = isNet(par) ? "" : "_Brutto";
    // Closes the subselect each branch below opens. Grouping by article gives h at most one row
    // per article, so the join cannot multiply report lines.
    const std::string on = " group by id_artykulu) h ON (a.id_artykulu = h.id_artykulu)";
    // For a chosen day, stock and value are the sums of the history rows up to and including that
    // day. An article with no such rows gets nulls.
    if (!isCurrentStock(par)) {
        c.stockColumns = " ,h.stan_na_dzien, h.wartosc_na_dzien";
        c.stockJoin =
            " LEFT OUTER JOIN (select id_artykulu, sum(stan_na_dzien) stan_na_dzien,"
            "sum(wartosc_na_dzien" +
            suffix + ") wartosc_na_dzien from HISTORIA_MAGAZYNU_NA_DZIEN  with (nolock) where " +
            "id_magazynu=" + warehouse + " and DATA <= " + day(par.DATA_STANU) + on;
        return;
    }
    c.stockColumns = " ,a.stan, h.wartosc_na_dzien";
    // Without the option or the right to purchase prices, the subselect yields a constant 0, so
    // h.wartosc_na_dzien still exists for the column list.
    if (par.DRUKUJ_WARTOSC_ZAKUPU_R == 1 && ctx.prawoCenZakupu) {
        c.stockJoin = " LEFT OUTER JOIN (select id_artykulu, sum(wartosc_na_dzien" + suffix +
                      ") wartosc_na_dzien from HISTORIA_MAGAZYNU_NA_DZIEN with (nolock) where " +
                      "id_magazynu=" + warehouse + on;
    } else {
        c.stockJoin =
            " LEFT OUTER JOIN (select id_artykulu, 0 as wartosc_na_dzien from artykul with "
            "(nolock) where id_magazynu=" +
            warehouse + on;
    }
}

void category(const StanMagazynuParams& par, Clauses& c) {
    // The category table is joined through the where clause, so unlike the outer joins it drops
    // articles with no matching category.
    if (par.GRUPUJ_KATEGORIE == 1) {
        c.categoryColumn = ", kat.nazwa";
        c.categoryTable = ", kategoria_artykulu kat";
        c.categoryCondition = " and kat.id_kategorii = a.id_kategorii";
        c.orderHead = " kat.nazwa,";
    } else if (par.GRUPUJ_KATEGORIE == 2) {
        // The name is indented by one blank per level, so level 2 gets two, and kod_tree sets the
        // order instead of the name.
        c.categoryColumn = ",replicate(' ',kat.poziom)+kat.nazwa";
        c.categoryTable = ", kategoria_artykulu_tree kat";
        c.categoryCondition = " and kat.id_kategorii_tree = a.id_kategorii_tree";
        c.orderHead = " kat.kod_tree,";
    }
}

void reportConditions(const StanMagazynuParams& par, Clauses& c) {
    // An offer keeps services and articles without stock.
    if (isOffer(par)) {
        return;
    }
    c.reportConditions = " and a.rodzaj <>'Usługa'";
    if (par.POMIJAJ_STANY_ZEROWE == 1) {
        // The column must match the one stock() selects. On a chosen day, articles without history
        // rows fall out too, since null<>0 is not true.
        c.reportConditions += isCurrentStock(par) ? " and a.stan<>0" : " and h.stan_na_dzien<>0";
    }
}

void unitJoin(const StanMagazynuParams& par, Clauses& c) {
    switch (par.JEDNOSTKI) {
        case 1:
            // Completes the "jednostka j" join begun in stanMagazynuStatement. A missing or zero
            // sales unit falls back to the article's warehouse unit, as case 2 does for the
            // purchase unit.
            c.unitJoin =
                " on (j.id_jednostki = case when isnull(a.id_jednostki_sprz,0)=0 then "
                "a.id_jednostki else a.id_jednostki_sprz end) ";
            break;
        case 2:
            c.unitJoin =
                " on (j.id_jednostki = case when isnull(a.id_jednostki_zak,0)=0 then "
                "a.id_jednostki else a.id_jednostki_zak end) ";
            break;
        default:
            c.unitJoin = " on (j.id_jednostki = a.id_jednostki )";
    }
}

}  // namespace

std::string stanMagazynuStatement(const StanMagazynuParams& par, const StanMagazynuContext& ctx) {
    // Each helper fills fields no other helper writes, so the order of these calls does not
    // matter; the order of the concatenation below does.
    Clauses c;
    articleSet(ctx, c);
    sellingPrice(par, c);
    contractorPrice(par, ctx, c);
    stock(par, ctx, c);
    category(par, c);
    reportConditions(par, c);
    unitJoin(par, c);
    const std::string& w = par.WARIANT_CEN;
    // The 22 columns are matched by position in articleLine, so adding or moving one means
    // changing both. A missing unit or a factor of 0 is returned as 1, which keeps the stock's
    // division by the factor valid.
    return "select  " + c.nameColumn + " ," + c.indexColumn + " ,a.indeks_handlowy" + " ,a.pkwiu" +
           " ,a.cena_zakupu_" + w + " ,a.vat_sprzedazy" + c.stockColumns + " ,j.skrot" +
           c.priceColumns + c.contractorColumns + c.categoryColumn + " ,a.swwku" +
           " ,a.kod_kreskowy" + " ,a.nazwa2 " +
           " ,case isnull(j.przelicznik,0) when 0 then 1 else j.przelicznik end " +
           " ,a.id_artykulu,a.plu " + " ,a.jed_wagi,a.waga" +
           " from artykul a with (nolock) left outer join jednostka j with (nolock) " + c.unitJoin +
           c.priceJoin + c.stockJoin + c.categoryTable + c.where + c.reportConditions +
           c.categoryCondition + " order by " + c.orderHead + c.order;
}

// Counts the whole warehouse without the list's filter or the report's conditions, so it can
// differ from the number of rows printed.
std::string stanMagazynuCount(double idMagazynu) {
    return "select count(1) from artykul a with (nolock) where a.id_magazynu=" +
           sqlNumber(idMagazynu);
}

std::string nazwaDrzewiastaStatement(double idArtykulu) {
    return "select dbo.QF_Func_PodajNazweDrzewiastaArt(" + sqlNumber(idArtykulu) + ",0)";
}

std::string rozchodyDostawStatement(double idArtykulu, std::int32_t dzien) {
    // With "select *" the function's own column order reaches deliveryLines, which picks its
    // values by position.
    return "select * from dbo.QF_Func_RozchodyDostaw(" + sqlNumber(idArtykulu) + "," + day(dzien) +
           ")";
}

}  // namespace qv::stock
