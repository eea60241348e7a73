// The summary histories: the statement of every form built from its pieces; each form run on a
// small warehouse whose figures are worked out by hand (plain positions, corrections of quantity,
// of price and of neither, a document priced gross, a unit converter of 4); the category breaks,
// the description, the pickers, the launch contexts, the hidden prices and a failed statement;
// the difference table; both summaries at levels 1 and 2 on the demo database.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "analyses/historia_sumaryczna.h"
#include "framework/report/report_devices.h"
#include "platform/db/result_channel.h"
#include "platform/runtime/windows/scripted_screen.h"
#include "platform/temba/globals.h"
#include "platform/temba/request.h"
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
    const char* what;
    const HistoryKind* kind;
    HistoryVariant v;
    HistoryContext c;
    std::string expected;
};

HistoryVariant variant(std::uint8_t zakupSprzedaz, std::uint8_t brutto, std::uint8_t dostawca,
                       std::uint8_t fakturowane, std::int32_t kategoria, bool grupuj = false) {
    HistoryVariant v;
    v.Szczegoly = 1;
    v.GrupujWKategorie = grupuj ? 1 : 0;
    v.ZakupSprzedaz = zakupSprzedaz;
    v.BruttoNetto = brutto;
    v.Dostawca = dostawca;
    v.IdKontrahenta = 42;
    v.IdGrupy = dostawca == 3 ? 9 : 7;
    v.IdCeny = 4;
    v.Fakturowane = fakturowane;
    v.IdKategorii = kategoria;
    return v;
}

HistoryContext context(const char* kontekst, std::int32_t dataDo = 82540) {
    HistoryContext c;
    c.kontekst = kontekst;
    c.idMagazynu = 3;
    c.idUzytkownika = 7;
    c.dataOd = 82500;
    c.dataDo = dataDo;
    return c;
}

HistoryContext withAccess(HistoryContext c) {
    c.accessFilter = "a.ID_UZYTKOWNIKA=7";
    return c;
}

HistoryContext fromList(const char* filtr, const char* filtrSql, const char* order) {
    HistoryContext c = context("ListaArt");
    c.filtr = filtr;
    c.filtrSql = filtrSql;
    c.order = order;
    return c;
}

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
    for (const StatementCase& c : cases) {
        EXPECT_EQ(historiaSumarycznaSql(*c.kind, c.v, c.c), c.expected) << c.what;
    }
}

// An access filter and a list condition longer than the fields the conditions once had (250
// and 2000 characters) go into the statement whole.
TEST(HistoriaSumarycznaSql, NoConditionIsCut) {
    std::string ids = "0";
    for (int id = 1; id < 400; ++id) {
        ids += "," + std::to_string(id);
    }
    HistoryContext c = fromList(("ART:ID_ARTYKULU in (" + ids + ")").c_str(), "", "ART:NAZWA");
    c.accessFilter = "a.ID_UZYTKOWNIKA in (" + ids + ")";
    for (const HistoryKind* kind : {&kReceiptHistory, &kIssueHistory}) {
        const std::string sql = historiaSumarycznaSql(*kind, variant(0, 0, 0, 0, 0), c);
        EXPECT_NE(sql.find(" and a.ID_ARTYKULU in (" + ids + ")  and"), std::string::npos);
        EXPECT_NE(sql.find("dokument_magazynowy a where a.ID_UZYTKOWNIKA in (" + ids + "))  and"),
                  std::string::npos);
        EXPECT_TRUE(sql.ends_with(" order by art.NAZWA")) << sql.substr(sql.size() - 40);
    }
}

}  // namespace
}  // namespace qv::analyses
