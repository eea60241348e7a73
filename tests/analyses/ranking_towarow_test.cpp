// The goods ranking's statements and texts: both statements to the byte for a variant of each
// kind, the sort, limit and caption texts of every code, the conditions of the variant.

#include <gtest/gtest.h>

#include <string>

#include "analyses/ranking_towarow.h"

namespace qv::analyses {
namespace {

// Sales value over the last 30 days, the first ten, the current warehouse 1, the contractors
// marked by user 7, category 5, from the stock catalogue.
constexpr const char* kSalesGolden =
    "select top 10 a.NAZWA ARTYKUL, a.INDEKS_KATALOGOWY, rtv.ostatnia_data data, case when rtv."
    "id_kontrahenta is null then '' else k.NAZWA end NAZWA_KONTRAHENTA, rtv.sum_ilosc ilosc, rt"
    "v.cena, rtv.cena_netto_waluta, rtv.sum_ilosc_r ilosc_r, j.skrot JEDNOSTKA, rtv.sum_wartosc"
    " wartosc, rtv.sum_zysk zysk, rtv.avg_pozostalo_proc pozostalo_proc, rtv.avg_liczba_dni_zal"
    "egania liczba_dni_zalegania, rtv.id_artykulu, rtv.id_kontrahenta, 0, '', 0, rtv.avg_pozost"
    "alo_proc/rtv.avg_liczba_dni_zalegania towary_zalegajace, rtv.sum_ilosc -rtv.sum_ilosc_r po"
    "zostalo_ilosc, (rtv.sum_ilosc -rtv.sum_ilosc_r)*rtv.cena pozostalo_wartosc from ( select m"
    "ax(grtv.data) ostatnia_data, grtv.id_kontrahenta, sum(grtv.ilosc) sum_ilosc, grtv.cena, gr"
    "tv.cena_netto_waluta, avg(grtv.pozostalo_proc) avg_pozostalo_proc, avg(grtv.liczba_dni_zal"
    "egania) avg_liczba_dni_zalegania, sum(grtv.ilosc_r) sum_ilosc_r, sum(grtv.wartosc) sum_war"
    "tosc, sum(grtv.zysk) sum_zysk, grtv.id_artykulu from ( select y.id_artykulu, y.data, y.id_"
    "kontrahenta, y.ilosc, y.cena, y.cena_netto_waluta, case when y.ilosc <> 0 then 100*(1-(x.i"
    "losc_r/y.ilosc)) else 0 end pozostalo_proc, case when (x.ilosc_r = y.ilosc) or (y.data = ("
    "cast( GetDate() as int)+36163)) then 1 else (cast( GetDate() as int)+36163) - y.data end l"
    "iczba_dni_zalegania, x.*, y.RODZAJ_DOKUMENTU, y.ID_DOKUMENTU_HANDLOWEGO from ( select sum("
    "tpp.ilosc) ilosc_r, sum(pr.wartosc) wartosc, sum(pr.zysk) zysk, tpp.id_poz_dok_przych id_p"
    "oz_roz_przych from TABELA_POWIAZAN_POZYCJI tpp, ( select h.id_artykulu, h.data, h.rodzaj, "
    "m.id_kontrahenta, h.ilosc, h.pozostalo, h.wartosc, h.zysk, h.id_dokumentu, h.id_pozycji fr"
    "om HISTORIA_MAGAZYNU h, DOKUMENT_MAGAZYNOWY m where h.id_dokumentu = m.id_dok_magazynowego"
    " and  h.rodzaj = 'R' and  h.data > ((cast( GetDate() as int)+36163) -30) ) pr where tpp.id"
    "_poz_dok_rozch = pr.id_pozycji group by tpp.id_poz_dok_przych union all ( select 0 ilosc_r"
    ", 0 wartosc, 0 zysk, h.id_pozycji id_poz_przych from HISTORIA_MAGAZYNU h where h.rodzaj = "
    "'P' and h.id_pozycji not in ( select id_poz_dok_przych from TABELA_POWIAZAN_POZYCJI ) ) ) "
    "x ,( select h.id_artykulu, h.data, m.id_kontrahenta, h.ilosc, h.cena, h.cena_netto_waluta,"
    " h.id_pozycji, m.RODZAJ_DOKUMENTU, m.ID_DOKUMENTU_HANDLOWEGO from HISTORIA_MAGAZYNU h, DOK"
    "UMENT_MAGAZYNOWY m where h.id_dokumentu = m.id_dok_magazynowego and  h.rodzaj = 'P' ) y wh"
    "ere x.id_poz_roz_przych = y.id_pozycji ) grtv group by id_artykulu, grtv.id_kontrahenta, g"
    "rtv.cena, grtv.cena_netto_waluta ) rtv LEFT OUTER JOIN KONTRAHENT k with (nolock) ON k.id_"
    "kontrahenta = rtv.id_kontrahenta, ARTYKUL a with (nolock), JEDNOSTKA j with (nolock) where"
    " a.id_artykulu = rtv.id_artykulu and a.ID_JEDNOSTKI = j.ID_JEDNOSTKI  and a.ID_MAGAZYNU=1 "
    " and k.ID_KONTRAHENTA in (select id from zaznaczone where uzycie=120 and id_sesji=7)  and "
    "a.id_kategorii=5   order by  wartosc, ilosc_r, data, ARTYKUL";

// Storage period without a limit, every warehouse of company 3, started from an article list
// with its filter and descending name order.
constexpr const char* kStorageGolden =
    "select a.NAZWA ARTYKUL, a.INDEKS_KATALOGOWY, rtv.data data, case when rtv.id_kontrahenta i"
    "s null then '' else k.NAZWA end NAZWA_KONTRAHENTA, rtv.ilosc ilosc, rtv.cena, rtv.cena_net"
    "to_waluta, rtv.ilosc_r ilosc_r, j.skrot JEDNOSTKA, rtv.wartosc wartosc, rtv.zysk zysk, rtv"
    ".pozostalo_proc pozostalo_proc, rtv.liczba_dni_zalegania liczba_dni_zalegania, rtv.id_arty"
    "kulu, rtv.id_kontrahenta, rtv.id_poz_roz_przych, rtv.RODZAJ_DOKUMENTU, rtv.ID_DOKUMENTU_HA"
    "NDLOWEGO, rtv.pozostalo_proc/rtv.liczba_dni_zalegania towary_zalegajace, rtv.ilosc -rtv.il"
    "osc_r pozostalo_ilosc, (rtv.ilosc -rtv.ilosc_r)*rtv.cena pozostalo_wartosc from RANKING_TO"
    "WAROW_RAP_V rtv LEFT OUTER JOIN KONTRAHENT k with (nolock) ON k.id_kontrahenta = rtv.id_ko"
    "ntrahenta, ARTYKUL a with (nolock), JEDNOSTKA j with (nolock) where a.id_artykulu = rtv.id"
    "_artykulu and a.ID_JEDNOSTKI = j.ID_JEDNOSTKI and rtv.ilosc_r <> rtv.ilosc  and a.ID_MAGAZ"
    "YNU in (select id_magazynu from magazyn where id_firmy = 3)    and a.NAZWA like 'A%' order"
    " by  ARTYKUL desc, data";

// The statement is built from the query alone, so its parts come from the same helpers that turn a
// variant into SQL text. A change in a helper's spacing therefore breaks this comparison just as a
// change in the statement itself does.
TEST(RankingTowarowSql, TheSalesRankingIsTheFourLevelStatementToTheByte) {
    RankingVariant v;
    v.WariantRaportu = 1;
    v.LiczbaDni = 30;
    // Code 0 takes the third argument of the warehouse helper, the current warehouse 1, and leaves
    // company 3 unused, which gives " and a.ID_MAGAZYNU=1".
    v.Magazyny = 0;
    v.Dostawca = 1;
    // An id of -1 stands for the marked contractors. The condition becomes a subselect on
    // zaznaczone with id_sesji=7, the user passed to the helper, instead of a comparison with one
    // id.
    v.IdKontrahenta = -1;
    v.IdKategorii = 5;
    RankingQuery q;
    q.wariant = 1;
    // The kind and the number of days are set again here because the statement sees no variant.
    // The 30 ends up in the golden text as the bound "-30" on h.data of the issues.
    q.liczbaDni = 30;
    // The limit text brings its own trailing blank, as it stands directly between "select " and
    // the first column.
    q.limit = rankingLimitText(0);
    q.warehouseCondition = rankingWarehouseCondition(v, 3, 1);
    q.contractorCondition = rankingContractorCondition(v, 7);
    q.categoryCondition = rankingCategoryCondition(v);
    // A filter of one blank still reaches the text. Together with the blank before it and the one
    // before "order by" it makes the three blanks after a.id_kategorii=5 in the expected
    // statement.
    q.listFilter = std::string(1, ' ');
    // Code 0 is no sales code, so kind 1 falls back to the sales value, ascending: " wartosc,
    // ilosc_r, data, ARTYKUL".
    q.order = rankingSortText(1, 0);
    EXPECT_EQ(rankingTowarowSql(q), kSalesGolden);
}

// The query keeps its default kind, which selects the statement over RANKING_TOWAROW_RAP_V. That
// statement has no bound on days and adds the condition rtv.ilosc_r <> rtv.ilosc.
TEST(RankingTowarowSql, TheStoragePeriodReadsTheViewToTheByte) {
    RankingVariant v;
    // Code 1 turns to the second argument, company 3, and the current warehouse 1 plays no part in
    // the text.
    v.Magazyny = 1;
    RankingQuery q;
    q.limit = rankingLimitText(5);
    q.warehouseCondition = rankingWarehouseCondition(v, 3, 1);
    // The contractor and category conditions of a default variant are empty, but the blanks
    // between the parts stay. That is why four blanks precede "and a.NAZWA" in the golden text:
    // three separators and the filter's own.
    q.contractorCondition = rankingContractorCondition(v, 7);
    q.categoryCondition = rankingCategoryCondition(v);
    q.listFilter = " and a.NAZWA like 'A%'";
    // Code 104 is the name order 4 plus 100 for descending. The date behind it stays ascending.
    q.order = rankingSortText(0, 104);
    EXPECT_EQ(rankingTowarowSql(q), kStorageGolden);
}

// A code of 100 or more is the plain code plus 100 and turns the leading column to descending.
// Value and quantity turn together where both are present, while the date and name that break ties
// stay ascending. A code foreign to its kind loses its direction too: 106 under kind 0 sorts
// ascending.
TEST(RankingTowarowSql, EverySortCodeOrdersAsItsKindSays) {
    const struct {
        // Kind 0 is the storage period, 1 the sales value and 2 the profit. The row with kind 7
        // fixes that an unknown kind sorts as the storage period.
        std::int32_t kind;
        std::uint8_t code;
        // Each text begins with a blank and the statement has its own after "order by", hence the
        // two blanks there in both golden texts.
        const char* order;
    } cases[] = {
        {0, 0, " towary_zalegajace, data, ARTYKUL"},
        {0, 100, " towary_zalegajace desc, data, ARTYKUL"},
        {0, 1, " pozostalo_wartosc, pozostalo_ilosc, data, ARTYKUL"},
        {0, 101, " pozostalo_wartosc desc, pozostalo_ilosc desc, data, ARTYKUL"},
        {0, 2, " data, ARTYKUL"},
        {0, 102, " data desc, ARTYKUL"},
        {0, 3, " a.INDEKS_KATALOGOWY, data"},
        {0, 103, " a.INDEKS_KATALOGOWY desc, data"},
        {0, 4, " ARTYKUL, data"},
        {0, 104, " ARTYKUL desc, data"},
        // The sales codes mean nothing to the storage period.
        {0, 5, " towary_zalegajace, data, ARTYKUL"},
        {0, 106, " towary_zalegajace, data, ARTYKUL"},
        {7, 2, " data, ARTYKUL"},
        {1, 7, " ilosc_r, wartosc, data, ARTYKUL"},
        {1, 107, " ilosc_r desc, wartosc desc, data, ARTYKUL"},
        {1, 6, " wartosc, ilosc_r, data, ARTYKUL"},
        {1, 106, " wartosc desc, ilosc_r desc, data, ARTYKUL"},
        // Any other code ranks by sales value, ascending, even the name order.
        {1, 4, " wartosc, ilosc_r, data, ARTYKUL"},
        {1, 100, " wartosc, ilosc_r, data, ARTYKUL"},
        {2, 5, " zysk, data, ARTYKUL"},
        {2, 105, " zysk desc, data, ARTYKUL"},
        {2, 107, " zysk, data, ARTYKUL"},
    };
    for (const auto& c : cases) {
        // The trace names the failing pair, such as "0/106". Going through std::to_string prints
        // the code as a number, where appending the 8-bit value itself would add a character.
        SCOPED_TRACE(std::to_string(c.kind) + "/" + std::to_string(c.code));
        EXPECT_EQ(rankingSortText(c.kind, c.code), c.order);
    }
}

TEST(RankingTowarowSql, LimitsCaptionsAndTitles) {
    // Codes 0 and 1 share the first ten, so a new variant, which stores 0, is limited as well.
    EXPECT_EQ(rankingLimitText(0), "top 10 ");
    EXPECT_EQ(rankingLimitText(1), "top 10 ");
    EXPECT_EQ(rankingLimitText(2), "top 20 ");
    EXPECT_EQ(rankingLimitText(3), "top 50 ");
    EXPECT_EQ(rankingLimitText(4), "top 100 ");
    // Code 5 alone lifts the limit here. A code outside the list, such as 9, goes back to ten rows
    // and not to an unlimited ranking.
    EXPECT_EQ(rankingLimitText(5), "");
    EXPECT_EQ(rankingLimitText(9), "top 10 ");

    // The position in the array is the sort code, so the order of the rows matters. The braces
    // mark where the direction sign goes, right after the leading column's name.
    const char* captions[] = {
        "Pozostało[%]{}, Data dostawy, Nazwa artykułu",
        "Pozostało(wartość){}, Pozostało(ilość), Data dostawy, Nazwa artykułu",
        "Data dostawy{}, Nazwa artykułu",
        "Numer katalogowy{}, Data dostawy",
        "Nazwa artykułu{}, Data dostawy",
        "Zysk(wartość){}, Data dostawy, Nazwa artykułu",
        "Sprzedaż(wartość){}, Data dostawy, Nazwa artykułu",
        "Sprzedaż(ilość){}, Data dostawy, Nazwa artykułu",
    };
    // Each caption is checked for both directions. Code 2 must give "Data dostawy(-), Nazwa
    // artykułu" and code 102 "Data dostawy(+), Nazwa artykułu", so the plain codes, which sort
    // ascending in the statement, carry the minus.
    for (std::uint8_t code = 0; code < 8; ++code) {
        const std::string caption = captions[code];
        const std::size_t mark = caption.find("{}");
        const std::string before = caption.substr(0, mark);
        // The 2 skips the braces. Both find and substr count bytes, so the multi-byte Polish
        // letters before the mark do not shift the cut.
        const std::string after = caption.substr(mark + 2);
        EXPECT_EQ(rankingSortCaption(code), before + "(-)" + after);
        // Adding 100 promotes the code to int, and the cast brings it back to the parameter's
        // type. The highest value is 107, well within eight bits.
        EXPECT_EQ(rankingSortCaption(static_cast<std::uint8_t>(code + 100)),
                  before + "(+)" + after);
    }

    EXPECT_EQ(rankingTitle(0), "RANKING TOWARÓW/PRODUKTÓW - OKRES MAGAZYNOWANIA");
    EXPECT_EQ(rankingTitle(1), "RANKING TOWARÓW/PRODUKTÓW - WARTOŚĆ SPRZEDAŻY");
    EXPECT_EQ(rankingTitle(2), "RANKING TOWARÓW/PRODUKTÓW - WARTOŚĆ ZYSKU ZE SPRZEDAŻY");
    // An unknown kind takes the storage period's title, in line with the sort text, which treats
    // kind 7 the same way.
    EXPECT_EQ(rankingTitle(3), "RANKING TOWARÓW/PRODUKTÓW - OKRES MAGAZYNOWANIA");
}

// One variant is carried through the whole test, so ids set for an earlier choice are still there
// later. The expected texts thus also show that a choice reads its own id and ignores the others.
TEST(RankingTowarowSql, ConditionsOfTheVariant) {
    RankingVariant v;
    EXPECT_EQ(rankingContractorCondition(v, 7), "");
    v.Dostawca = 1;
    v.IdKontrahenta = 12;
    EXPECT_EQ(rankingContractorCondition(v, 7), " and k.ID_KONTRAHENTA=12");
    // Zero is compared like any other id and does not mean that no contractor was given. The
    // option window can save it when the contractor is to be asked for.
    v.IdKontrahenta = 0;
    EXPECT_EQ(rankingContractorCondition(v, 7), " and k.ID_KONTRAHENTA=0");
    // The user id matters from here on only: it had no effect on the three texts above, and with
    // -1 it picks whose marks are read.
    v.IdKontrahenta = -1;
    EXPECT_EQ(rankingContractorCondition(v, 7),
              " and k.ID_KONTRAHENTA in (select id from zaznaczone where uzycie=120 and "
              "id_sesji=7)");
    // IdGrupy serves two choices. With 2 the value 4 is compared with ID_KLASYFIKACJI, with 3 the
    // same 4 is compared with ID_GRUPY.
    v.Dostawca = 2;
    v.IdGrupy = 4;
    EXPECT_EQ(rankingContractorCondition(v, 7), " and k.ID_KLASYFIKACJI=4");
    v.Dostawca = 3;
    EXPECT_EQ(rankingContractorCondition(v, 7), " and k.ID_GRUPY=4");
    // A code past the known ones adds no condition, even though a contractor id and a group are
    // still set.
    v.Dostawca = 4;
    EXPECT_EQ(rankingContractorCondition(v, 7), "");

    v.Magazyny = 0;
    EXPECT_EQ(rankingWarehouseCondition(v, 3, 1), " and a.ID_MAGAZYNU=1");
    v.Magazyny = 1;
    EXPECT_EQ(rankingWarehouseCondition(v, 3, 1),
              " and a.ID_MAGAZYNU in (select id_magazynu from magazyn where id_firmy = 3)");
    // The chosen warehouse 2 differs from the current warehouse 1 on purpose of the check: the
    // expected text tells which of the two was used.
    v.Magazyny = 2;
    v.IdMagazynu = 2;
    EXPECT_EQ(rankingWarehouseCondition(v, 3, 1), " and a.ID_MAGAZYNU=2");
    // An unknown warehouse code leaves the ranking unrestricted instead of falling back to the
    // current warehouse.
    v.Magazyny = 3;
    EXPECT_EQ(rankingWarehouseCondition(v, 3, 1), "");

    // Only a positive category narrows the ranking; zero and negative values both give an empty
    // text.
    v.IdKategorii = 0;
    EXPECT_EQ(rankingCategoryCondition(v), "");
    v.IdKategorii = -2;
    EXPECT_EQ(rankingCategoryCondition(v), "");
    v.IdKategorii = 8;
    EXPECT_EQ(rankingCategoryCondition(v), " and a.id_kategorii=8");
}

}  // namespace
}  // namespace qv::analyses
