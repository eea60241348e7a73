// The summary histories: the statement of every form built from its pieces; each form run on a
// small warehouse whose figures are worked out by hand (plain positions, corrections of quantity,
// of price and of neither, a document priced gross, a unit converter of 4); the category breaks,
// the description, the pickers, the launch contexts, the hidden prices and a failed statement;
// the difference table; both summaries at levels 1 and 2 on the demo database.

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "analyses/historia_sumaryczna.h"
#include "app/output_state.h"
#include "framework/report/report_devices.h"
#include "platform/db/demo/demo.h"
#include "platform/db/result_channel.h"
#include "platform/db/sqlite_connection.h"
#include "platform/kit/printer.h"
#include "platform/runtime/windows/scripted_screen.h"
#include "platform/temba/globals.h"
#include "platform/temba/request.h"
#include "platform/vorrun/context.h"
#include "platform/vorrun/variants.h"
#include "tests/support/company_db_fixture.h"
#include "tests/support/report_screen.h"
#include "tests/warehouse_docs/kept_pages.h"

namespace qv::analyses {
namespace {

using framework::HistoryVariant;
using temba::glo;
using Texts = std::vector<std::string>;

// The statement of each form, for the launch contexts, contractor limits, invoiced and category
// conditions named in the case.
struct StatementCase {
    // Appended to the failed comparison, so one wrong statement among seven can be told by its
    // form instead of by its long text.
    const char* what;
    const HistoryKind* kind;
    HistoryVariant v;
    HistoryContext c;
    // The whole text, compared character for character: the runs of blanks inside and between the
    // pieces count as much as the words do, so a piece that gains or loses one blank fails the
    // case.
    std::string expected;
};

// Builds a level 1 variant from the choices that change the statement. zakupSprzedaz is 0 for
// purchase prices, 1 for catalogue prices and 2 for real ones; brutto 1 means gross; dostawca is 0
// for everyone, 1 for one contractor, 2 for a classification and 3 for a price group; kategoria 0
// sets no category condition. The identifiers below are filled in whatever the choices are, so a
// statement that uses one where its form should not have it will differ from the expected text.
HistoryVariant variant(std::uint8_t zakupSprzedaz, std::uint8_t brutto, std::uint8_t dostawca,
                       std::uint8_t fakturowane, std::int32_t kategoria, bool grupuj = false) {
    HistoryVariant v;
    v.Szczegoly = 1;
    v.GrupujWKategorie = grupuj ? 1 : 0;
    v.ZakupSprzedaz = zakupSprzedaz;
    v.BruttoNetto = brutto;
    v.Dostawca = dostawca;
    // Shows up as "d.ID_KONTRAHENTA=42" when dostawca is 1; the other cases expect no 42 in their
    // text.
    v.IdKontrahenta = 42;
    // IdGrupy serves both the classification and the price group, so each gets its own number:
    // dostawca 2 must give "kon.ID_KLASYFIKACJI=7" and dostawca 3 "kon.ID_GRUPY=9". With one
    // number for both, only the column name would tell them apart.
    v.IdGrupy = dostawca == 3 ? 9 : 7;
    // Ends up in the join of the catalogue forms as "ca.ID_CENY = 4"; the purchase and real price
    // forms have no such join.
    v.IdCeny = 4;
    v.Fakturowane = fakturowane;
    v.IdKategorii = kategoria;
    return v;
}

// A launch context with distinct numbers for each role: the warehouse 3 appears only when the
// history starts from the stock catalogue ("a.id_magazynu=3"), the user 7 as the session of the
// marked documents ("id_sesji=7"). A dataDo of 0 stands for an open end, and the first case
// expects it to become "between 82500 and 99999".
HistoryContext context(const char* kontekst, std::int32_t dataDo = 82540) {
    HistoryContext c;
    c.kontekst = kontekst;
    c.idMagazynu = 3;
    c.idUzytkownika = 7;
    c.dataOd = 82500;
    c.dataDo = dataDo;
    return c;
}

// Works on its own copy, so it can wrap context() inside the table of cases. The alias "a" in the
// condition means the warehouse document of the subselect that the builder puts around it, not the
// article table, which is also called "a" in the outer query.
HistoryContext withAccess(HistoryContext c) {
    c.accessFilter = "a.ID_UZYTKOWNIKA=7";
    return c;
}

// The context of an article list, which has no warehouse condition. The expected texts show how
// the three parts are taken over: the filter "ART:ID_KATEGORII=2" becomes "and a.ID_KATEGORII=2",
// the extra condition "+a.STAN>0" becomes "and a.STAN>0", and the order "ART:INDEKS_KATALOGOWY
// desc" becomes "order by art.INDEKS_KATALOGOWY desc". The same prefix thus gives "a." inside the
// subselect and "art." outside it.
HistoryContext fromList(const char* filtr, const char* filtrSql, const char* order) {
    HistoryContext c = context("ListaArt");
    c.filtr = filtr;
    c.filtrSql = filtrSql;
    c.order = order;
    return c;
}

// Needs no database: the builder is called with hand-made variants and contexts and its text
// compared. The seven cases are picked so that each price choice, each contractor limit and each
// launch context comes up at least once, mixed with net and gross, rather than running every
// combination. A change to a shared piece is therefore expected to break several cases at once.
TEST(HistoriaSumarycznaSql, EveryFormIsBuiltFromItsPiecesInOrder) {
    const StatementCase cases[] = {
        {"receipts, purchase prices, net, every contractor, stock catalogue, open end",
         &kReceiptHistory, variant(0, 0, 0, 0, 0), context("STAN_MAG", 0),
         "select art.INDEKS_KATALOGOWY, art.NAZWA, s.ILOSC, s.pozostalo, j.SKROT, k.nazwa, "
         "s.wartosc_bylo from (select  r.ID_ARTYKULU id_art,  sum(case when r.POZ_KOREKTY is "
         "null            then r.ILOSC          else r.ILOSC - pk.ILOSC     end) ilosc,  "
         "sum(case when r.POZ_KOREKTY is null            then r.ILOSC - r.WYDANO          "
         "else r.ILOSC-r.WYDANO-pk.ILOSC+pk.WYDANO     end) pozostalo,  sum((case when "
         "r.POZ_KOREKTY is null  then case when dm.brutto_netto='Netto' then "
         "ROUND(round(r.ILOSC / r.PRZELICZNIK,4) * r.CENA_NETTO_RAP,2) else  "
         "dbo.QD_Func_ObliczNetto(ROUND(round(r.ILOSC / r.PRZELICZNIK,4) * "
         "r.CENA_BRUTTO_RAP,2),r.kod_vat) end   else case when dm.brutto_netto='Netto' then "
         "ROUND(round(r.ILOSC / r.PRZELICZNIK,4) * r.CENA_NETTO_RAP,2) - ROUND(round(pk.ILOSC "
         "/ pk.PRZELICZNIK,4) * pk.CENA_NETTO_RAP,2) else "
         "dbo.QD_Func_ObliczNetto(ROUND(round(r.ILOSC / r.PRZELICZNIK,4) * "
         "r.CENA_BRUTTO_RAP,2),r.kod_vat)-dbo.QD_Func_ObliczNetto(ROUND(round(pk.ILOSC / "
         "pk.PRZELICZNIK,4) * pk.CENA_BRUTTO_RAP,2),pk.kod_vat) end end )) wartosc_bylo   "
         "from    A1_POZYCJA pk,  A1_POZYCJA r,  DOKUMENT_MAGAZYNOWY DM,   artykul a  where   "
         "r.ID_POZ_KORYGOWANEJ = pk.ID_POZ_DOK_MAG   and     "
         "DM.ID_DOK_MAGAZYNOWEGO=pk.ID_DOK_MAGAZYNOWEGO   and     r.ID_ARTYKULU = "
         "a.ID_ARTYKULU  and a.id_magazynu=3  and     r.RODZAJ_POZYCJI = 'P'  and     "
         "r.TRYBREJESTRACJI = 0  and     r.RODZAJ_ARTYKULU <>'U'  and     r.DATA between "
         "82500 and 99999  group by r.ID_ARTYKULU) s, artykul art, jednostka j, "
         "kategoria_artykulu k where art.ID_ARTYKULU = s.id_art and   art.ID_KATEGORII = "
         "k.ID_KATEGORII and   art.ID_JEDNOSTKI = j.ID_JEDNOSTKI order by  art.nazwa"},
        {"receipts, purchase prices, gross, a classification, marked documents, invoiced, "
         "a category, grouped, access filter",
         &kReceiptHistory, variant(0, 1, 2, 1, 5, true), withAccess(context("QD_ZEST_DM")),
         "select art.INDEKS_KATALOGOWY, art.NAZWA, s.ILOSC, s.pozostalo, j.SKROT, k.nazwa, "
         "s.wartosc_bylo from (select  r.ID_ARTYKULU id_art,  sum(case when r.POZ_KOREKTY is "
         "null            then r.ILOSC          else r.ILOSC - pk.ILOSC     end) ilosc,  "
         "sum(case when r.POZ_KOREKTY is null            then r.ILOSC - r.WYDANO          "
         "else r.ILOSC-r.WYDANO-pk.ILOSC+pk.WYDANO     end) pozostalo,  sum((case when "
         "r.POZ_KOREKTY is null   then case when dm.brutto_netto='Netto' then "
         "dbo.QD_Func_ObliczBrutto(ROUND(round(r.ILOSC / r.PRZELICZNIK,4) * "
         "r.CENA_NETTO_RAP,2), r.KOD_VAT)  else ROUND(round(r.ILOSC / r.PRZELICZNIK,4) * "
         "r.CENA_BRUTTO_RAP,2) end  else case when dm.brutto_netto='Netto' then "
         "dbo.QD_Func_ObliczBrutto(ROUND(round(r.ILOSC / r.PRZELICZNIK,4) * "
         "r.CENA_NETTO_RAP,2), r.KOD_VAT) -  dbo.QD_Func_ObliczBrutto(ROUND(round(pk.ILOSC / "
         "pk.PRZELICZNIK,4) * pk.CENA_NETTO_RAP,2), pk.KOD_VAT) else ROUND(round(r.ILOSC / "
         "r.PRZELICZNIK,4) *  r.CENA_BRUTTO_RAP,2) - ROUND(round(pk.ILOSC / pk.PRZELICZNIK,4) "
         "* pk.CENA_BRUTTO_RAP,2) end end )) wartosc_bylo   from    A1_POZYCJA pk,  "
         "A1_POZYCJA r,  DOKUMENT_MAGAZYNOWY DM,   artykul a, DOKUMENT_MAGAZYNOWY d, "
         "KONTRAHENT kon  where   r.ID_POZ_KORYGOWANEJ = pk.ID_POZ_DOK_MAG   and     "
         "DM.ID_DOK_MAGAZYNOWEGO=pk.ID_DOK_MAGAZYNOWEGO   and     r.ID_ARTYKULU = "
         "a.ID_ARTYKULU  and a.id_kategorii=5 and r.id_dok_handlowego is not null and "
         "r.ID_DOK_MAGAZYNOWEGO=d.ID_DOK_MAGAZYNOWEGO and d.ID_KONTRAHENTA=kon.ID_KONTRAHENTA "
         "and kon.ID_KLASYFIKACJI=7 and r.id_dok_magazynowego in (select "
         "a.id_dok_magazynowego from dokument_magazynowy a where a.ID_UZYTKOWNIKA=7)  and     "
         "r.RODZAJ_POZYCJI = 'P'  and     r.TRYBREJESTRACJI = 0  and     r.RODZAJ_ARTYKULU "
         "<>'U'  and     r.DATA between 82500 and 82540 and (r.id_dok_magazynowego in (select "
         "id from zaznaczone where uzycie=1 and id_sesji=7))  group by r.ID_ARTYKULU) s, "
         "artykul art, jednostka j, kategoria_artykulu k where art.ID_ARTYKULU = s.id_art "
         "and   art.ID_KATEGORII = k.ID_KATEGORII and   art.ID_JEDNOSTKI = j.ID_JEDNOSTKI "
         "order by k.NAZWA,  art.nazwa"},
        // The catalogue form has no invoiced condition; a list without an order sorts by name.
        {"receipts, catalogue prices, gross, one contractor, an article list without an order",
         &kReceiptHistory, variant(1, 1, 1, 1, 0), fromList("ART:ID_KATEGORII=2", "+a.STAN>0", ""),
         "select art.INDEKS_KATALOGOWY, art.NAZWA, s.ILOSC, s.pozostalo, j.SKROT, k.nazwa, "
         "ca.cena_brutto from (select  r.ID_ARTYKULU id_art,  sum(case when r.POZ_KOREKTY is "
         "null            then r.ILOSC          else r.ILOSC - pk.ILOSC     end) ilosc,  "
         "sum(case when r.POZ_KOREKTY is null            then r.ILOSC - r.WYDANO          "
         "else r.ILOSC-r.WYDANO-pk.ILOSC+pk.WYDANO     end) pozostalo  from    A1_POZYCJA "
         "pk,  A1_POZYCJA r,  artykul a, DOKUMENT_MAGAZYNOWY d  where   r.ID_POZ_KORYGOWANEJ "
         "= pk.ID_POZ_DOK_MAG  and     r.ID_ARTYKULU = a.ID_ARTYKULU and "
         "r.ID_DOK_MAGAZYNOWEGO=d.ID_DOK_MAGAZYNOWEGO and d.ID_KONTRAHENTA=42 and "
         "a.ID_KATEGORII=2 and a.STAN>0  and     r.RODZAJ_POZYCJI = 'P'  and     "
         "r.RODZAJ_ARTYKULU <>'U'  and     r.DATA between 82500 and 82540  and     not "
         "(r.POZ_KOREKTY is not null and pk.ILOSC = r.ILOSC)  group by r.ID_ARTYKULU) s, "
         "jednostka j, kategoria_artykulu k, artykul art LEFT OUTER JOIN cena_artykulu_v ca "
         "with (nolock) ON (ca.ID_ARTYKULU = art.ID_ARTYKULU and ca.ID_CENY = 4) where "
         "art.ID_ARTYKULU = s.id_art and   art.ID_KATEGORII = k.ID_KATEGORII and   "
         "art.ID_JEDNOSTKI = j.ID_JEDNOSTKI order by  art.nazwa"},
        {"issues, purchase value, net, a price group, stock catalogue", &kIssueHistory,
         variant(0, 0, 3, 0, 0), context("STAN_MAG"),
         "select art.INDEKS_KATALOGOWY, art.NAZWA, s.ILOSC, j.SKROT, k.nazwa, s.wartosc "
         ",art.pkwiu  from  (select  r.ID_ARTYKULU id_art,  sum(case when r.POZ_KOREKTY is "
         "null            then r.ILOSC          else r.ILOSC - pk.ILOSC     end) ilosc, "
         "sum(case when r.RODZAJ_POZYCJI = 'R'            then case when r.POZ_KOREKTY is "
         "null                        then isnull(hp.WARTOSC_ZAKUPU,0)                      "
         "when r.ILOSC - pk.ILOSC = 0                        then 0                      else "
         "isnull(hp.WARTOSC_ZAKUPU,0)                      end          when r.RODZAJ_POZYCJI "
         "= 'P'            then case when r.POZ_KOREKTY is null                        then "
         "0                      when r.CENA_NETTO_R <> pk.CENA_NETTO_R or r.CENA_BRUTTO_R <> "
         "pk.CENA_BRUTTO_R                        then 0                       "
         "else                        0                      end          end) wartosc  "
         "from    A1_POZYCJA pk, DOKUMENT_MAGAZYNOWY d, KONTRAHENT kon,  artykul a,  "
         "A1_POZYCJA r LEFT OUTER JOIN HIST_MAG_POM hp ON (r.ID_POW_KOREKTY = hp.ID_POZ)  "
         "where   r.ID_POZ_KORYGOWANEJ = pk.ID_POZ_DOK_MAG   and     a.ID_ARTYKULU = "
         "r.ID_ARTYKULU  and r.ID_DOK_MAGAZYNOWEGO=d.ID_DOK_MAGAZYNOWEGO and "
         "d.ID_KONTRAHENTA=kon.ID_KONTRAHENTA and kon.ID_GRUPY=9 and a.id_magazynu=3  and     "
         "r.TRYBREJESTRACJI = 0  and     r.DATA between 82500 and 82540 and (r.RODZAJ_POZYCJI "
         "= 'R' or r.RODZAJ_POZYCJI = 'P' and r.POZ_KOREKTY is not null and r.ILOSC = "
         "pk.ILOSC) and     not (r.POZ_KOREKTY is not null and pk.CENA_NETTO_R = "
         "r.CENA_NETTO_R and pk.CENA_BRUTTO_R = r.CENA_BRUTTO_R and pk.ILOSC = r.ILOSC)  "
         "group by r.ID_ARTYKULU) s, jednostka j, kategoria_artykulu k,artykul art where "
         "art.ID_ARTYKULU = s.id_art and   art.ID_KATEGORII = k.ID_KATEGORII and   "
         "art.ID_JEDNOSTKI = j.ID_JEDNOSTKI order by  art.nazwa,art.id_artykulu"},
        {"issues, catalogue prices, gross, marked documents, invoiced, a category, grouped",
         &kIssueHistory, variant(1, 1, 0, 1, 5, true), context("QD_ZEST_DM"),
         "select art.INDEKS_KATALOGOWY, art.NAZWA, s.ILOSC, j.SKROT, k.nazwa, ca.cena_brutto "
         ",art.pkwiu  from  (select  r.ID_ARTYKULU id_art,  sum(case when r.POZ_KOREKTY is "
         "null            then r.ILOSC          else r.ILOSC - pk.ILOSC     end) ilosc  "
         "from    A1_POZYCJA pk,  artykul a,  A1_POZYCJA r  where   r.ID_POZ_KORYGOWANEJ = "
         "pk.ID_POZ_DOK_MAG   and     a.ID_ARTYKULU = r.ID_ARTYKULU  and a.id_kategorii=5 and "
         "r.id_dok_handlowego is not null  and     r.TRYBREJESTRACJI = 0  and     r.DATA "
         "between 82500 and 82540 and r.RODZAJ_POZYCJI = 'R' and     not (r.POZ_KOREKTY is "
         "not null and pk.ILOSC = r.ILOSC) and (r.id_dok_magazynowego in (select id from "
         "zaznaczone where uzycie=1 and id_sesji=7))  group by r.ID_ARTYKULU) s, jednostka j, "
         "kategoria_artykulu k,artykul art LEFT OUTER JOIN cena_artykulu_v ca with (nolock) "
         "ON (ca.ID_ARTYKULU = art.ID_ARTYKULU and ca.ID_CENY = 4) where art.ID_ARTYKULU = "
         "s.id_art and   art.ID_KATEGORII = k.ID_KATEGORII and   art.ID_JEDNOSTKI = "
         "j.ID_JEDNOSTKI order by k.NAZWA,  art.nazwa"},
        {"issues, real prices, gross, one contractor, an article list's order", &kIssueHistory,
         variant(2, 1, 1, 0, 0), fromList("", "", "ART:INDEKS_KATALOGOWY desc"),
         "select art.INDEKS_KATALOGOWY, art.NAZWA, s.ILOSC, j.SKROT, k.nazwa, s.wartosc "
         ",art.pkwiu  from  (select  r.ID_ARTYKULU id_art,  sum(case when r.POZ_KOREKTY is "
         "null            then r.ILOSC          else r.ILOSC - pk.ILOSC     end) ilosc, "
         "sum(case when r.POZ_KOREKTY is null             then r.ILOSC * "
         "r.CENA_BRUTTO_R           when r.CENA_NETTO_R <> pk.CENA_NETTO_R or r.CENA_BRUTTO_R "
         "<> pk.CENA_BRUTTO_R             then r.ILOSC * (r.CENA_BRUTTO_R - "
         "pk.CENA_BRUTTO_R)           when r.ILOSC - pk.ILOSC <> 0             then "
         "r.CENA_BRUTTO_R * (r.ILOSC - pk.ILOSC)           end) wartosc  from    A1_POZYCJA "
         "pk, DOKUMENT_MAGAZYNOWY d,  artykul a,  A1_POZYCJA r  where   r.ID_POZ_KORYGOWANEJ "
         "= pk.ID_POZ_DOK_MAG   and     a.ID_ARTYKULU = r.ID_ARTYKULU  and "
         "r.ID_DOK_MAGAZYNOWEGO=d.ID_DOK_MAGAZYNOWEGO and d.ID_KONTRAHENTA=42  and     "
         "r.TRYBREJESTRACJI = 0  and     r.DATA between 82500 and 82540 and r.RODZAJ_POZYCJI "
         "= 'R' and     not (r.POZ_KOREKTY is not null and pk.CENA_NETTO_R = r.CENA_NETTO_R "
         "and pk.CENA_BRUTTO_R = r.CENA_BRUTTO_R and pk.ILOSC = r.ILOSC)  group by "
         "r.ID_ARTYKULU) s, jednostka j, kategoria_artykulu k,artykul art where "
         "art.ID_ARTYKULU = s.id_art and   art.ID_KATEGORII = k.ID_KATEGORII and   "
         "art.ID_JEDNOSTKI = j.ID_JEDNOSTKI order by art.INDEKS_KATALOGOWY desc"},
        {"issues, real prices, net, stock catalogue", &kIssueHistory, variant(2, 0, 0, 0, 0),
         context("STAN_MAG"),
         "select art.INDEKS_KATALOGOWY, art.NAZWA, s.ILOSC, j.SKROT, k.nazwa, s.wartosc "
         ",art.pkwiu  from  (select  r.ID_ARTYKULU id_art,  sum(case when r.POZ_KOREKTY is "
         "null            then r.ILOSC          else r.ILOSC - pk.ILOSC     end) ilosc, "
         "sum(case when r.POZ_KOREKTY is null             then r.ILOSC * "
         "r.CENA_NETTO_R           when r.CENA_NETTO_R <> pk.CENA_NETTO_R or r.CENA_BRUTTO_R "
         "<> pk.CENA_BRUTTO_R             then r.ILOSC * (r.CENA_NETTO_R - "
         "pk.CENA_NETTO_R)           when r.ILOSC - pk.ILOSC <> 0             then "
         "r.CENA_NETTO_R * (r.ILOSC - pk.ILOSC)           end) wartosc  from    A1_POZYCJA "
         "pk,  artykul a,  A1_POZYCJA r  where   r.ID_POZ_KORYGOWANEJ = pk.ID_POZ_DOK_MAG   "
         "and     a.ID_ARTYKULU = r.ID_ARTYKULU  and a.id_magazynu=3  and     "
         "r.TRYBREJESTRACJI = 0  and     r.DATA between 82500 and 82540 and r.RODZAJ_POZYCJI "
         "= 'R' and     not (r.POZ_KOREKTY is not null and pk.CENA_NETTO_R = r.CENA_NETTO_R "
         "and pk.CENA_BRUTTO_R = r.CENA_BRUTTO_R and pk.ILOSC = r.ILOSC)  group by "
         "r.ID_ARTYKULU) s, jednostka j, kategoria_artykulu k,artykul art where "
         "art.ID_ARTYKULU = s.id_art and   art.ID_KATEGORII = k.ID_KATEGORII and   "
         "art.ID_JEDNOSTKI = j.ID_JEDNOSTKI order by  art.nazwa,art.id_artykulu"},
    };
    // EXPECT_EQ rather than ASSERT_EQ, so one changed piece shows every form it touches in a
    // single run.
    for (const StatementCase& c : cases) {
        EXPECT_EQ(historiaSumarycznaSql(*c.kind, c.v, c.c), c.expected) << c.what;
    }
}

// An access filter and a list condition longer than the fields the conditions once had (250
// and 2000 characters) go into the statement whole.
TEST(HistoriaSumarycznaSql, NoConditionIsCut) {
    // The list of the numbers 0 to 399 is 1489 characters long: 1 for the leading "0", 9 times 2,
    // 90 times 3 and 300 times 4 for the rest with their commas. It is used twice, so the two
    // conditions together add about 3000 characters to the statement.
    std::string ids = "0";
    for (int id = 1; id < 400; ++id) {
        ids.append(",").append(std::to_string(id));
    }
    HistoryContext c = fromList(("ART:ID_ARTYKULU in (" + ids + ")").c_str(), "", "ART:NAZWA");
    c.accessFilter = "a.ID_UZYTKOWNIKA in (" + ids + ")";
    // Both histories are tried because each puts the conditions into a statement of its own; the
    // variant sets no contractor, category or invoiced limit, so the two long conditions stand
    // directly next to each other.
    for (const HistoryKind* kind : {&kReceiptHistory, &kIssueHistory}) {
        const std::string sql = historiaSumarycznaSql(*kind, variant(0, 0, 0, 0, 0), c);
        // Searches for both conditions as one string, which also fixes their order: first the
        // list's own filter, then the access filter inside its subselect on the documents. A cut
        // in either one, or a piece slipped in between, makes the search fail.
        EXPECT_NE(sql.find(" and a.ID_ARTYKULU in (" + ids +
                           ") and r.id_dok_magazynowego in (select a.id_dok_magazynowego from "
                           "dokument_magazynowy a where a.ID_UZYTKOWNIKA in (" +
                           ids + "))  and"),
                  std::string::npos);
        // The order comes last in the statement, so finding it at the very end shows that nothing
        // after the long conditions was lost. The message prints only the last 40 characters,
        // since the whole text would be unreadable.
        EXPECT_TRUE(sql.ends_with(" order by art.NAZWA")) << sql.substr(sql.size() - 40);
    }
}

// First and last day of the range in the day numbers the documents' DATA column uses. In the
// fixture below only document PZ 0, at 82490, lies outside; the others run from 82505 to 82530.
// Moving either bound across one of these dates changes the figures expected further down.
constexpr std::int32_t kOd = 82500;
constexpr std::int32_t kDo = 82540;

// Warehouse 1 of company 1 (user 7), the range 82500-82540. Figures per article:
// - "Wiertarka" (W-1): received 10 at 5,00 (PZ 1, invoiced), its quantity corrected to 12 (PZK 1,
//   +2 for 10,00); 4 issued from it (WZ 1 at 9,00, purchase value 20,00) and 1 given back by a
//   quantity correction (WZK 1, -5,00): remaining 12 - 3 = 9. 5 more before the range, 100 under
//   registration mode 1 (left out but in the catalogue form, which has no mode condition).
// - "Młotek" (M-2): 8 storage units in 2 packs of 4 at 7,99 a pack less 10% (7,19: 14,38), the
//   price corrected to 8,50 less 10% (7,65: 15,30, +0,92); 1 pack issued (WZ 2 at 12,00 a pack,
//   purchase value 7,19) and its price corrected to 11,00 (WZK 1): remaining 4.
// - "Szlifierka" (S-4): 3 at 12,30 gross on a document priced gross (PZ 2, contractor "Beta",
//   not invoiced; 36,90 gross is 30,00 net at 23%), a correction changing neither (PZK 1); the
//   one issued from it was registered in mode 1 and counts nowhere.
// - "Usługa montażu" (U-3), a service: received once (left out of the receipts), issued once
//   for 50,00 without a purchase value.
// - "Obcy" (O-5) belongs to warehouse 2.
// "Wiertarka" and "Szlifierka" are in two categories whose names share their first 50
// characters; "Młotek" and the service in "Narzędzia ręczne". The price kind "Detaliczna" has
// 8,00 for the drill and 20,00 for the hammer.
constexpr const char* kMagazyn = R"sql(
insert into FIRMA (ID_FIRMY, NAZWA) values (1, 'Alfa');
insert into MAGAZYN (ID_MAGAZYNU, ID_FIRMY, NAZWA, SYMBOL)
values (1, 1, 'Magazyn główny', 'MG'), (2, 1, 'Magazyn drugi', 'M2');
insert into STAWKA_VAT (KOD_VAT, STAWKA, NAZWA, AKTYWNY) values ('23', 23, '23%', 1);
insert into JEDNOSTKA (ID_JEDNOSTKI, ID_FIRMY, SKROT, NAZWA, PRZELICZNIK)
values (1, 1, 'szt', 'sztuka', 1);
insert into KATEGORIA_ARTYKULU (ID_KATEGORII, ID_FIRMY, NAZWA)
values (1, 1, 'Elektronarzędzia warsztatowe, ogrodowe i budowlane: wiertarki'),
       (2, 1, 'Narzędzia ręczne'),
       (3, 1, 'Elektronarzędzia warsztatowe, ogrodowe i budowlane: szlifierki');
insert into ARTYKUL (ID_ARTYKULU, ID_FIRMY, ID_KATEGORII, NAZWA, INDEKS_KATALOGOWY, PKWIU,
                     ID_JEDNOSTKI, RODZAJ, RODZAJ_ARTYKULU, ID_MAGAZYNU)
values (101, 1, 1, 'Wiertarka', 'W-1', '28.24.11', 1, 'Towar', 'T', 1),
       (102, 1, 2, 'Młotek', 'M-2', '25.73.30', 1, 'Towar', 'T', 1),
       (103, 1, 2, 'Usługa montażu', 'U-3', '43.29.19', 1, 'Usługa', 'U', 1),
       (104, 1, 3, 'Szlifierka', 'S-4', '28.24.12', 1, 'Towar', 'T', 1),
       (105, 1, 2, 'Obcy', 'O-5', '', 1, 'Towar', 'T', 2);
insert into CENA (ID_FIRMY, ID_CENY, NAZWA) values (1, 1, 'Detaliczna');
insert into CENA_ARTYKULU (ID_CENY_ARTYKULU, ID_ARTYKULU, ID_CENY, CENA_NETTO, CENA_BRUTTO)
values (1, 101, 1, 8.00, 9.84), (2, 102, 1, 20.00, 24.60);
insert into KLASYFIKACJA_KONTRAHENTA (ID_KLASYFIKACJI, ID_FIRMY, NAZWA)
values (1, 1, 'Stali dostawcy'), (2, 1, 'Okazjonalni');
insert into GRUPA_KONTRAHENTA (ID_GRUPY, ID_FIRMY, NAZWA) values (1, 1, 'Hurt'), (2, 1, 'Detal');
insert into KONTRAHENT (ID_KONTRAHENTA, ID_FIRMY, NAZWA, ID_KLASYFIKACJI, ID_GRUPY)
values (11, 1, 'Hurtownia Alfa', 1, 1), (12, 1, 'Beta', 2, 2), (21, 1, 'Odbiorca Gamma', 1, 2);
insert into DOKUMENT_MAGAZYNOWY (ID_DOK_MAGAZYNOWEGO, ID_FIRMY, ID_MAGAZYNU, NUMER, DATA,
    ID_KONTRAHENTA, ID_DOKUMENTU_HANDLOWEGO, TRYBREJESTRACJI, BRUTTO_NETTO)
values (1, 1, 1, 'PZ 1', 82505, 11, 501, 0, 'Netto'),
       (2, 1, 1, 'PZ 2', 82510, 12, null, 0, 'Brutto'),
       (3, 1, 1, 'PZ 3', 82512, 11, 502, 0, 'Netto'),
       (4, 1, 1, 'PZK 1', 82520, 11, 503, 0, 'Netto'),
       (5, 1, 1, 'PZ 0', 82490, 11, 504, 0, 'Netto'),
       (6, 1, 2, 'PZ 1/M2', 82505, 11, 505, 0, 'Netto'),
       (7, 1, 1, 'PZ 4', 82515, 11, 506, 1, 'Netto'),
       (8, 1, 1, 'WZ 1', 82525, 21, 601, 0, 'Netto'),
       (9, 1, 1, 'WZ 2', 82526, 21, null, 0, 'Netto'),
       (10, 1, 1, 'WZK 1', 82530, 21, 602, 0, 'Netto'),
       (11, 1, 1, 'WZ 3', 82527, 21, 603, 1, 'Netto');
insert into POZYCJA_DOKUMENTU_MAGAZYNOWEGO (ID_POZ_DOK_MAG, ID_DOK_MAGAZYNOWEGO, ID_MAGAZYNU,
    ID_ARTYKULU, RODZAJ_POZYCJI, ILOSC, PRZELICZNIK, CENA_NETTO, CENA_BRUTTO, RABAT, KOD_VAT,
    POZ_KOREKTY, ID_POZ_KORYGOWANEJ, ID_POZ_ORYGINALNEJ)
values (11, 1, 1, 101, 'P', 10, 1, 5.00, 6.15, 0, '23', null, null, null),
       (12, 1, 1, 103, 'P', 1, 1, 100.00, 123.00, 0, '23', null, null, null),
       (13, 2, 1, 104, 'P', 3, 1, 10.00, 12.30, 0, '23', null, null, null),
       (14, 3, 1, 102, 'P', 8, 4, 7.99, 9.83, -10, '23', null, null, null),
       (15, 4, 1, 101, 'P', 12, 1, 5.00, 6.15, 0, '23', 1, 11, 11),
       (16, 4, 1, 102, 'P', 8, 4, 8.50, 10.46, -10, '23', 2, 14, 14),
       (17, 4, 1, 104, 'P', 3, 1, 10.00, 12.30, 0, '23', 1, 13, 13),
       (18, 5, 1, 101, 'P', 5, 1, 5.00, 6.15, 0, '23', null, null, null),
       (19, 6, 2, 105, 'P', 7, 1, 1.00, 1.23, 0, '23', null, null, null),
       (20, 7, 1, 101, 'P', 100, 1, 1.00, 1.23, 0, '23', null, null, null),
       (21, 8, 1, 101, 'R', 4, 1, 9.00, 11.07, 0, '23', null, null, null),
       (22, 8, 1, 103, 'R', 1, 1, 50.00, 61.50, 0, '23', null, null, null),
       (23, 9, 1, 102, 'R', 4, 4, 12.00, 14.76, 0, '23', null, null, null),
       (24, 10, 1, 101, 'R', 3, 1, 9.00, 11.07, 0, '23', 1, 21, 21),
       (25, 10, 1, 102, 'R', 4, 4, 11.00, 13.53, 0, '23', 2, 23, 23),
       (26, 11, 1, 104, 'R', 1, 1, 15.00, 18.45, 0, '23', null, null, null);
insert into TABELA_POWIAZAN_POZYCJI (ID_POZ_DOK_ROZCH, ID_POZ_DOK_PRZYCH, ILOSC)
values (21, 11, 4), (23, 14, 4), (24, 11, -1), (26, 13, 1);
insert into HIST_MAG_POM_POZ (ID_HIST, ID_POZ_ROZCH, ID_POZ_PRZYCH, ILOSC, CENA_ZAKUPU,
    CENA_ZAKUPU_BRUTTO)
values (1, 21, 11, 4, 5.00, 6.15), (2, 23, 14, 4, 1.7975, 2.2125), (3, 24, 11, -1, 5.00, 6.15),
       (4, 26, 13, 1, 10.00, 12.30);
)sql";

using Keys = std::map<std::string, double>;

// Runs the two reports on the hand-made warehouse and reads back what they printed. run() sets the
// variant, gives the report a page keeper and a scripted user, and leaves both in the members;
// texts(), first(), bands() and told() then look at that last run only. The tests change global
// settings such as the launch context or the access filters freely, because SetUp puts them back
// before the next one.
class HistoriaSumarycznaTest : public qv::testing::CompanyDbFixture {
  protected:
    // Opens the company from the script above and then sets the globals that the reports read.
    // ZAKRESOPIS is a ready-made text which the description prints word for word. The subject and
    // the e-mail address are there so that a test can check that a run leaves them alone.
    void SetUp() override {
        openCompany("qv_historia_sumaryczna", kMagazyn);
        auto& g = glo();
        g.DATA_OD = kOd;
        g.DATA_DO = kDo;
        g.ZAKRESOPIS = "od 08.11.2026 do 18.12.2026";
        g.WYDRUKOWANOZPROGRAMUTEKSTDOMYSLNY = "Wydrukowano z programu Tovarix";
        g.SUBJECT = "Temat rozmówcy";
        g.EMAILADRESS = "biuro@example.pl";
        // The stock catalogue is the default way in, which limits the figures to the articles of
        // the user's warehouse: "Obcy" of warehouse 2 stays out unless a test changes the context.
        temba::parametryRaportu().KONTEKST = "STAN_MAG";
        // The access filters are global, and one of the tests sets one; without this reset it
        // would go on limiting the runs of the tests that follow.
        temba::filtryDostepu() = {};
    }
    // The result channel is closed first, while the database it reads from is still open.
    void TearDown() override {
        db::VAX().close();
        closeCompany();
    }

    // Runs a history as a preview with the variant's keys (level 1 unless told) and the user's
    // script; the response.
    int run(const HistoryKind& kind, Keys keys = {}, const std::string& script = {}) {
        // Variant 6 belongs to the receipts and 7 to the issues. The start from a fresh variant
        // matters in the loops over cases: the gross case sets BruttoNetto to 1, and the catalogue
        // case after it, which does not name the key, expects net figures again.
        vorrun::INICJUJWARIANT(kind.receipts ? 6 : 7, 0);
        // emplace() adds nothing when the key is already there, so a test that asks for level 2
        // keeps its 2.
        keys.emplace("Szczegoly", 1);
        for (const auto& [key, value] : keys) {
            vorrun::ZAPISZWARTOSCPARAMETRU(key, value);
        }
        // Drops the pages of the run before; otherwise the texts of two runs would be read as one
        // list.
        pages_ = warehouse_docs::testing::KeptPages{};
        // Held in a member and not only in the scope below, because told() reads the transcript
        // after run() has returned and the scope has ended.
        screen_ = std::make_shared<win::ScriptedScreen>(script);
        win::ScreenScope screen(screen_);
        // The preview is the page keeper, so the printed pages stay in memory for texts() and
        // bands() to read.
        framework::ScopedReportDevices devices({&pages_, printer_.get(), {}});
        if (kind.receipts) {
            PrzychodySumaryczne_Rap(1);
        } else {
            RozchodySumaryczne_Rap(1);
        }
        // An answer left over means that a question or window the test counted on did not come up,
        // even if the figures happen to be right.
        EXPECT_EQ(screen_->remaining(), 0u) << "the script was not used up";
        return temba::GLOBALRESPONSE;
    }

    // The values of one control in the order they were printed, without the padding around them;
    // an empty list when the control was not printed at all, which is how the tests recognise a
    // hidden column.
    Texts texts(std::string_view control) const {
        return warehouse_docs::testing::trimmedTextsOf(pages_, control);
    }
    // For controls printed once, such as totals. The marker text makes a missing control fail its
    // comparison with a readable message, where front() on an empty list would be undefined.
    std::string first(std::string_view control) const {
        const Texts all = texts(control);
        return all.empty() ? std::string("<none>") : all.front();
    }
    // The names of the bands that make up the report, each once: three article lines still give a
    // single POZYCJA in the expected lists.
    Texts bands() const { return qv::testing::printedBands(pages_.pages, "STOPKA_STRONY"); }
    bool told(std::string_view text) const { return qv::testing::transcriptHolds(*screen_, text); }

    std::shared_ptr<win::ScriptedScreen> screen_;
    warehouse_docs::testing::KeptPages pages_;
};

// What a run prints per article line, and its report totals.
struct Lines {
    Texts nazwa;
    Texts ilosc;
    Texts pozostalo;  // receipts only
    Texts cena;
    Texts wartosc;
    Texts wartoscPozostalo;  // receipts only
    std::string sIlosc;
    std::string sWartosc;
};

// One variant with the figures it must give. The keys hold only what differs from the default, so
// an empty list means purchase prices, net, everyone, ungrouped.
struct FormCase {
    const char* what;
    Keys keys;
    Lines lines;
};

// The figures can be followed by hand. Hammer, net: 14,38 received plus 0,92 from the price
// correction is 15,30; over 8 units that is 1,9125, printed as 1,91; the 4 left are worth 4 times
// 1,91, so 7,64. The remaining value is thus built on the rounded price: 15,30 times 4 over 8
// would be 7,65. Drill: 50,00 plus 10,00 over 12 is 5,00, and the 9 left give 45,00.
TEST_F(HistoriaSumarycznaTest, EveryReceiptFormOnTheFixture) {
    const FormCase cases[] = {
        {"purchase prices, net",
         {},
         {{"Młotek", "Szlifierka", "Wiertarka"},
          {"8,0000", "3,0000", "12,0000"},
          {"4,0000", "3,0000", "9,0000"},
          {"1,91", "10,00", "5,00"},
          {"15,30", "30,00", "60,00"},
          {"7,64", "30,00", "45,00"},
          "23,0000",
          "105,30"}},
        // The net documents' values turned gross per position (17,69 + 1,13 for the hammer).
        {"purchase prices, gross",
         {{"BruttoNetto", 1}},
         {{"Młotek", "Szlifierka", "Wiertarka"},
          {"8,0000", "3,0000", "12,0000"},
          {"4,0000", "3,0000", "9,0000"},
          {"2,35", "12,30", "6,15"},
          {"18,82", "36,90", "73,80"},
          {"9,40", "36,90", "55,35"},
          "23,0000",
          "129,52"}},
        // No registration-mode condition: the 100 drills of mode 1 count; the corrections that
        // keep the quantity are left out; the grinder has no price.
        {"catalogue prices, net",
         {{"ZakupSprzedaz", 1}, {"IdCeny", 1}},
         {{"Młotek", "Szlifierka", "Wiertarka"},
          {"8,0000", "3,0000", "112,0000"},
          {"4,0000", "3,0000", "109,0000"},
          {"20,00", "0,00", "8,00"},
          {"160,00", "0,00", "896,00"},
          {"80,00", "0,00", "872,00"},
          "123,0000",
          "1 056,00"}},
        // Invoiced positions only: the grinder keeps its correction alone (quantity 0, price 0).
        {"purchase prices, invoiced",
         {{"Fakturowane", 1}},
         {{"Młotek", "Szlifierka", "Wiertarka"},
          {"8,0000", "0,0000", "12,0000"},
          {"4,0000", "0,0000", "9,0000"},
          {"1,91", "0,00", "5,00"},
          {"15,30", "0,00", "60,00"},
          {"7,64", "0,00", "45,00"},
          "20,0000",
          "75,30"}},
        {"one contractor",
         {{"Dostawca", 1}, {"IdKontrahenta", 12}},
         {{"Szlifierka"},
          {"3,0000"},
          {"3,0000"},
          {"10,00"},
          {"30,00"},
          {"30,00"},
          "3,0000",
          "30,00"}},
        {"a classification",
         {{"Dostawca", 2}, {"IdGrupy", 1}},
         {{"Młotek", "Szlifierka", "Wiertarka"},
          {"8,0000", "0,0000", "12,0000"},
          {"4,0000", "0,0000", "9,0000"},
          {"1,91", "0,00", "5,00"},
          {"15,30", "0,00", "60,00"},
          {"7,64", "0,00", "45,00"},
          "20,0000",
          "75,30"}},
        {"a price group",
         {{"Dostawca", 3}, {"IdGrupy", 2}},
         {{"Szlifierka"},
          {"3,0000"},
          {"3,0000"},
          {"10,00"},
          {"30,00"},
          {"30,00"},
          "3,0000",
          "30,00"}},
    };
    // The limit by contractor looks at the document of the position itself and not at the one it
    // corrects. The grinder shows it: PZ 2 is from "Beta", its correction stands on PZK 1 of
    // "Hurtownia Alfa". Limited to "Beta" it has its 3 pieces, limited to classification 1 it
    // keeps the correction alone, 3 less 3, and prints zeros.
    for (const FormCase& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(run(kReceiptHistory, c.keys), temba::RequestCancelled);  // preview closed
        EXPECT_EQ(texts("NAZWA"), c.lines.nazwa);
        EXPECT_EQ(texts("ILOSC"), c.lines.ilosc);
        EXPECT_EQ(texts("POZOSTALO"), c.lines.pozostalo);
        EXPECT_EQ(texts("CENAPOZYCJI"), c.lines.cena);
        EXPECT_EQ(texts("WARTOSCBYLO"), c.lines.wartosc);
        EXPECT_EQ(texts("WARTOSCPOZOSTALO"), c.lines.wartoscPozostalo);
        EXPECT_EQ(first("S_ILOSC"), c.lines.sIlosc);
        EXPECT_EQ(first("S_WARTOSC_BYLO"), c.lines.sWartosc);
    }
}

// Purchase value comes from what was taken from stock. Hammer: 4 units at 1,7975 make 7,19, and
// 7,19 over 4 is printed as 1,80. Drill: 4 at 5,00 less 1 given back is 15,00. At real prices the
// hammer has 4 times 3,00, less 4 times 0,25 for its price correction, so 11,00; the drill has
// 36,00 less 9,00, so 27,00; with the service's 50,00 the total is 88,00.
TEST_F(HistoriaSumarycznaTest, EveryIssueFormOnTheFixture) {
    const FormCase cases[] = {
        // The hammer's receipt price correction is taken in and adds nothing; the returned
        // drill takes its purchase value back; the service has none.
        {"purchase value, net",
         {},
         {{"Młotek", "Usługa montażu", "Wiertarka"},
          {"4,0000", "1,0000", "3,0000"},
          {},
          {"1,80", "0,00", "5,00"},
          {"7,19", "0,00", "15,00"},
          {},
          "8,0000",
          "22,19"}},
        {"purchase value, gross",
         {{"BruttoNetto", 1}},
         {{"Młotek", "Usługa montażu", "Wiertarka"},
          {"4,0000", "1,0000", "3,0000"},
          {},
          {"2,21", "0,00", "6,15"},
          {"8,85", "0,00", "18,45"},
          {},
          "8,0000",
          "27,30"}},
        {"catalogue prices",
         {{"ZakupSprzedaz", 1}, {"IdCeny", 1}},
         {{"Młotek", "Usługa montażu", "Wiertarka"},
          {"4,0000", "1,0000", "3,0000"},
          {},
          {"20,00", "0,00", "8,00"},
          {"80,00", "0,00", "24,00"},
          {},
          "8,0000",
          "104,00"}},
        // The price correction counts its quantity times the difference of the prices per
        // storage unit (4 × -0,25), the quantity correction its price times -1.
        {"real prices, net",
         {{"ZakupSprzedaz", 2}},
         {{"Młotek", "Usługa montażu", "Wiertarka"},
          {"4,0000", "1,0000", "3,0000"},
          {},
          {"2,75", "50,00", "9,00"},
          {"11,00", "50,00", "27,00"},
          {},
          "8,0000",
          "88,00"}},
        {"real prices, gross",
         {{"ZakupSprzedaz", 2}, {"BruttoNetto", 1}},
         {{"Młotek", "Usługa montażu", "Wiertarka"},
          {"4,0000", "1,0000", "3,0000"},
          {},
          {"3,38", "61,50", "11,07"},
          {"13,53", "61,50", "33,21"},
          {},
          "8,0000",
          "108,24"}},
        // Invoiced in every form: the hammer keeps only its corrections (0, price 0).
        {"purchase value, invoiced",
         {{"Fakturowane", 1}},
         {{"Młotek", "Usługa montażu", "Wiertarka"},
          {"0,0000", "1,0000", "3,0000"},
          {},
          {"0,00", "0,00", "5,00"},
          {"0,00", "0,00", "15,00"},
          {},
          "4,0000",
          "15,00"}},
        {"one customer",
         {{"ZakupSprzedaz", 2}, {"Dostawca", 1}, {"IdKontrahenta", 21}},
         {{"Młotek", "Usługa montażu", "Wiertarka"},
          {"4,0000", "1,0000", "3,0000"},
          {},
          {"2,75", "50,00", "9,00"},
          {"11,00", "50,00", "27,00"},
          {},
          "8,0000",
          "88,00"}},
    };
    // The remaining columns are not compared here, since the issues do not print them; that they
    // are missing is held in the test of the difference table.
    for (const FormCase& c : cases) {
        SCOPED_TRACE(c.what);
        run(kIssueHistory, c.keys);
        EXPECT_EQ(texts("NAZWA"), c.lines.nazwa);
        EXPECT_EQ(texts("ILOSC"), c.lines.ilosc);
        EXPECT_EQ(texts("CENAPOZYCJI"), c.lines.cena);
        EXPECT_EQ(texts("WARTOSCBYLO"), c.lines.wartosc);
        // One list serves all the cases because each of them shows the same three articles in the
        // same order. A case that leaves an article out would need a list of its own.
        EXPECT_EQ(texts("PKWIU"), (Texts{"25.73.30", "43.29.19", "28.24.11"}));
        EXPECT_EQ(first("S_ILOSC"), c.lines.sIlosc);
        EXPECT_EQ(first("S_WARTOSC_BYLO"), c.lines.sWartosc);
    }
}

// Level 2 and the grouped level 1 break on the categories' first 50 characters: the grinder's
// and the drill's categories make one group.
TEST_F(HistoriaSumarycznaTest, CategoriesBreakOnTheirFirstFiftyCharacters) {
    // Exactly 50 characters, with "ę" counted as one: the common start of both category names, up
    // to the colon. It is also the text printed in the group's header, so neither full name
    // appears.
    const std::string elektro = "Elektronarzędzia warsztatowe, ogrodowe i budowlane";
    run(kReceiptHistory, {{"Szczegoly", 2}});
    // Level 2 has its own set of bands, and its controls carry the suffix ":2"; reading the plain
    // name at this level finds nothing.
    EXPECT_EQ(bands(), (Texts{"NAGLOWEKRAPORTUP", "NAGLOWEKKATEGORII:2", "POZYCJAKATEGORII",
                              "PODSUMOWANIEKATEGORII2"}));
    EXPECT_EQ(texts("POPKATEGORIA"), (Texts{elektro, "Narzędzia ręczne"}));
    EXPECT_EQ(texts("KS_ILOSC:2"), (Texts{"15,0000", "8,0000"}));
    EXPECT_EQ(texts("KS_POZOSTALO:2"), (Texts{"12,0000", "4,0000"}));
    EXPECT_EQ(texts("KS_WARTOSC_BYLO:2"), (Texts{"90,00", "15,30"}));
    // The group sums add the remaining values worked out per article: 45,00 and 30,00 for the
    // first, and the hammer's 7,64, with its rounded price, for the second. Their total is the
    // 82,64 checked below.
    EXPECT_EQ(texts("KS_WARTOSC_POZOSTALO:2"), (Texts{"75,00", "7,64"}));
    EXPECT_EQ(first("S_ILOSC:2"), "23,0000");
    EXPECT_EQ(first("S_WARTOSC_POZOSTALO:2"), "82,64");
    // No article lines at level 2: the articles are read only to be added up into their category.
    EXPECT_TRUE(texts("NAZWA").empty());

    run(kReceiptHistory, {{"GrupujWKategorie", 1}});
    EXPECT_EQ(texts("NAZWAKAT"), (Texts{elektro, "Narzędzia ręczne"}));
    // The rows are sorted by the full category name and then by article, while the break looks at
    // the first 50 characters only. So "…: szlifierki" comes before "…: wiertarki" and the grinder
    // leads the drill inside one shared group.
    EXPECT_EQ(texts("NAZWA"), (Texts{"Szlifierka", "Wiertarka", "Młotek"}));
    EXPECT_EQ(texts("KS_ILOSC"), (Texts{"15,0000", "8,0000"}));
    EXPECT_EQ(texts("KS_WARTOSC_POZOSTALO"), (Texts{"75,00", "7,64"}));
    EXPECT_EQ(first("S_POZOSTALO"), "16,0000");

    // Level 1 without grouping has no category bands at all.
    run(kIssueHistory, {{"Szczegoly", 1}, {"GrupujWKategorie", 0}});
    EXPECT_EQ(bands(), (Texts{"NAGLOWEKRAPORTUP", "NAGLOWEK", "POZYCJA", "PODSUMOWANIE"}));
    EXPECT_EQ(texts("NAZWA").size(), 3u);
    run(kIssueHistory, {{"Szczegoly", 2}});
    EXPECT_EQ(texts("POPKATEGORIA"), (Texts{elektro, "Narzędzia ręczne"}));
    // The issues of the first group are the drill's 3 alone, since the grinder's issue is in mode
    // 1. The second adds the hammer's 4 and the service's 1, but its value stays at 7,19 because
    // the service has no purchase value.
    EXPECT_EQ(texts("KS_ILOSC:2"), (Texts{"3,0000", "5,0000"}));
    EXPECT_EQ(texts("KS_WARTOSC_BYLO:2"), (Texts{"15,00", "7,19"}));
    EXPECT_EQ(first("S_WARTOSC_BYLO:2"), "22,19");
}

// The description's captions and values, one a line (the page shows the CR LF-joined lines
// one under another).
TEST_F(HistoriaSumarycznaTest, TheDescriptionNamesTheVariant) {
    run(kReceiptHistory);
    EXPECT_EQ(first("OPISPROMPT"),
              "Firma:\nMagazyn:\nSzczegóły:\nWycena:\nCena:\nDostawca:\nZakres dat:");
    EXPECT_EQ(first("OPISWARTOSC"),
              "Alfa\nMagazyn główny\nPozycje asortymentowe\nNetto\nZakupu\nWszyscy "
              "kontrahenci\nod 08.11.2026 do 18.12.2026");
    EXPECT_EQ(first("STRING_TYTUL"), "Historia przychodów towarów");
    EXPECT_EQ(first("STOPKA"), "Wydrukowano z programu Tovarix");
    // The caller's subject and recipient stay as they were.
    EXPECT_EQ(glo().SUBJECT, "Temat rozmówcy");
    EXPECT_EQ(glo().EMAILADRESS, "biuro@example.pl");

    // A filter on documents brings the closing note about the user's own documents into the
    // description, with "UWAGA:" as its caption. It stays set for the later runs of this test,
    // which look only at the part of the text before the note.
    temba::filtryDostepu().MAGAZYNOWE = "a.ID_KONTRAHENTA=11";
    // Takes the other branch of nearly each line: level 2 adds "Grupowanie wg", the price kind and
    // the price group are named in brackets from their tables, and the issues say "Odbiorca" where
    // the receipts say "Dostawca". Only the description is checked, so it does not matter which
    // articles the filter lets through.
    run(kIssueHistory, {{"Szczegoly", 2},
                        {"BruttoNetto", 1},
                        {"ZakupSprzedaz", 1},
                        {"IdCeny", 1},
                        {"Dostawca", 3},
                        {"IdGrupy", 2}});
    EXPECT_EQ(first("OPISPROMPT"),
              "Firma:\nMagazyn:\nSzczegóły:\nWycena:\nCena:\nOdbiorca:\nGrupowanie "
              "wg:\nZakres dat:\nUWAGA:");
    EXPECT_EQ(first("OPISWARTOSC"),
              "Alfa\nMagazyn główny\nKategorie asortymentowe\nBrutto\nSprzedaży "
              "(Detaliczna)\nGrupa cenowa kontrahenta (Detal)\nKategorii "
              "asortymentowych\nod 08.11.2026 do 18.12.2026\nRaport bazuje jedynie na "
              "dokumentach, dostępnych dla obecnie zalogowanego użytkownika.");

    // For a single contractor the description gives the name itself, without a kind and brackets
    // as with a classification or a price group.
    run(kIssueHistory, {{"ZakupSprzedaz", 2}, {"Dostawca", 1}, {"IdKontrahenta", 21}});
    EXPECT_NE(first("OPISWARTOSC").find("\nNetto\nRzeczywiste\nOdbiorca Gamma\n"),
              std::string::npos)
        << first("OPISWARTOSC");
    run(kReceiptHistory, {{"Dostawca", 2}, {"IdGrupy", 1}});
    EXPECT_NE(first("OPISWARTOSC").find("\nKlasyfikacja kontrahenta (Stali dostawcy)\n"),
              std::string::npos)
        << first("OPISWARTOSC");
    // A classification the database does not hold leaves its line empty.
    run(kReceiptHistory, {{"Dostawca", 2}, {"IdGrupy", 99}});
    // The two line breaks in a row are the empty contractor line. It has to stay, or the date
    // range would move up beside the contractor's caption.
    EXPECT_NE(first("OPISWARTOSC").find("\nZakupu\n\nod 08.11.2026"), std::string::npos)
        << first("OPISWARTOSC");
}

// The pickers come before anything opens; one closed without a choice ends the run with the
// picker's response, printing nothing.
TEST_F(HistoriaSumarycznaTest, ThePickersAskBeforePrinting) {
    // The classifications by name: "Okazjonalni" first, the contractor "Beta"'s.
    run(kReceiptHistory, {{"ZapytajOGrupe", 1}, {"Dostawca", 2}, {"IdGrupy", 1}},
        "window \"Klasyfikacje kontrahentów\"\nchoose ?Browse 1\npress ?Select\n");
    EXPECT_EQ(texts("NAZWA"), (Texts{"Szlifierka"}));
    EXPECT_NE(first("OPISWARTOSC").find("Klasyfikacja kontrahenta (Okazjonalni)"),
              std::string::npos);

    EXPECT_EQ(run(kIssueHistory, {{"ZakupSprzedaz", 1}, {"ZapytajOCene", 1}}, "close\n"),
              temba::RequestCancelled);
    // The response says nothing by itself, as a closed preview gives RequestCancelled too; the
    // missing pages show that the run stopped at the picker.
    EXPECT_TRUE(pages_.pages.empty());
    // The same question key opens the price groups here, because Dostawca is 3 and not 2.
    EXPECT_EQ(run(kReceiptHistory, {{"ZapytajOGrupe", 1}, {"Dostawca", 3}}, "close\n"),
              temba::RequestCancelled);
    EXPECT_TRUE(pages_.pages.empty());
}

// In this context the marked documents replace the warehouse condition, so the articles of other
// warehouses may appear.
TEST_F(HistoriaSumarycznaTest, FromTheDocumentListTheMarkedDocumentsOfAnyWarehouseCount) {
    temba::parametryRaportu().KONTEKST = "QD_ZEST_DM";
    // Two near misses: the right use with another user's session, and the right session with
    // another use. Marks count only when both match, use 1 and session 7, so the run must still
    // ask the user to mark documents.
    sql("insert into ZAZNACZONE (UZYCIE, ID_SESJI, ID) values (1, 8, 1), (4, 7, 1)");
    EXPECT_EQ(run(kReceiptHistory, {}, "answer\n"), temba::RequestCancelled);
    EXPECT_TRUE(told("Proszę zaznaczyć dokumenty przychodowe!"));
    EXPECT_TRUE(pages_.pages.empty());

    // Marks PZ 3, PZK 1 and the document of warehouse 2. The drill's own receipt, PZ 1, is not
    // among them, so only its correction counts: 12 less 10 is 2, worth 10,00. The grinder's
    // correction changes nothing and prints zeros, and "Obcy" brings its 7 at 1,00.
    sql("insert into ZAZNACZONE (UZYCIE, ID_SESJI, ID) values (1, 7, 3), (1, 7, 4), (1, 7, 6)");
    run(kReceiptHistory);
    EXPECT_EQ(texts("NAZWA"), (Texts{"Młotek", "Obcy", "Szlifierka", "Wiertarka"}));
    EXPECT_EQ(texts("ILOSC"), (Texts{"8,0000", "7,0000", "0,0000", "2,0000"}));
    EXPECT_EQ(texts("WARTOSCBYLO"), (Texts{"15,30", "7,00", "0,00", "10,00"}));
    EXPECT_EQ(texts("POZOSTALO"), (Texts{"4,0000", "7,0000", "0,0000", "2,0000"}));
}

// The lists' own conditions decide which articles appear, with no limit to the user's warehouse.
TEST_F(HistoriaSumarycznaTest, FromAnArticleListItsFilterAndOrderLead) {
    // A reference to the global parameters: what is changed between the two runs is read by the
    // next one without being set again.
    auto& params = temba::parametryRaportu();
    params.KONTEKST = "ListaArt";
    params.FILTR = "ART:ID_ARTYKULU in (101,104,105)";
    // Narrows the filter above, which lets "Obcy" in. Once this condition is emptied for the
    // second run, the article of warehouse 2 shows up.
    params.FILTRSQL = "+a.ID_ARTYKULU<>105";
    params.ORDER = "ART:INDEKS_KATALOGOWY desc";
    run(kReceiptHistory);
    EXPECT_EQ(texts("IDXKATALOGOWY"), (Texts{"W-1", "S-4"}));
    // A list without an order sorts by name.
    params.FILTRSQL = "";
    params.ORDER = "";
    run(kReceiptHistory);
    EXPECT_EQ(texts("NAZWA"), (Texts{"Obcy", "Szlifierka", "Wiertarka"}));
}

// A right withdrawn by a row with DOZWOLONE 0 for user 7. It concerns purchase prices only, so the
// same user sees the catalogue and real price forms whole, and quantities are printed in either
// case.
TEST_F(HistoriaSumarycznaTest, WithoutTheRightPurchasePricesAreHidden) {
    sql("insert into UPRAWNIENIE (KOD, ID_UZYTKOWNIKA, PARAMETR1, DOZWOLONE) "
        "values ('ArtykCenOZ', 7, 1, 0)");
    run(kReceiptHistory, {{"GrupujWKategorie", 1}});
    EXPECT_EQ(texts("ILOSC"), (Texts{"3,0000", "12,0000", "8,0000"}));
    EXPECT_EQ(texts("POZOSTALO"), (Texts{"3,0000", "9,0000", "4,0000"}));
    // At level 1 the totals of the remaining quantity go along with the values, although the
    // quantity left is still printed on each article line.
    for (const char* hidden : {"CENAPOZYCJI", "WARTOSCBYLO", "WARTOSCPOZOSTALO", "KS_POZOSTALO",
                               "KS_WARTOSC_BYLO", "S_POZOSTALO", "S_WARTOSC_POZOSTALO"}) {
        EXPECT_TRUE(texts(hidden).empty()) << hidden;
    }
    EXPECT_EQ(first("S_ILOSC"), "23,0000");
    run(kReceiptHistory, {{"Szczegoly", 2}});
    // At level 2 the remaining quantity of a category stays and only the value columns disappear,
    // unlike the level 1 totals above.
    EXPECT_EQ(texts("KS_POZOSTALO:2"), (Texts{"12,0000", "4,0000"}));
    EXPECT_TRUE(texts("KS_WARTOSC_BYLO:2").empty());
    EXPECT_TRUE(texts("S_WARTOSC_POZOSTALO:2").empty());
    run(kIssueHistory);
    EXPECT_TRUE(texts("WARTOSCBYLO").empty());
    EXPECT_TRUE(texts("S_WARTOSC_BYLO").empty());
    EXPECT_EQ(texts("PKWIU").size(), 3u);
    // Catalogue and real prices show everything.
    run(kReceiptHistory, {{"ZakupSprzedaz", 1}, {"IdCeny", 1}});
    EXPECT_EQ(texts("WARTOSCPOZOSTALO").size(), 3u);
    run(kIssueHistory, {{"ZakupSprzedaz", 2}});
    EXPECT_EQ(first("S_WARTOSC_BYLO"), "88,00");
}

TEST_F(HistoriaSumarycznaTest, AFailedStatementIsShownAndTheUserChooses) {
    // The statement built for each history reads A1_POZYCJA, so without this view neither of the
    // two can run.
    sql("drop view HISTORIA_PRZYCHODOW; drop view A1_POZYCJA");
    // Going on prints the headers and zero totals.
    run(kIssueHistory, {}, "answer No\n");
    EXPECT_TRUE(told("A1_POZYCJA")) << "the driver's text names the missing view";
    // The band of article lines is missing, since no row came, but the header and the summary
    // still print, with 0,0000 as the quantity.
    EXPECT_EQ(bands(), (Texts{"NAGLOWEKRAPORTUP", "NAGLOWEK", "PODSUMOWANIE"}));
    EXPECT_EQ(first("S_ILOSC"), "0,0000");
    // Stopping prints nothing.
    EXPECT_EQ(run(kReceiptHistory, {}, "answer Yes\n"), temba::RequestCancelled);
    EXPECT_TRUE(pages_.pages.empty());
}

// The table of what tells the two histories apart, held against what each run shows.
TEST_F(HistoriaSumarycznaTest, TheDifferenceTableIsWhatTheRunsShow) {
    for (const HistoryKind* kind : {&kReceiptHistory, &kIssueHistory}) {
        SCOPED_TRACE(kind->procedureName);
        run(*kind);
        EXPECT_EQ(first("STRING_TYTUL"), kind->title);
        EXPECT_EQ(pages_.titles, (Texts{std::string(kind->title)}));
        const Texts names = texts("NAZWA");
        // Both histories have the service in their positions, received once and issued once;
        // whether it is shown depends on the kind alone.
        EXPECT_EQ(std::find(names.begin(), names.end(), "Usługa montażu") != names.end(),
                  kind->keepsServices);
        EXPECT_EQ(texts("POZOSTALO").empty(), !kind->remainingColumns);
        EXPECT_EQ(texts("WARTOSCPOZOSTALO").empty(), !kind->remainingColumns);
        EXPECT_EQ(texts("PKWIU").empty(), !kind->pkwiuColumn);
        EXPECT_NE(first("OPISPROMPT").find(kind->contractorCaption), std::string::npos);

        // The variant asks both histories for real prices. Only the kind that has them may name
        // them in its description.
        run(*kind, {{"ZakupSprzedaz", 2}});
        EXPECT_EQ(first("OPISWARTOSC").find("\nRzeczywiste\n") != std::string::npos,
                  kind->realPrices);

        // The statements: the order from the stock catalogue, where the contractor tables
        // stand, the registration-mode and invoiced conditions of the catalogue form.
        HistoryVariant v = variant(1, 0, 2, 1, 0);
        const std::string sql = historiaSumarycznaSql(*kind, v, context("STAN_MAG"));
        EXPECT_TRUE(sql.ends_with(" order by " + std::string(kind->stockCatalogueOrder)));
        const std::string tables(kind->contractorTables[1]);
        // The contractor tables stand after the article table in the receipts and before it in the
        // issues. Entry 1 is the one that goes with a classification, the limit chosen in the
        // variant above.
        EXPECT_NE(sql.find(kind->receipts ? "  artykul a" + tables : tables + "  artykul a,"),
                  std::string::npos);
        // The receipts drop both document conditions at catalogue prices, which is why the 100
        // drills of mode 1 count there; the issues keep them in each form.
        EXPECT_EQ(sql.find("r.TRYBREJESTRACJI = 0") != std::string::npos,
                  kind->documentConditionsInEveryForm);
        EXPECT_EQ(sql.find("r.id_dok_handlowego is not null") != std::string::npos,
                  kind->documentConditionsInEveryForm);

        temba::parametryRaportu().KONTEKST = "QD_ZEST_DM";
        // Nothing is marked in this test, so the run stops at its message, whose wording differs
        // between receipts and issues.
        run(*kind, {}, "answer\n");
        EXPECT_TRUE(told(kind->noMarkedDocument));
        // Put back for the next turn of the loop and for the runs after it, which need the stock
        // catalogue again.
        temba::parametryRaportu().KONTEKST = "STAN_MAG";
    }
    // The price from the value over a quantity below 0: the issues divide, the receipts do
    // not. A correction takes the grinder's receipts to -1 (-10,00); another the service's
    // issues to -1 (-50,00).
    sql("insert into POZYCJA_DOKUMENTU_MAGAZYNOWEGO (ID_POZ_DOK_MAG, ID_DOK_MAGAZYNOWEGO, "
        "ID_MAGAZYNU, ID_ARTYKULU, RODZAJ_POZYCJI, ILOSC, PRZELICZNIK, CENA_NETTO, CENA_BRUTTO, "
        "RABAT, KOD_VAT, POZ_KOREKTY, ID_POZ_KORYGOWANEJ, ID_POZ_ORYGINALNEJ) values "
        "(27, 4, 1, 104, 'P', -1, 1, 10.00, 12.30, 0, '23', 1, 13, 13), "
        "(28, 10, 1, 103, 'R', -1, 1, 50.00, 61.50, 0, '23', 1, 22, 22)");
    run(kReceiptHistory);
    EXPECT_EQ(texts("ILOSC"), (Texts{"8,0000", "-1,0000", "12,0000"}));
    EXPECT_EQ(texts("WARTOSCBYLO"), (Texts{"15,30", "-10,00", "60,00"}));
    // The grinder's price stays at 0,00 here, where the issues below get 50,00 out of -50,00 over
    // -1.
    EXPECT_EQ(texts("CENAPOZYCJI"), (Texts{"1,91", "0,00", "5,00"}));
    EXPECT_FALSE(kReceiptHistory.priceFromNonZeroQuantity);
    run(kIssueHistory, {{"ZakupSprzedaz", 2}});
    EXPECT_EQ(texts("ILOSC"), (Texts{"4,0000", "-1,0000", "3,0000"}));
    EXPECT_EQ(texts("WARTOSCBYLO"), (Texts{"11,00", "-50,00", "27,00"}));
    EXPECT_EQ(texts("CENAPOZYCJI"), (Texts{"2,75", "50,00", "9,00"}));
    EXPECT_TRUE(kIssueHistory.priceFromNonZeroQuantity);
}

// Both summaries on the demo database, from the stock catalogue of warehouse 1 over 2025-2026
// at levels 1 and 2: the final quantity is the positions' own sum, corrections taken as their
// change (a plain statement over the positions, not over the view the report reads).
class HistoriaSumarycznaDemoTest : public ::testing::Test {
  protected:
    // The demo database, made once into a file of the test's own.
    static std::filesystem::path file() {
        return std::filesystem::temp_directory_path() /
               ("qv_historia_demo_" + std::to_string(::getpid()) + ".db");
    }
    // Generating the database is done once for the class and not per test, as the reports only
    // need to read it. A file left behind under the same name is removed first, so that the
    // generator starts from an empty one.
    static void SetUpTestSuite() {
        std::filesystem::remove(file());
        demo_ = db::SqliteConnection::open(file().string());
        db::demo::generate(*demo_, db::demo::Options{});
    }
    static void TearDownTestSuite() {
        // Lets go of the connection before its file is deleted; TearDown has by then taken it out
        // of the current connection as well.
        demo_.reset();
        std::filesystem::remove(file());
    }
    static std::shared_ptr<db::SqliteConnection> demo() { return demo_; }

    // Sets by hand what the other fixture gets from its company: the connection, the context, the
    // user, the warehouse and the range. The globals are rebuilt whole, so nothing set by tests
    // run earlier in the same program leaks into these totals.
    void SetUp() override {
        dir_ = std::filesystem::temp_directory_path() /
               ("qv_historia_demo_" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir_);
        db::setCurrentConnection(demo());
        vorrun::setContext({1, 1});
        temba::glo() = temba::GLO{};
        auto& g = glo();
        g.ID_FIRMY = 1;
        g.ID_MAGAZYNU = 1;
        g.ID_UZYTKOWNIKA = 1;
        g.ILOSCKOPII = 1;
        // This range, the warehouse and the mode are written out again as numbers in
        // positionsSum(); a change here needs the same change there.
        g.DATA_OD = 81819;  // 2025-01-01
        g.DATA_DO = 82548;  // 2026-12-31
        g.CUINSTANCE = dir_.string();
        g.LOCALPATH = dir_.string();
        temba::parametryRaportu().clear();
        temba::parametryRaportu().KONTEKST = "STAN_MAG";
        app::outputState() = app::OutputState{};
        app::outputState().setTrybWyjscia(true);
    }
    void TearDown() override {
        db::VAX().close();
        win::installScreen(nullptr);
        db::setCurrentConnection(nullptr);
        vorrun::setContext({});
        // Leaves the test's directory before deleting it, so the process is not left with a
        // working directory that no longer exists.
        std::filesystem::current_path(std::filesystem::temp_directory_path());
        std::filesystem::remove_all(dir_);
    }

    // The final quantity of a run at a level, as plain text ("1234.5000").
    std::string finalQuantity(const HistoryKind& kind, int level) {
        vorrun::INICJUJWARIANT(kind.receipts ? 6 : 7, 0);
        vorrun::ZAPISZWARTOSCPARAMETRU("Szczegoly", level);
        warehouse_docs::testing::KeptPages pages;
        kit::FilePrinter printer(dir_ / "printer");
        // A screen without a script: no question is expected, as the run comes from the stock
        // catalogue and asks for no group or price.
        win::ScreenScope screen(std::make_shared<win::ScriptedScreen>());
        framework::ScopedReportDevices devices({&pages, &printer, {}});
        if (kind.receipts) {
            PrzychodySumaryczne_Rap(1);
        } else {
            RozchodySumaryczne_Rap(1);
        }
        const Texts totals =
            warehouse_docs::testing::trimmedTextsOf(pages, level == 2 ? "S_ILOSC:2" : "S_ILOSC");
        EXPECT_EQ(totals.size(), 1u);
        std::string text = totals.empty() ? std::string() : totals.front();
        // Turns the report's number into plain form: "1 056,0000" loses its blank and the comma
        // becomes a point, giving "1056.0000".
        std::erase(text, ' ');
        std::replace(text.begin(), text.end(), ',', '.');
        return text;
    }

    // The positions' sum, in SQLite's own SQL: of one kind, registered (mode 0), in the range,
    // of the warehouse's articles that have a unit and a category (the statement joins both;
    // the demo's packaging has no category), the receipts without services, a correction counting
    // its change from the position it corrects (none named: no change). A correction that holds no
    // quantity and changes the price holds its position's quantity.
    static std::string positionsSum(char kind) {
        sqlite3* plain = nullptr;
        EXPECT_EQ(sqlite3_open_v2(file().c_str(), &plain, SQLITE_OPEN_READONLY, nullptr),
                  SQLITE_OK);
        // The text columns' collation, compared byte by byte: the sum compares codes alone.
        sqlite3_create_collation(
            plain, "TSQL", SQLITE_UTF8, nullptr,
            [](void*, int lengthA, const void* a, int lengthB, const void* b) {
                const int common =
                    std::memcmp(a, b, static_cast<std::size_t>(std::min(lengthA, lengthB)));
                return common != 0 ? common : lengthA - lengthB;
            });
        // The inner part q gives each position the quantity it stands for. With a corrected
        // quantity of 8, a correction that holds 0 but changes the price gets 8 there and so
        // counts 8 less 8; one that holds 0 at an unchanged price keeps its 0 and counts -8. The
        // outer part subtracts the corrected position, and takes the correction from itself when
        // none is found, which gives 0.
        const std::string sql =
            std::string(
                "with q as (select p.ID_POZ_DOK_MAG as id, p.ID_DOK_MAGAZYNOWEGO as dok, "
                "p.ID_ARTYKULU as art, p.RODZAJ_POZYCJI as rodzaj, p.TRYBREJESTRACJI as tryb, "
                "p.RODZAJ_ARTYKULU as rodzaj_art, coalesce(p.POZ_KOREKTY, 0) as korekta, "
                "p.ID_POZ_KORYGOWANEJ as korygowana, case when k.ID_POZ_DOK_MAG is not null "
                "and (coalesce(p.CENA_NETTO, 0) <> coalesce(k.CENA_NETTO, 0) or "
                "coalesce(p.CENA_BRUTTO, 0) <> coalesce(k.CENA_BRUTTO, 0)) then "
                "coalesce(k.ILOSC, 0) else coalesce(p.ILOSC, 0) end as ilosc from "
                "POZYCJA_DOKUMENTU_MAGAZYNOWEGO p left join POZYCJA_DOKUMENTU_MAGAZYNOWEGO k on "
                "k.ID_POZ_DOK_MAG = p.ID_POZ_KORYGOWANEJ and k.ID_POZ_DOK_MAG <> "
                "p.ID_POZ_DOK_MAG and coalesce(p.POZ_KOREKTY, 0) <> 0 and coalesce(p.ILOSC, 0) "
                "= 0) select printf('%.4f', coalesce(sum(case when r.korekta <> 0 then r.ilosc "
                "- coalesce(pk.ilosc, r.ilosc) else r.ilosc end), 0)) from q r join "
                "DOKUMENT_MAGAZYNOWY d on d.ID_DOK_MAGAZYNOWEGO = r.dok join ARTYKUL a on "
                "a.ID_ARTYKULU = r.art left join q pk on pk.id = r.korygowana where r.rodzaj = '") +
            kind +
            "' and coalesce(r.tryb, d.TRYBREJESTRACJI, 0) = 0 and d.DATA between 81819 and 82548 "
            "and a.ID_MAGAZYNU = 1 and a.ID_KATEGORII in (select ID_KATEGORII from "
            "KATEGORIA_ARTYKULU) and a.ID_JEDNOSTKI in (select ID_JEDNOSTKI from JEDNOSTKA)" +
            (kind == 'P' ? " and coalesce(r.rodzaj_art, a.RODZAJ_ARTYKULU) <> 'U'" : "");
        std::string sum;
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(plain, sql.c_str(), -1, &statement, nullptr) == SQLITE_OK &&
            sqlite3_step(statement) == SQLITE_ROW) {
            // The text belongs to the statement and is gone once that is finalized, so it is
            // copied before. It is not null: coalesce() turns an empty sum into 0 and printf()
            // writes it with four decimals, as the report does.
            sum = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
        }
        EXPECT_FALSE(sum.empty()) << sqlite3_errmsg(plain);
        // Finalized before the connection is closed, as SQLite will not close one that still has
        // open statements. After a failed prepare the pointer is null and the call does nothing.
        sqlite3_finalize(statement);
        sqlite3_close(plain);
        return sum;
    }

    std::filesystem::path dir_;
    // Shared by the tests of the class and defined in place through inline; it holds the
    // connection from SetUpTestSuite to TearDownTestSuite.
    static inline std::shared_ptr<db::SqliteConnection> demo_;
};

TEST_F(HistoriaSumarycznaDemoTest, TheFinalQuantityIsThePositionsSum) {
    const std::string received = positionsSum('P');
    const std::string issued = positionsSum('R');
    // Guards against an empty match: if the range or the warehouse held no positions, both sides
    // would be "0.0000" and the comparison below would prove nothing.
    EXPECT_NE(received, "0.0000");
    EXPECT_NE(issued, "0.0000");
    // The level changes how the rows are shown, not which are read, so both must end in the same
    // total.
    for (int level : {1, 2}) {
        SCOPED_TRACE("level " + std::to_string(level));
        EXPECT_EQ(finalQuantity(kReceiptHistory, level), received);
        EXPECT_EQ(finalQuantity(kIssueHistory, level), issued);
    }
}

}  // namespace
}  // namespace qv::analyses
