// The goods ranking on the report-procedure shape: the view yields the current warehouse's row;
// opening the report prints the title, the range and company line and one parameter line per
// option; the body sends the one statement and prints a line per ranking row, with the column
// headings again on every page.

#include <cstdint>
#include <string>

#include "analyses/analysis_shape.h"
#include "analyses/ranking_towarow.h"
#include "platform/db/result_channel.h"
#include "platform/runtime/values/dates.h"
#include "platform/runtime/values/decimal.h"
#include "platform/runtime/values/text.h"
#include "platform/temba/fixed_text.h"
#include "platform/temba/globals.h"
#include "platform/vorrun/free_sql.h"
#include "platform/vorrun/marks.h"

namespace qv::analyses {
namespace {

using temba::glo;

// The marks of the contractors a variant with IdKontrahenta -1 refers to.
constexpr std::int32_t kMarkedContractors = 120;
// Tested with == on a double, which is exact for -1. The caption and the condition both make this
// test and have to agree on it.
constexpr double kMarked = -1;
// The ranking kinds.
constexpr std::int32_t kSalesValue = 1;
constexpr std::int32_t kProfit = 2;
constexpr std::int32_t kNoLimit = 5;
constexpr std::uint8_t kDescending = 100;
// The page-line counter: the first page's headings count as 6 lines, a page holds 36.
constexpr std::int32_t kLinesPerPage = 36;
constexpr std::int32_t kFirstPageHeading = 6;
// "Today" as the statements reckon it: the server's date as a number plus the days between
// the two calendars' starts.
constexpr const char* kToday = "(cast( GetDate() as int)+36163)";

// The fields that print as blanks when zero, 16 wide, with "Zamień zera na spacje".
constexpr const char* kBlankZeroFields[] = {"R_ZYSK",  "R_ILOSC_R",   "R_SPRZEDAZ",
                                            "R_OBROT", "R_POZOSTALO", "R_POZ_PROC"};
constexpr const char* kBlankZeroAmount = "@n-16_`2B";

std::string number(double value) {
    return db::sqlNumber(value);
}

// The steps depend on their order: the variant has to be in v_ before prepare() turns it into
// query_ and the heading texts, customizeReport() prints those texts and sets the line counter,
// and processRecord() sends query_ and goes on counting from there. The object holds the state of
// a single run.
class RankingTowarowRap final : public AnalysisReport {
  public:
    explicit RankingTowarowRap(std::uint8_t preview)
        : AnalysisReport(preview, ProcessRecord::Warehouse) {}

  protected:
    std::string procedureName() const override { return "RankingTowarow_Rap"; }
    const report::Layout& layout() const override { return rankingTowarowLayout(); }
    // The e-mail (and the Outlook route's) goes to the recipient and under the subject the
    // globals hold: the ranking sets neither.
    bool hasOutlookRoute() const override { return true; }
    std::string outlookRecipient() override { return glo().EMAILADRESS; }
    std::string outlookSubject() override { return glo().SUBJECT; }

    void readVariantParameters() override { readVariant(RankingFields, v_); }

    // Takes what the statement needs from the variant and the globals. The list selection at the
    // end supplies the filter and the order; without it the statement would end in a bare "order
    // by". The company and footer texts are cut to the 50 and 100 characters of their pictures.
    void prepare() override {
        query_.wariant = v_.WariantRaportu;
        query_.liczbaDni = v_.LiczbaDni;
        query_.contractorCondition = rankingContractorCondition(v_, glo().ID_UZYTKOWNIKA);
        query_.warehouseCondition =
            rankingWarehouseCondition(v_, glo().ID_FIRMY, glo().ID_MAGAZYNU);
        query_.categoryCondition = rankingCategoryCondition(v_);
        query_.limit = rankingLimitText(v_.MaxPozycji);
        magazyn_ = warehouseCaption();
        nfirmy_ = temba::cutString(companyHeadingName(), 50);
        stopka_ = temba::cutString(footerText(), 100);
        listSelection();
    }

    void customizeReport(report::Report& r) override {
        shadeBoxes(r, {"BOX1"});
        const std::string title = rankingTitle(v_.WariantRaportu);
        r.set("STRING1", title);
        r.set("STRING91", title);
        r.set("DATAWYDRUKU", static_cast<std::int64_t>(today()));
        r.set("CZAKRESOPIS", std::string("pełny zakres"));
        r.set("NFIRMY", nfirmy_);
        r.set("STOPKA", stopka_);
        r.set("CPCSPGOFPGSTR", std::string());
        // Only the value 1 counts. The new picture replaces the layout's for the six listed
        // fields; R_ILOSC is not among them and keeps its own.
        if (v_.ZamienZeraNaSpacje == 1) {
            for (const char* use : kBlankZeroFields) {
                r.control(use).setPicture(kBlankZeroAmount);
            }
        }
        // A grouped row can stand for several deliveries: its date is the latest of them and its
        // quantity their sum, so the headings become "Data ostatniej dostawy" and "Ilość z
        // dostaw".
        if (v_.WariantRaportu > 0) {
            r.control("H_DATA_1").setText("Data ostatniej");
            r.control("H_ILOSC_2").setText("z dostaw");
        }
        printBand("NAGLOWEKRAPORTUP");
        printBand("ZAKRES");
        parameterLines(r);
    }

    void processRecord() override {
        const std::string sql = rankingTowarowSql(query_);
        vorrun::CloseSqlAtEnd closeSql;
        const bool open = vorrun::EXECSQL(sql);
        if (!open) {
            stopOnFailure(vorrun::FILEERRORMSG());
        }
        // Printed before the second test of open, so a ranking without rows still gets its column
        // headings, and so does a failed statement if stopOnFailure returns.
        printBand("NAGLOWEK");
        if (!open) {
            return;
        }
        report::Report& r = report();
        db::ResultChannel& row = db::VAX();
        while (vorrun::nextRow(row)) {
            printRow(r, row);
            advancePageLine();
        }
        // The loop ends at the last row as well as on an error, so the error code has to be looked
        // at afterwards; without this a ranking broken off halfway would pass for a complete one.
        if (vorrun::ERRORCODE() == vorrun::kFileSystemError) {
            stopOnFailure(vorrun::FILEERRORMSG());
        }
    }

  private:
    std::string warehouseCaption() {
        if (v_.Magazyny == 1) {
            return "Wszystkie magazyny";
        }
        const double id = v_.Magazyny == 2 ? v_.IdMagazynu : glo().ID_MAGAZYNU;
        const std::string name =
            clipped(headingName("select nazwa from magazyn where id_magazynu=" + number(id)));
        // The cut covers the whole text. "Aktualny (" and the closing bracket take 11 of the 50
        // characters, so a name longer than 39 loses the bracket.
        return temba::cutString(v_.Magazyny == 0 ? "Aktualny (" + name + ")" : name, 50);
    }

    // From the stock catalogue the ranking's own order; from any other list that list's
    // article filter and its order, or the ranking's own order when the list has none.
    void listSelection() {
        // The prefix "a." is the alias of ARTYKUL in both statements, so the list's condition can
        // be added to either one. The fallback order exists for any sort code.
        const LaunchSelection launch = launchSelection("STAN_MAG", "ART:", "a.");
        query_.listFilter = launch.catalogue ? std::string(" ") : launch.condition;
        query_.order = launch.orderOr(rankingSortText(v_.WariantRaportu, v_.Sortowanie));
    }

    std::string contractorCaption() {
        // Mirrors the case in rankingContractorCondition: the count has to come from the same
        // marks that the condition selects, so kMarkedContractors must equal the 120 written out
        // in that SQL text.
        if (v_.Dostawca == 1 && v_.IdKontrahenta == kMarked) {
            return "Zaznaczeni kontrahenci (" +
                   std::to_string(vorrun::ILEZAZNACZONYCH(kMarkedContractors)) + ")";
        }
        ContractorScope scope;
        scope.mode = v_.Dostawca;
        scope.idKontrahenta = v_.IdKontrahenta;
        scope.idGrupy = v_.IdGrupy;
        return contractorScopeText(scope);
    }

    // One parameter line; x 0 leaves the value where the layout puts it.
    void parameterLine(report::Report& r, std::string caption, const std::string& value,
                       std::int32_t x = 0) {
        r.control("STRINGPARAMETR").setText(std::move(caption));
        report::ControlRef field = r.control("STRINGPARAMETRVALUE");
        // The control is reused, so a shift made for one line would remain for the next; x is
        // therefore set each time, to valueX_ when the caller gives 0.
        field.setX(x == 0 ? valueX_ : x);
        r.set("STRINGPARAMETRVALUE", temba::cutString(clipped(value), 199));
        printBand("PARAMETR");
    }

    void parameterLines(report::Report& r) {
        // Read before the first line is printed, since parameterLine moves this control; taken
        // later it could be a shifted position such as 1771 or 1850.
        valueX_ = r.control("STRINGPARAMETRVALUE").x();
        parameterLine(r, "Magazyn:", magazyn_);
        parameterLine(r, "Kontrahent:", contractorCaption());
        if (v_.IdKategorii > 0) {
            parameterLine(r, "Kategoria asortymentowa:",
                          headingName("select nazwa from kategoria_artykulu where id_kategorii = " +
                                      std::to_string(v_.IdKategorii)),
                          1771);
        }
        parameterLine(r, "Wartość sprzedaży i zysku:",
                      v_.WariantRaportu == 0
                          ? std::string("liczona od dnia dostawy")
                          : "za ostatnie " + std::to_string(v_.LiczbaDni) + " dni",
                      1850);
        // The count for the rows starts here. The "Grupowanie:" line raises 6 to 7; the category
        // and limit lines, though optional too, leave it alone, and the height of the body has
        // room for them.
        pageLine_ = kFirstPageHeading;
        if (v_.WariantRaportu > 0) {
            parameterLine(r, "Grupowanie:", "nazwa artykułu, dostawca, cena zakupu", 1000);
            ++pageLine_;
        }
        if (v_.MaxPozycji != kNoLimit) {
            // Repeats the mapping of rankingLimitText, with 10 for any other value; a new limit
            // has to be added in both.
            const std::string limit = v_.MaxPozycji == 2   ? "20"
                                      : v_.MaxPozycji == 3 ? "50"
                                      : v_.MaxPozycji == 4 ? "100"
                                                           : "10";
            parameterLine(r, "Liczba pozycji ograniczona do:", limit, 2105);
        }
        parameterLine(r, "Porządek sortowania:", rankingSortCaption(v_.Sortowanie), 1500);
    }

    // Reads by position, so both statements have to keep the same first twelve columns: 0 name, 1
    // catalogue number, 2 date, 4 delivered quantity, 5 price, 7 sold quantity, 8 unit, 9 sales
    // value, 10 profit, 11 percent left. Positions 3 and 6, NAZWA_KONTRAHENTA and
    // cena_netto_waluta, are not printed.
    void printRow(report::Report& r, const db::ResultChannel& row) {
        const Decimal ilosc = db::amountValue(row.value(4), 4);
        const Decimal cena = db::amountValue(row.value(5), 4);
        const Decimal iloscR = db::amountValue(row.value(7), 4);
        // With 10 delivered, 4 sold and a price of 2.5, left is 6 and its value 15. R_ILOSC_R
        // shows this remainder; the sold quantity ilosc_r itself goes to R_OBROT.
        const Decimal left = ilosc - iloscR;
        r.set("R_NAZWA_ARTYKULU", temba::cutString(row.value(0), 30));
        r.set("R_INDEKS_ARTYKULU", temba::cutString(row.value(1), 19));
        r.set("R_DATA", static_cast<std::int64_t>(db::wholeValue(row.value(2))));
        r.set("R_ILOSC", ilosc);
        r.set("R_JED", temba::cutString(row.value(8), 10));
        r.set("R_ILOSC_R", left.rounded(2));
        // Multiplies before rounding: 1.2345 left at a price of 100 gives 123.45, whereas the
        // rounded 1.23 would give 123.00.
        r.set("R_POZOSTALO", (cena * left).rounded(2));
        // A delivered quantity of zero prints 0, whatever percentage the statement returned.
        r.set("R_POZ_PROC", ilosc.isZero() ? Decimal(0) : row.amount(11));
        r.set("R_OBROT", iloscR);
        r.set("R_SPRZEDAZ", row.amount(9));
        r.set("R_ZYSK", row.amount(10));
        printBand("POZYCJA");
    }

    // After the 30th row of the first page (29 under the "Grupowanie:" line) and every 36th
    // row after it, a new page with the column headings.
    void advancePageLine() {
        // From 6, row 30 makes 36, which wraps to 0 and breaks the page; after that it takes 36
        // rows. The break follows the full page at once, without waiting for another row.
        pageLine_ = (pageLine_ + 1) % kLinesPerPage;
        if (pageLine_ == 0) {
            report().breakPage();
            printBand("NAGLOWEK");
        }
    }

    RankingVariant v_;
    RankingQuery query_;
    std::string magazyn_;
    std::string nfirmy_;
    std::string stopka_;
    std::int32_t valueX_ = 0;
    std::int32_t pageLine_ = kFirstPageHeading;
};

}  // namespace

// With a limit the order also decides which rows are printed at all: "top 10" with code 106 gives
// the ten largest sales values, with code 6 the ten smallest. Codes without a case of their own
// fall to the ascending default of the kind.
std::string rankingSortText(std::int32_t wariant, std::uint8_t sortowanie) {
    if (wariant == kSalesValue) {
        switch (sortowanie) {
            case 7:
                return " ilosc_r, wartosc, data, ARTYKUL";
            case 107:
                return " ilosc_r desc, wartosc desc, data, ARTYKUL";
            case 106:
                return " wartosc desc, ilosc_r desc, data, ARTYKUL";
            default:
                return " wartosc, ilosc_r, data, ARTYKUL";
        }
    }
    if (wariant == kProfit) {
        return sortowanie == 105 ? " zysk desc, data, ARTYKUL" : " zysk, data, ARTYKUL";
    }
    switch (sortowanie) {
        case 1:
            return " pozostalo_wartosc, pozostalo_ilosc, data, ARTYKUL";
        case 101:
            return " pozostalo_wartosc desc, pozostalo_ilosc desc, data, ARTYKUL";
        case 2:
            return " data, ARTYKUL";
        case 102:
            return " data desc, ARTYKUL";
        case 3:
            return " a.INDEKS_KATALOGOWY, data";
        case 103:
            return " a.INDEKS_KATALOGOWY desc, data";
        case 4:
            return " ARTYKUL, data";
        case 104:
            return " ARTYKUL desc, data";
        // towary_zalegajace is the percent left divided by the days in store: 50 over 25 days
        // gives 2, 50 over 100 days gives 0.5. With equal remainders the ascending order therefore
        // begins with the longest stored goods, this one with the newest.
        case 100:
            return " towary_zalegajace desc, data, ARTYKUL";
        default:
            return " towary_zalegajace, data, ARTYKUL";
    }
}

// The trailing blank is needed, as the text stands directly before the first column: "select top
// 20 a.NAZWA".
std::string rankingLimitText(std::int32_t maxPozycji) {
    switch (maxPozycji) {
        case 2:
            return "top 20 ";
        case 3:
            return "top 50 ";
        case 4:
            return "top 100 ";
        case kNoLimit:
            return {};
        default:
            return "top 10 ";
    }
}

std::string rankingSortCaption(std::uint8_t sortowanie) {
    // The index is the sort code without its 100, so the order of the texts is fixed. Each needs
    // its "{}": without it find would return npos and replace would throw.
    static constexpr const char* kCaptions[] = {
        "Pozostało[%]{}, Data dostawy, Nazwa artykułu",
        "Pozostało(wartość){}, Pozostało(ilość), Data dostawy, Nazwa artykułu",
        "Data dostawy{}, Nazwa artykułu",
        "Numer katalogowy{}, Data dostawy",
        "Nazwa artykułu{}, Data dostawy",
        "Zysk(wartość){}, Data dostawy, Nazwa artykułu",
        "Sprzedaż(wartość){}, Data dostawy, Nazwa artykułu",
        "Sprzedaż(ilość){}, Data dostawy, Nazwa artykułu",
    };
    const bool descending = sortowanie >= kDescending;
    // 106 becomes code 6 with "(+)" and gives "Sprzedaż(wartość)(+), Data dostawy, Nazwa
    // artykułu"; plain 6 gets "(-)". Codes such as 8 or 108 lie past the array and end in an empty
    // caption.
    const std::uint8_t code = descending ? sortowanie - kDescending : sortowanie;
    if (code >= std::size(kCaptions)) {
        return {};
    }
    std::string caption = kCaptions[code];
    caption.replace(caption.find("{}"), 2, descending ? "(+)" : "(-)");
    return caption;
}

std::string rankingTitle(std::int32_t wariant) {
    switch (wariant) {
        case kSalesValue:
            return "RANKING TOWARÓW/PRODUKTÓW - WARTOŚĆ SPRZEDAŻY";
        case kProfit:
            return "RANKING TOWARÓW/PRODUKTÓW - WARTOŚĆ ZYSKU ZE SPRZEDAŻY";
        default:
            return "RANKING TOWARÓW/PRODUKTÓW - OKRES MAGAZYNOWANIA";
    }
}

// k is the outer-joined KONTRAHENT, so each of these conditions also drops the deliveries without
// a contractor, whose k columns are null. IdGrupy holds a classification or a price group,
// depending on Dostawca.
std::string rankingContractorCondition(const RankingVariant& v, std::int32_t user) {
    switch (v.Dostawca) {
        case 1:
            if (v.IdKontrahenta == kMarked) {
                return " and k.ID_KONTRAHENTA in (select id from zaznaczone where uzycie=120 and "
                       "id_sesji=" +
                       std::to_string(user) + ")";
            }
            return " and k.ID_KONTRAHENTA=" + number(v.IdKontrahenta);
        case 2:
            return " and k.ID_KLASYFIKACJI=" + number(v.IdGrupy);
        case 3:
            return " and k.ID_GRUPY=" + number(v.IdGrupy);
        default:
            return {};
    }
}

std::string rankingWarehouseCondition(const RankingVariant& v, std::int32_t company,
                                      std::int32_t warehouse) {
    // The conditions test ID_MAGAZYNU of the article row a, not of the stock movement.
    switch (v.Magazyny) {
        case 0:
            return " and a.ID_MAGAZYNU=" + std::to_string(warehouse);
        case 1:
            return " and a.ID_MAGAZYNU in (select id_magazynu from magazyn where id_firmy = " +
                   std::to_string(company) + ")";
        case 2:
            return " and a.ID_MAGAZYNU=" + number(v.IdMagazynu);
        default:
            return {};
    }
}

std::string rankingCategoryCondition(const RankingVariant& v) {
    return v.IdKategorii > 0 ? " and a.id_kategorii=" + std::to_string(v.IdKategorii)
                             : std::string();
}

namespace {

// The tail every statement shares: the joined article and unit, the conditions and the order.
std::string conditionsAndOrder(const RankingQuery& q) {
    // The conditions bring their own leading " and", which works because both statements end in an
    // open where clause; empty ones leave just blanks.
    return q.warehouseCondition + " " + q.contractorCondition + " " + q.categoryCondition + " " +
           q.listFilter + " order by " + q.order;
}

// Nested from the inside out: x pairs receipt positions with what was sold from them, y adds their
// delivery data, grtv works out the percent left and the days per delivery, rtv groups these, and
// the outer select adds article, unit and contractor.
std::string salesRankingSql(const RankingQuery& q) {
    const std::string today = kToday;
    // Strictly greater: with liczbaDni 30 and a current day number of 80000 the period starts at
    // 79971, which makes 30 days including the current one.
    const std::string salesPeriod =
        "and  h.data > (" + today + " -" + std::to_string(q.liczbaDni) + ") ";
    std::string sql;
    sql.reserve(4096);
    sql += "select " + q.limit;
    // The columns must stand in the order of storagePeriodSql, since printRow reads by position;
    // 0, '' and 0 fill the places of the document columns there. A delivery sold completely or
    // dated today counts as 1 day in store, which keeps today's deliveries from making the divisor
    // zero.
    sql +=
        "a.NAZWA ARTYKUL, a.INDEKS_KATALOGOWY, rtv.ostatnia_data data, "
        "case when rtv.id_kontrahenta is null then '' else k.NAZWA end NAZWA_KONTRAHENTA, "
        "rtv.sum_ilosc ilosc, rtv.cena, rtv.cena_netto_waluta, rtv.sum_ilosc_r ilosc_r, "
        "j.skrot JEDNOSTKA, rtv.sum_wartosc wartosc, rtv.sum_zysk zysk, "
        "rtv.avg_pozostalo_proc pozostalo_proc, "
        "rtv.avg_liczba_dni_zalegania liczba_dni_zalegania, rtv.id_artykulu, "
        "rtv.id_kontrahenta, 0, '', 0, "
        "rtv.avg_pozostalo_proc/rtv.avg_liczba_dni_zalegania towary_zalegajace, "
        "rtv.sum_ilosc -rtv.sum_ilosc_r pozostalo_ilosc, "
        "(rtv.sum_ilosc -rtv.sum_ilosc_r)*rtv.cena pozostalo_wartosc ";
    // rtv: the deliveries grouped by article, supplier and purchase price.
    sql +=
        "from ( select max(grtv.data) ostatnia_data, grtv.id_kontrahenta, "
        "sum(grtv.ilosc) sum_ilosc, grtv.cena, grtv.cena_netto_waluta, "
        "avg(grtv.pozostalo_proc) avg_pozostalo_proc, "
        "avg(grtv.liczba_dni_zalegania) avg_liczba_dni_zalegania, "
        "sum(grtv.ilosc_r) sum_ilosc_r, sum(grtv.wartosc) sum_wartosc, "
        "sum(grtv.zysk) sum_zysk, grtv.id_artykulu from ( ";
    // grtv: one row per delivery.
    sql +=
        "select y.id_artykulu, y.data, y.id_kontrahenta, y.ilosc, y.cena, "
        "y.cena_netto_waluta, case when y.ilosc <> 0 then 100*(1-(x.ilosc_r/y.ilosc)) "
        "else 0 end pozostalo_proc, case when (x.ilosc_r = y.ilosc) or (y.data = " +
        today + ") then 1 else " + today +
        " - y.data end liczba_dni_zalegania, x.*, "
        "y.RODZAJ_DOKUMENTU, y.ID_DOKUMENTU_HANDLOWEGO from ( ";
    // x: the sales of the period linked to each receipt position, and the receipt positions
    // never linked to an issue.
    sql +=
        "select sum(tpp.ilosc) ilosc_r, sum(pr.wartosc) wartosc, sum(pr.zysk) zysk, "
        "tpp.id_poz_dok_przych id_poz_roz_przych from TABELA_POWIAZAN_POZYCJI tpp, ( "
        "select h.id_artykulu, h.data, h.rodzaj, m.id_kontrahenta, h.ilosc, h.pozostalo, "
        "h.wartosc, h.zysk, h.id_dokumentu, h.id_pozycji from HISTORIA_MAGAZYNU h, "
        "DOKUMENT_MAGAZYNOWY m where h.id_dokumentu = m.id_dok_magazynowego "
        "and  h.rodzaj = 'R' " +
        salesPeriod +
        ") pr where tpp.id_poz_dok_rozch = pr.id_pozycji group by tpp.id_poz_dok_przych "
        "union all ( select 0 ilosc_r, 0 wartosc, 0 zysk, h.id_pozycji id_poz_przych "
        "from HISTORIA_MAGAZYNU h where h.rodzaj = 'P' and h.id_pozycji not in ( "
        "select id_poz_dok_przych from TABELA_POWIAZAN_POZYCJI ) ) ) x ";
    // y: the receipt positions.
    sql +=
        ",( select h.id_artykulu, h.data, m.id_kontrahenta, h.ilosc, h.cena, "
        "h.cena_netto_waluta, h.id_pozycji, m.RODZAJ_DOKUMENTU, m.ID_DOKUMENTU_HANDLOWEGO "
        "from HISTORIA_MAGAZYNU h, DOKUMENT_MAGAZYNOWY m "
        "where h.id_dokumentu = m.id_dok_magazynowego and  h.rodzaj = 'P' ) y "
        "where x.id_poz_roz_przych = y.id_pozycji ) grtv ";
    // The outer join keeps groups without a contractor and gives them an empty name. ARTYKUL and
    // JEDNOSTKA are joined in the where clause, so an article without a matching unit drops out.
    sql +=
        "group by id_artykulu, grtv.id_kontrahenta, grtv.cena, grtv.cena_netto_waluta ) rtv "
        "LEFT OUTER JOIN KONTRAHENT k with (nolock) ON k.id_kontrahenta = rtv.id_kontrahenta, "
        "ARTYKUL a with (nolock), JEDNOSTKA j with (nolock) "
        "where a.id_artykulu = rtv.id_artykulu and a.ID_JEDNOSTKI = j.ID_JEDNOSTKI ";
    sql += conditionsAndOrder(q);
    return sql;
}

// One row per delivery, read from the view without grouping or a period, so liczbaDni has no
// effect here. The last fixed condition leaves out deliveries whose ilosc_r equals ilosc, that is,
// those with nothing left.
std::string storagePeriodSql(const RankingQuery& q) {
    std::string sql = "select " + q.limit;
    sql +=
        "a.NAZWA ARTYKUL, a.INDEKS_KATALOGOWY, rtv.data data, "
        "case when rtv.id_kontrahenta is null then '' else k.NAZWA end NAZWA_KONTRAHENTA, "
        "rtv.ilosc ilosc, rtv.cena, rtv.cena_netto_waluta, rtv.ilosc_r ilosc_r, "
        "j.skrot JEDNOSTKA, rtv.wartosc wartosc, rtv.zysk zysk, "
        "rtv.pozostalo_proc pozostalo_proc, rtv.liczba_dni_zalegania liczba_dni_zalegania, "
        "rtv.id_artykulu, rtv.id_kontrahenta, rtv.id_poz_roz_przych, rtv.RODZAJ_DOKUMENTU, "
        "rtv.ID_DOKUMENTU_HANDLOWEGO, "
        "rtv.pozostalo_proc/rtv.liczba_dni_zalegania towary_zalegajace, "
        "rtv.ilosc -rtv.ilosc_r pozostalo_ilosc, "
        "(rtv.ilosc -rtv.ilosc_r)*rtv.cena pozostalo_wartosc "
        "from RANKING_TOWAROW_RAP_V rtv "
        "LEFT OUTER JOIN KONTRAHENT k with (nolock) ON k.id_kontrahenta = rtv.id_kontrahenta, "
        "ARTYKUL a with (nolock), JEDNOSTKA j with (nolock) "
        "where a.id_artykulu = rtv.id_artykulu and a.ID_JEDNOSTKI = j.ID_JEDNOSTKI "
        "and rtv.ilosc_r <> rtv.ilosc ";
    sql += conditionsAndOrder(q);
    return sql;
}

}  // namespace

// The same boundary as for the grouped headings in customizeReport: 0 and negative kinds go to the
// view.
std::string rankingTowarowSql(const RankingQuery& query) {
    return query.wariant > 0 ? salesRankingSql(query) : storagePeriodSql(query);
}

// A fresh object for each call, so no variant, query or line count carries over.
void RankingTowarow_Rap(std::uint8_t preview) {
    RankingTowarowRap(preview).run();
}

}  // namespace qv::analyses
