// The statement of the summary histories: the positions of the range aggregated per article on
// the server (one group-by subquery), each position paired through ID_POZ_KORYGOWANEJ with the
// position it corrects (a plain position with itself), joined with the article, its unit and
// category, in the order of the launch context.

#include <string>
#include <string_view>

#include "analyses/historia_sumaryczna.h"
#include "framework/sql_text.h"
#include "platform/db/result_channel.h"
#include "platform/runtime/values/text.h"

namespace qv::analyses {
namespace {

// Upper bound used when the end date is 0. Dates go into the statement as whole numbers, so the
// bound is one too.
constexpr std::int32_t kOpenEnd = 99999;

// The receipts' purchase value of a position, less the paired position's when it is a
// correction: its quantity in its own unit (to 4 places) times its report price, to the grosz,
// converted with the VAT code when the document's prices are on the other basis.
constexpr const char* kReceiptNet =
    "case when r.POZ_KOREKTY is null  then case when dm.brutto_netto='Netto' then "
    "ROUND(round(r.ILOSC / r.PRZELICZNIK,4) * r.CENA_NETTO_RAP,2) else  "
    "dbo.QD_Func_ObliczNetto(ROUND(round(r.ILOSC / r.PRZELICZNIK,4) * "
    "r.CENA_BRUTTO_RAP,2),r.kod_vat) end   else case when dm.brutto_netto='Netto' then "
    "ROUND(round(r.ILOSC / r.PRZELICZNIK,4) * r.CENA_NETTO_RAP,2) - ROUND(round(pk.ILOSC "
    "/ pk.PRZELICZNIK,4) * pk.CENA_NETTO_RAP,2) else "
    "dbo.QD_Func_ObliczNetto(ROUND(round(r.ILOSC / r.PRZELICZNIK,4) * "
    "r.CENA_BRUTTO_RAP,2),r.kod_vat)-dbo.QD_Func_ObliczNetto(ROUND(round(pk.ILOSC / "
    "pk.PRZELICZNIK,4) * pk.CENA_BRUTTO_RAP,2),pk.kod_vat) end end ";

// Mirror of the net expression: documents priced net are converted to gross, documents priced
// gross are taken as they are. Rounding comes in two steps, so 10 at a PRZELICZNIK of 3 is 3.3333,
// and at 2.00 that makes 6.67. For a correction both sides are rounded and converted separately
// before they are subtracted.
constexpr const char* kReceiptGross =
    "case when r.POZ_KOREKTY is null   then case when dm.brutto_netto='Netto' then "
    "dbo.QD_Func_ObliczBrutto(ROUND(round(r.ILOSC / r.PRZELICZNIK,4) * "
    "r.CENA_NETTO_RAP,2), r.KOD_VAT)  else ROUND(round(r.ILOSC / r.PRZELICZNIK,4) * "
    "r.CENA_BRUTTO_RAP,2) end  else case when dm.brutto_netto='Netto' then "
    "dbo.QD_Func_ObliczBrutto(ROUND(round(r.ILOSC / r.PRZELICZNIK,4) * "
    "r.CENA_NETTO_RAP,2), r.KOD_VAT) -  dbo.QD_Func_ObliczBrutto(ROUND(round(pk.ILOSC / "
    "pk.PRZELICZNIK,4) * pk.CENA_NETTO_RAP,2), pk.KOD_VAT) else ROUND(round(r.ILOSC / "
    "r.PRZELICZNIK,4) *  r.CENA_BRUTTO_RAP,2) - ROUND(round(pk.ILOSC / pk.PRZELICZNIK,4) "
    // The issues' purchase value (gross; the net one reads hp.WARTOSC_ZAKUPU) and the position
    // kinds each price basis counts.
    "* pk.CENA_BRUTTO_RAP,2) end end ";

// Starts with a comma because issuesSql() puts it straight after the quantity column. Kind 'R'
// counts its stored purchase value, or 0 when no history row is joined or when a correction left
// the quantity unchanged; each branch of kind 'P' gives 0.
constexpr const char* kIssuePurchaseGross =
    ", sum(case when r.RODZAJ_POZYCJI = 'R'            then case when r.POZ_KOREKTY is "
    "null                        then "
    "isnull(hp.WARTOSC_ZAKUPU_BRUTTO,0)                      when r.ILOSC - pk.ILOSC = "
    "0                        then 0                      else "
    "isnull(hp.WARTOSC_ZAKUPU_BRUTTO,0)                      end          when "
    "r.RODZAJ_POZYCJI = 'P'            then case when r.POZ_KOREKTY is "
    "null                        then 0                      when r.CENA_NETTO_R <> "
    "pk.CENA_NETTO_R or r.CENA_BRUTTO_R <> pk.CENA_BRUTTO_R                        then "
    "0                       else                        0                      "
    "end          end) wartosc";

// Besides 'R' this admits 'P' corrections whose quantity did not change; "and" binds tighter than
// "or", so the added tests apply to 'P' alone. The second part drops corrections that changed
// neither price nor quantity.
constexpr const char* kIssueKindsPurchase =
    " and (r.RODZAJ_POZYCJI = 'R' or r.RODZAJ_POZYCJI = 'P' and r.POZ_KOREKTY is not "
    "null and r.ILOSC = pk.ILOSC) and     not (r.POZ_KOREKTY is not null and "
    "pk.CENA_NETTO_R = r.CENA_NETTO_R and pk.CENA_BRUTTO_R = r.CENA_BRUTTO_R and "
    "pk.ILOSC = r.ILOSC)";

// At a catalogue price the value follows from the quantity alone, so a correction from 10 to 10
// pieces is dropped even when its own price changed.
constexpr const char* kIssueKindsCatalogue =
    " and r.RODZAJ_POZYCJI = 'R' and     not (r.POZ_KOREKTY is not null and pk.ILOSC = "
    "r.ILOSC)";

// Here a correction that changed just the price has to stay, because the real value sums its price
// difference; it is dropped when both prices and the quantity are equal.
constexpr const char* kIssueKindsReal =
    " and r.RODZAJ_POZYCJI = 'R' and     not (r.POZ_KOREKTY is not null and "
    "pk.CENA_NETTO_R = r.CENA_NETTO_R and pk.CENA_BRUTTO_R = r.CENA_BRUTTO_R and "
    "pk.ILOSC = r.ILOSC)";

// The search resumes behind the inserted text, so a replacement containing the searched text is
// not replaced again. The searched text must not be empty: it would be found at every position and
// the loop would not end.
void replaceAll(std::string& text, std::string_view what, std::string_view with) {
    for (std::size_t at = text.find(what); at != std::string::npos;
         at = text.find(what, at + with.size())) {
        text.replace(at, what.size(), with);
    }
}

std::string number(double value) {
    return db::sqlNumber(value);
}

// The contractor limit: the tables and the condition of "Dostawca" 1 to 3 (others: none).
struct ContractorPieces {
    // Spliced into the "from" list as it stands, so it has to bring its own commas: a leading one
    // for receipts, where it follows "artykul a", and a trailing one for issues, where it stands
    // before it.
    std::string tables;
    std::string condition;
};
ContractorPieces contractorPieces(const HistoryKind& kind, const framework::HistoryVariant& v) {
    // The tables must supply the alias d for the document and, for the group limits, kon for the
    // contractor.
    constexpr const char* kDocument =
        " and r.ID_DOK_MAGAZYNOWEGO=d.ID_DOK_MAGAZYNOWEGO and d.ID_KONTRAHENTA=";
    constexpr const char* kContractor =
        " and r.ID_DOK_MAGAZYNOWEGO=d.ID_DOK_MAGAZYNOWEGO and "
        "d.ID_KONTRAHENTA=kon.ID_KONTRAHENTA and ";
    // 2 and 3 share the tables and the id field and differ just in the column compared. For other
    // values both texts stay empty, which leaves the statement open to every contractor.
    switch (v.Dostawca) {
        case 1:
            return {std::string(kind.contractorTables[0]), kDocument + number(v.IdKontrahenta)};
        case 2:
            return {std::string(kind.contractorTables[1]),
                    kContractor + std::string("kon.ID_KLASYFIKACJI=") + number(v.IdGrupy)};
        case 3:
            return {std::string(kind.contractorTables[1]),
                    kContractor + std::string("kon.ID_GRUPY=") + number(v.IdGrupy)};
        default:
            return {};
    }
}

// The conditions every form joins after the article's: category, invoiced (where the form has
// it), contractor, calling list, access; and the order clause.
struct Conditions {
    // Each condition is either empty or begins with " and ", so the forms can join them in any
    // order after their own first condition. The order clause is never empty.
    std::string category;
    std::string invoiced;
    std::string contractor;
    std::string list;
    std::string access;
    std::string marked;
    std::string orderClause;
};

Conditions conditions(const HistoryKind& kind, const framework::HistoryVariant& v,
                      const HistoryContext& c, const ContractorPieces& contractor) {
    Conditions out;
    // A category id of 0 or less means no limit. The alias a is the article inside the subquery,
    // so the rows are cut down before they are summed.
    if (v.IdKategorii > 0) {
        out.category = " and a.id_kategorii=" + std::to_string(v.IdKategorii);
    }
    if (v.Fakturowane != 0) {
        out.invoiced = " and r.id_dok_handlowego is not null";
    }
    out.contractor = contractor.condition;
    std::string order;
    // The launch context picks both the row limit and the order: the stock list limits by
    // warehouse, the document list by marked documents, and any other caller by its own filter.
    if (c.kontekst == "STAN_MAG") {
        out.list = " and a.id_magazynu=" + std::to_string(c.idMagazynu);
        order = kind.stockCatalogueOrder;
    } else if (c.kontekst == "QD_ZEST_DM") {
        // The marks are matched by the user's id, taken from the context, so marks stored under
        // another id do not enter the report.
        out.marked =
            " and (r.id_dok_magazynowego in (select id from zaznaczone where uzycie=1 and "
            "id_sesji=" +
            std::to_string(c.idUzytkownika) + "))";
        order = " art.nazwa";
    } else {
        // The list's condition on the articles' alias "a.", its order on the outer "art.";
        // a list without an order sorts by name.
        const framework::ListCondition list =
            framework::callingListCondition(c.filtr, c.filtrSql, {}, "ART:", "a.");
        if (!clipped(list.condition).empty()) {
            out.list = " and " + list.condition;
        }
        // A second call is needed because the order stands outside the subquery, where the alias
        // "a." does not exist, while the filter above belongs inside it.
        order = framework::callingListCondition({}, {}, c.order, "ART:", "art.").order;
        if (clipped(order).empty()) {
            order = " art.nazwa";
        }
    }
    // Inside this nested select the alias a means the warehouse document and hides the article of
    // the same alias, so the access filter must name its columns as those of dokument_magazynowy.
    if (!clipped(c.accessFilter).empty()) {
        out.access =
            " and r.id_dok_magazynowego in (select a.id_dok_magazynowego from "
            "dokument_magazynowy a where " +
            c.accessFilter + ")";
    }
    // The category name goes first so that the rows of a category arrive together; printRow()
    // detects its breaks by comparing neighbouring rows. Within a category the chosen order still
    // holds.
    out.orderClause =
        v.GrupujWKategorie == 1 ? " order by k.NAZWA, " + order : " order by " + order;
    return out;
}

std::string dateRange(const HistoryContext& c) {
    // Both ends belong to the range. With dataOd 80000 and dataDo 0 the text reads "between 80000
    // and 99999".
    return "  and     r.DATA between " + std::to_string(c.dataOd) + " and " +
           std::to_string(c.dataDo == 0 ? kOpenEnd : c.dataDo);
}

std::string receiptsSql(const HistoryKind& kind, const framework::HistoryVariant& v,
                        const HistoryContext& c) {
    const ContractorPieces contractor = contractorPieces(kind, v);
    const Conditions w = conditions(kind, v, c, contractor);
    // Closes the subquery opened in the select and names it s. Grouping by article gives one row
    // each, and the comma leads on to the outer tables.
    const std::string tail = "  group by r.ID_ARTYKULU) s,";
    // These are plain equalities, so an article without a matching category or unit yields no row.
    const std::string where =
        " where art.ID_ARTYKULU = s.id_art"
        " and   art.ID_KATEGORII = k.ID_KATEGORII"
        " and   art.ID_JEDNOSTKI = j.ID_JEDNOSTKI";
    if (v.ZakupSprzedaz == 0) {
        // printRow() reads the columns by position, so their order is fixed: index, name,
        // quantity, remaining, unit, category, value. A plain position of 10 with 4 issued counts
        // 10 and 6 remaining; a correction of 10 to 8 with nothing issued counts -2 in both. DM is
        // joined because the value expression asks whether the document is priced net or gross.
        return "select art.INDEKS_KATALOGOWY, art.NAZWA, s.ILOSC, s.pozostalo, j.SKROT, "
               "k.nazwa, s.wartosc_bylo from (select  r.ID_ARTYKULU id_art,  sum(case when "
               "r.POZ_KOREKTY is null            then r.ILOSC          else r.ILOSC - pk.ILOSC  "
               "   end) ilosc,  sum(case when r.POZ_KOREKTY is null            then r.ILOSC - "
               "r.WYDANO          else r.ILOSC-r.WYDANO-pk.ILOSC+pk.WYDANO     end) pozostalo,  "
               "sum((" +
               std::string(v.BruttoNetto == 1 ? kReceiptGross : kReceiptNet) +
               ")) wartosc_bylo "
               "  from    A1_POZYCJA pk,"
               "  A1_POZYCJA r,"
               "  DOKUMENT_MAGAZYNOWY DM, "
               "  artykul a" +
               contractor.tables +
               "  where   r.ID_POZ_KORYGOWANEJ = pk.ID_POZ_DOK_MAG "
               "  and     DM.ID_DOK_MAGAZYNOWEGO=pk.ID_DOK_MAGAZYNOWEGO "
               "  and     r.ID_ARTYKULU = a.ID_ARTYKULU " +
               w.category + w.invoiced + w.contractor + w.list + w.access +
               "  and     r.RODZAJ_POZYCJI = 'P'"
               "  and     r.TRYBREJESTRACJI = 0"
               "  and     r.RODZAJ_ARTYKULU <>'U'" +
               dateRange(c) + w.marked + tail + " artykul art, jednostka j, kategoria_artykulu k" +
               where + w.orderClause;
    }
    const std::string column = v.BruttoNetto == 1 ? "cena_brutto" : "cena_netto";
    // The seventh column is now a unit price that printRow() multiplies by the quantity, so no
    // value is summed and the document table is not needed. The price is joined with an outer
    // join, which keeps articles that have no price in the chosen list. Corrections that left the
    // quantity unchanged add nothing here and are excluded.
    return "select art.INDEKS_KATALOGOWY, art.NAZWA, s.ILOSC, s.pozostalo, j.SKROT, k.nazwa, "
           "ca." +
           column +
           " from"
           " (select  r.ID_ARTYKULU id_art,"
           "  sum(case when r.POZ_KOREKTY is null"
           "            then r.ILOSC"
           "          else r.ILOSC - pk.ILOSC"
           "     end) ilosc,"
           "  sum(case when r.POZ_KOREKTY is null"
           "            then r.ILOSC - r.WYDANO"
           "          else r.ILOSC-r.WYDANO-pk.ILOSC+pk.WYDANO"
           "     end) pozostalo"
           "  from    A1_POZYCJA pk,"
           "  A1_POZYCJA r,"
           "  artykul a" +
           contractor.tables +
           "  where   r.ID_POZ_KORYGOWANEJ = pk.ID_POZ_DOK_MAG"
           "  and     r.ID_ARTYKULU = a.ID_ARTYKULU" +
           w.category + w.contractor + w.list + w.access +
           "  and     r.RODZAJ_POZYCJI = 'P'"
           "  and     r.RODZAJ_ARTYKULU <>'U'" +
           dateRange(c) + "  and     not (r.POZ_KOREKTY is not null and pk.ILOSC = r.ILOSC)" +
           w.marked + tail +
           " jednostka j, kategoria_artykulu k, artykul art LEFT OUTER JOIN cena_artykulu_v ca "
           "with (nolock) ON (ca.ID_ARTYKULU = art.ID_ARTYKULU and ca.ID_CENY = " +
           number(v.IdCeny) + ")" + where + w.orderClause;
}

// The five pieces of the issues' statement that the price basis chooses.
struct IssuePieces {
    // Two pieces belong to the outer select, column and outerJoin; the other three go inside the
    // subquery. A value or join left empty simply disappears from the text.
    std::string column;
    std::string value;
    std::string join;
    std::string kinds;
    std::string outerJoin;
};

IssuePieces issuePieces(const framework::HistoryVariant& v) {
    const bool gross = v.BruttoNetto == 1;
    switch (v.ZakupSprzedaz) {
        case 0: {
            std::string value = kIssuePurchaseGross;
            if (!gross) {
                // The net text is made from the gross one by renaming the column, so both share
                // the same cases and a change to the constant affects both.
                replaceAll(value, "hp.WARTOSC_ZAKUPU_BRUTTO", "hp.WARTOSC_ZAKUPU");
            }
            // The history row is joined with an outer join, so a position without one still counts
            // its quantity, with a purchase value of 0.
            return {"s.wartosc",
                    value,
                    " LEFT OUTER JOIN HIST_MAG_POM hp ON (r.ID_POW_KOREKTY = hp.ID_POZ)",
                    kIssueKindsPurchase,
                    {}};
        }
        case 1:
            // No value is summed on this basis: the column is the price itself and printRow()
            // works out the value from it.
            return {std::string("ca.") + (gross ? "cena_brutto" : "cena_netto"),
                    {},
                    {},
                    kIssueKindsCatalogue,
                    " LEFT OUTER JOIN cena_artykulu_v ca with (nolock) ON (ca.ID_ARTYKULU = "
                    "art.ID_ARTYKULU and ca.ID_CENY = " +
                        number(v.IdCeny) + ")"};
        default: {
            const std::string price = gross ? "CENA_BRUTTO_R" : "CENA_NETTO_R";
            // A correction counts its difference. For 10 pieces going from 5.00 to 4.50 the price
            // branch gives 10 * (4.50 - 5.00) = -5.00; for 10 pieces becoming 8 at 5.00 the
            // quantity branch gives 5.00 * (8 - 10) = -10.00. The price test looks at net and
            // gross alike, whichever is being summed.
            return {"s.wartosc",
                    ", sum(case when r.POZ_KOREKTY is null             then r.ILOSC * r." + price +
                        "           when r.CENA_NETTO_R <> pk.CENA_NETTO_R or r.CENA_BRUTTO_R "
                        "<> pk.CENA_BRUTTO_R"
                        "             then r.ILOSC * (r." +
                        price + " - pk." + price + ")" +
                        "           when r.ILOSC - pk.ILOSC <> 0"
                        "             then r." +
                        price + " * (r.ILOSC - pk.ILOSC)" + "           end) wartosc",
                    {},
                    kIssueKindsReal,
                    {}};
        }
    }
}

std::string issuesSql(const HistoryKind& kind, const framework::HistoryVariant& v,
                      const HistoryContext& c) {
    const ContractorPieces contractor = contractorPieces(kind, v);
    const Conditions w = conditions(kind, v, c, contractor);
    const IssuePieces p = issuePieces(v);
    // The order of the tables matters: a join binds tighter than a comma, so r and art stand last
    // in their lists, directly before the joins whose conditions name them. The columns are again
    // read by position, with the figure sixth and the PKWiU seventh.
    return "select art.INDEKS_KATALOGOWY, art.NAZWA, s.ILOSC, j.SKROT, k.nazwa, " + p.column +
           " ,art.pkwiu "
           " from "
           " (select  r.ID_ARTYKULU id_art,"
           "  sum(case when r.POZ_KOREKTY is null"
           "            then r.ILOSC"
           "          else r.ILOSC - pk.ILOSC"
           "     end) ilosc" +
           p.value + "  from    A1_POZYCJA pk," + contractor.tables + "  artykul a," +
           "  A1_POZYCJA r" + p.join +
           "  where   r.ID_POZ_KORYGOWANEJ = pk.ID_POZ_DOK_MAG "
           "  and     a.ID_ARTYKULU = r.ID_ARTYKULU " +
           w.category + w.invoiced + w.contractor + w.list + w.access +
           "  and     r.TRYBREJESTRACJI = 0" + dateRange(c) + p.kinds + w.marked +
           "  group by r.ID_ARTYKULU) s,"
           " jednostka j, kategoria_artykulu k,artykul art" +
           p.outerJoin +
           " where art.ID_ARTYKULU = s.id_art"
           " and   art.ID_KATEGORII = k.ID_KATEGORII"
           " and   art.ID_JEDNOSTKI = j.ID_JEDNOSTKI" +
           w.orderClause;
}

}  // namespace

std::string historiaSumarycznaSql(const HistoryKind& kind, const framework::HistoryVariant& v,
                                  const HistoryContext& c) {
    // The two forms return different columns: receipts have the remaining quantity in fourth
    // place, issues do not. The kind's remainingColumns has to agree with receipts, or printRow()
    // would read the columns after the quantity one place off.
    return kind.receipts ? receiptsSql(kind, v, c) : issuesSql(kind, v, c);
}

}  // namespace qv::analyses
