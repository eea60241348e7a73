// The turnover summary on the report-procedure shape: the view yields the current company's
// row, whose body prints the header with the variant lines and then each chosen table from its
// own statement, every row into the table's total.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "analyses/wyniki.h"
#include "framework/printout/layout_kit.h"
#include "framework/report/report_procedure.h"
#include "framework/sql_text.h"
#include "platform/db/result_channel.h"
#include "platform/runtime/values/dates.h"
#include "platform/runtime/values/decimal.h"
#include "platform/runtime/values/text.h"
#include "platform/temba/fixed_text.h"
#include "platform/temba/globals.h"
#include "platform/vorrun/free_sql.h"

namespace qv::analyses {
namespace {

using temba::glo;

// The last day number of an open range; wynikiStatements uses it when the end date is 0, so that
// every "between" has an upper bound.
constexpr std::int32_t kOpenEnd = 99999;

// The parts in which the sales and the purchase statements differ.
struct TradeSide {
    const char* mode;   // the registration modes counted
    const char* kinds;  // the document kinds
};
// Both texts start with "and" because they are appended to a where clause that already has
// conditions. Each side feeds two statements, by type and by payment form, which keeps those two
// tables on the same documents.
constexpr TradeSide kSales{"  and TRYBREJESTRACJI in (0,3) ", "  and TYP_DOKUMENTU in ('s','ks') "};
constexpr TradeSide kPurchases{"  and TRYBREJESTRACJI in (0,10) ",
                               "  and TYP_DOKUMENTU in ('z','kz') "};

// The documents are summed per type in the inner select and joined to the type table only for the
// name, so types without documents in the range give no row. The access condition goes inside the
// inner select, before the grouping, because it names document columns.
std::string byType(const WynikiQuery& q, const TradeSide& side, const std::string& range) {
    return "select t.nazwa, s.netto, s.brutto from TYP_DOKUMENTU_HANDLOWEGO t, (select id_typu, "
           "sum(wartosc_netto) netto, sum(wartosc_brutto) brutto  from DOKUMENT_HANDLOWY  where "
           "id_firmy = " +
           std::to_string(q.company) + "  and DATA_SPRZEDAZY between " + range +
           "  and DOK_HANDLOWY = 1" + side.mode + side.kinds + q.tradeCondition +
           "  group by id_typu) s" + " where s.id_typu = t.id_typu" + " order by t.id_typu";
}

// The columns come in the order tradeByPayment reads them: form, gross value, paid. No order is
// requested, so the sequence of the payment forms is left to the database.
std::string byPayment(const WynikiQuery& q, const TradeSide& side, const std::string& range) {
    return "select forma_platnosci, sum(wartosc_brutto), sum(razem_zaplacono)  from "
           "DOKUMENT_HANDLOWY  where id_firmy = " +
           std::to_string(q.company) + "  and DATA_SPRZEDAZY between " + range + side.kinds +
           "  and DOK_HANDLOWY = 1" + side.mode + q.tradeCondition + "  group by forma_platnosci";
}

// The sign splits the settlements into two statements: ">" sums the positive values and "<" the
// negative ones, which keep their minus. An aggregate without grouping yields one row, even when
// nothing matches.
std::string settlements(const WynikiQuery& q, const char* sign, const std::string& range) {
    return "select sum(isnull(wartosc_brutto,0)) from rozrachunek_v  where (wartosc_brutto)" +
           std::string(sign) + "0 and id_firmy = " + std::to_string(q.company) +
           " and typ_platnika='k' and rodzaj<>'P' " + " and DATA_WYSTAWIENIA between " + range;
}

// The number of characters of a UTF-8 text.
std::size_t characters(std::string_view text) {
    std::size_t n = 0;
    for (const char c : text) {
        // Bytes of the form 10xxxxxx continue a character and are not counted, so "ść", four bytes
        // long, counts as 2.
        n += (static_cast<unsigned char>(c) & 0xC0) != 0x80 ? 1 : 0;
    }
    return n;
}

// `length` characters from character `start` (counted from 1), as far as the text goes.
std::string subCharacters(std::string_view text, std::size_t start, std::size_t length) {
    // The size of the first start - 1 characters is the byte offset at which the wanted part
    // begins. `start` must be at least 1, since 0 would wrap around.
    const std::size_t skipped = temba::cutToCharacters(text, start - 1).size();
    return temba::cutToCharacters(text.substr(skipped), length);
}

// One table's totals, all of them 0 at the start.
struct Totals {
    Decimal first;
    Decimal second;
};

// The steps depend on each other through the members: prepare() builds the statements from the
// variant in v_, and customizeReport() and processRecord() use the texts and statements that
// prepare() left behind.
class WynikiRap final : public framework::ReportProcedure {
  public:
    using ReportProcedure::ReportProcedure;

  protected:
    std::string procedureName() const override { return "Wyniki_Rap"; }
    const report::Layout& layout() const override { return wynikiLayout(); }
    framework::ViewSpec viewSpec() const override {
        // The condition names one company, so processRecord runs for its row only. The captions
        // changed during that body are not set back, which a second row would notice.
        return {"FIRMA", "ID_FIRMY", "ID_FIRMY = " + std::to_string(glo().ID_FIRMY)};
    }
    bool hasOutlookRoute() const override { return true; }
    // The message goes to the address the globals hold, with an empty subject.
    std::string outlookRecipient() override { return glo().EMAILADRESS; }
    std::string outlookSubject() override { return {}; }

    void readVariantParameters() override {
        readVariant(WynikiFields, v_);
        // A variant that chooses no table is read as choosing all five; otherwise the report would
        // consist of its header alone.
        if (v_.FakturyKorekty == 0 && v_.SprzedazWgRodzajow == 0 && v_.OperacjeFinansowe == 0 &&
            v_.OperacjeRozrachunkowe == 0 && v_.DokumentyMagazynowe == 0) {
            v_.FakturyKorekty = v_.SprzedazWgRodzajow = v_.OperacjeFinansowe =
                v_.OperacjeRozrachunkowe = v_.DokumentyMagazynowe = 1;
        }
        // The blank value is replaced here because salePrices() compares with "s" exactly and
        // would take a blank for purchase prices.
        if (clipped(v_.WJakichCenach).empty()) {
            v_.WJakichCenach = "s";
        }
    }

    void prepare() override {
        const auto& g = glo();
        WynikiQuery query;
        query.company = g.ID_FIRMY;
        query.warehouse = g.ID_MAGAZYNU;
        query.from = g.DATA_OD_LOC;
        query.to = g.DATA_DO_LOC;
        // Both filters become either an empty text or one starting with " and ", so the statements
        // can append them without a test.
        query.tradeCondition = wynikiAccessCondition(temba::filtryDostepu().HANDLOWE);
        query.warehouseCondition = wynikiAccessCondition(temba::filtryDostepu().MAGAZYNOWE);
        query.tiedToTrade = v_.DokMagHandlowe == 1;
        query.noServices = v_.BezUslug == 1;
        query.salePrices = salePrices();
        sql_ = wynikiStatements(query);
        // The cut matches the "@s100" picture of the STOPKA control.
        stopka_ = temba::cutString(framework::printout::programFooterTextDated(), 100);
        // The full company name is preferred, and the short one is taken when the full one is NULL
        // or empty.
        nfirmy_ = temba::cutString(
            vorrun::FUNCSQL("select case when isnull(nazwa_pelna,'')='' then nazwa else "
                            "nazwa_pelna end from firma where id_firmy=" +
                            std::to_string(g.ID_FIRMY)),
            50);
        // The name has a single line in the header, so line breaks become spaces. Only ASCII
        // characters are replaced, which leaves multi-byte letters intact.
        for (char& c : nfirmy_) {
            c = c == '\n' || c == '\r' ? ' ' : c;
        }
        czakresOpis_ = wynikiZakresOpis(g.ZAKRESOPIS);
    }

    void customizeReport(report::Report& r) override {
        r.set("REPORTRUNDATE", static_cast<std::int64_t>(today()));
        r.set("CZAKRESOPIS", czakresOpis_);
        r.set("NFIRMY", nfirmy_);
        r.set("STOPKA", stopka_);
    }

    void processRecord() override {
        header();
        if (v_.FakturyKorekty == 1) {
            tradeByType(sql_.salesByType);
        }
        if (v_.SprzedazWgRodzajow == 1) {
            tradeByPayment(sql_.salesByPayment);
        }
        if (v_.FakturyKorekty == 1) {
            // Sales and purchases share the same bands, so the caption is changed only after the
            // sales table has been printed. Moving this up would head the sales as purchases.
            report().control("STRING_NAGLOWEKDH").setText("Zakup wg rodzaju dokumentu");
            tradeByType(sql_.purchasesByType);
        }
        if (v_.SprzedazWgRodzajow == 1) {
            report().control("STRING_NAGLOWEKRODZPLAT").setText("Zakup wg rodzajów płatności");
            tradeByPayment(sql_.purchasesByPayment);
        }
        if (v_.OperacjeFinansowe == 1) {
            financialOperations();
        }
        if (v_.OperacjeRozrachunkowe == 1) {
            settlementsTable();
        }
        if (v_.DokumentyMagazynowe == 1) {
            // The receipts must come first: their heading band also carries the "Dokumenty
            // magazynowe" title that stands over both warehouse tables.
            warehouseTable(sql_.receipts, "DP");
            warehouseTable(sql_.issues, "DR");
        }
    }

  private:
    // The comparison is exact, so a capital "S" selects purchase prices.
    bool salePrices() const { return v_.WJakichCenach == "s"; }

    void header() {
        printBand("NAGLOWEKRAPORTUP");
        printBand("ZAKRESIFIRMA");
        // Each flag is the one processRecord tests for the table itself, so the lines name just
        // the tables that follow.
        const std::pair<std::uint8_t, const char*> tables[] = {
            {v_.FakturyKorekty, "Dokumenty handlowe"},
            {v_.SprzedazWgRodzajow, "Sprzedaż, zakup wg rodzajów płatności"},
            {v_.OperacjeFinansowe, "Operacje finansowe"},
            {v_.OperacjeRozrachunkowe, "Rozrachunki z kontrahentami"},
            {v_.DokumentyMagazynowe, "Dokumenty magazynowe"},
        };
        for (const auto& [chosen, text] : tables) {
            if (chosen == 1) {
                variantLine(text);
            }
        }
        if (v_.DokumentyMagazynowe == 1) {
            // The caption changes after the table lines are printed and stays changed, so the
            // price line and the services line both appear under "Parametr:".
            report().control("STRING_WARIANT").setText("Parametr:");
            variantLine(salePrices() ? "Dokumenty rozchodu w cenach sprzedaży"
                                     : "Dokumenty rozchodu w cenach zakupu");
            if (v_.BezUslug == 1) {
                variantLine("Pomijaj usługi");
            }
        }
        printBand("LINIA");
    }

    void variantLine(const char* text) {
        // The value has to be set before the band is printed, because the same control serves each
        // line in turn.
        report().set("STRINGPARAMETRVALUE", temba::cutCString(text, 200));
        printBand("WARIANT");
    }

    // Runs a statement and hands each row over. A failed statement, or a row that cannot be
    // read, shows the driver's text in the stop dialog; going on prints what was read.
    void eachRow(const std::string& sql, const std::function<void(const db::ResultChannel&)>& row) {
        // The guard closes the statement on every way out, including the early return below,
        // before the next table runs its own statement.
        vorrun::CloseSqlAtEnd closeSql;
        // After a failure the caller still goes on to print its total line, with whatever was
        // added up so far; if the statement did not start, that is 0.
        if (!vorrun::EXECSQL(sql)) {
            stopOnFailure(vorrun::FILEERRORMSG());
            return;
        }
        while (vorrun::nextRow(db::VAX())) {
            row(db::VAX());
        }
        // nextRow ends the loop at the last row as well as on an error, so the error code is
        // needed to tell the two apart.
        if (vorrun::ERRORCODE() == vorrun::kFileSystemError) {
            stopOnFailure(vorrun::FILEERRORMSG());
        }
    }

    void tradeByType(const std::string& sql) {
        report::Report& r = report();
        printBand("NAGLOWEKDH");
        Totals s;
        eachRow(sql, [&](const db::ResultChannel& vax) {
            // Columns are numbered from 0 and follow the select list of byType: name, net, gross.
            // Changing that list means changing these numbers too.
            const Decimal netto = vax.amount(1);
            const Decimal brutto = vax.amount(2);
            r.set("TYPDOKUMENTU", temba::cutString(vax.value(0), 50));
            r.set("SPRZ_NETTO", netto);
            r.set("SPRZ_BRUTTO", brutto);
            printBand("POZYCJADH");
            // The total adds the same values that were printed, so it agrees with the rows above
            // it: rows of 100.00 and -20.00 give 80.00.
            s.first += netto;
            s.second += brutto;
        });
        // The totals are set only after the last row, just before their band is printed; without
        // any row they print as 0.
        r.set("S_NETTO", s.first);
        r.set("S_BRUTTO", s.second);
        printBand("PODSUMOWANIEDH");
    }

    void tradeByPayment(const std::string& sql) {
        report::Report& r = report();
        printBand("NAGLOWEKRODZPLAT");
        Totals s;
        eachRow(sql, [&](const db::ResultChannel& vax) {
            // Column 1 is the gross value and column 2 the amount paid, matching the captions
            // "Wartość brutto" and "Zapłacono".
            const Decimal wartosc = vax.amount(1);
            const Decimal zaplacono = vax.amount(2);
            r.set("RODZAJPLAT", temba::cutString(vax.value(0), 30));
            r.set("RP_WARTOSC", wartosc);
            r.set("RP_ZAPLACONO", zaplacono);
            printBand("POZYCJARODZPLAT");
            s.first += wartosc;
            s.second += zaplacono;
        });
        r.set("S_RP_WARTOSC", s.first);
        r.set("S_RP_ZAPLACONO", s.second);
        printBand("PODSUMOWANIERODZPLAT");
    }

    // Receipts ("w") count with their own sign, every other direction with the opposite one.
    void financialOperations() {
        report::Report& r = report();
        printBand("NAGLOWEKOF");
        Decimal total;
        eachRow(sql_.financialOperations, [&](const db::ResultChannel& vax) {
            const Decimal kwota = vax.amount(2);
            // The direction is clipped so that trailing padding cannot defeat the comparison. With
            // 300 under "w" and 120 under another direction, the rows show 300 and -120 and the
            // total is 180.
            const Decimal signedKwota = clipped(vax.value(1)) == "w" ? kwota : -kwota;
            r.set("OF_RODZAJ", temba::cutCString(vax.value(0), 60));
            r.set("OF_WARTOSC", signedKwota);
            printBand("POZYCJAOF");
            total += signedKwota;
        });
        r.set("S_OF_WARTOSC", total);
        printBand("PODSUMOWANIEOF");
    }

    void settlementsTable() {
        report::Report& r = report();
        printBand("NAGLOWEKRZK");
        Decimal saldo;
        const std::pair<const std::string*, const char*> rows[] = {
            {&sql_.receivables, "Należności"}, {&sql_.liabilities, "Zobowiązania"}};
        for (const auto& [sql, rodzaj] : rows) {
            // Starting again at 0 for each line keeps the receivables from being repeated as
            // liabilities when the second statement yields no row.
            Decimal wartosc;
            eachRow(*sql, [&](const db::ResultChannel& vax) { wartosc = vax.amount(0); });
            r.set("RZK_RODZAJ", temba::cutCString(rodzaj, 20));
            r.set("RZK_WARTOSC", wartosc);
            printBand("POZYCJARZK");
            // Liabilities arrive with a minus, so adding is enough for the balance: 500 and -200
            // give 300.
            saldo += wartosc;
        }
        r.set("S_RZK_WARTOSC", saldo);
        printBand("PODSUMOWANIERZK");
    }

    // The receipts (prefix "DP") or the issues ("DR") by document type.
    void warehouseTable(const std::string& sql, const std::string& prefix) {
        report::Report& r = report();
        // Band and control names are built from the prefix, so it must be one for which the layout
        // defines all three bands and their controls: DP or DR.
        printBand("NAGLOWEK" + prefix);
        Totals s;
        eachRow(sql, [&](const db::ResultChannel& vax) {
            const Decimal netto = vax.amount(1);
            const Decimal brutto = vax.amount(2);
            r.set(prefix + "_DOKUMENT", temba::cutString(vax.value(0), 50));
            r.set(prefix + "_NETTO", netto);
            r.set(prefix + "_BRUTTO", brutto);
            printBand("POZYCJA" + prefix);
            s.first += netto;
            s.second += brutto;
        });
        r.set("S_" + prefix + "_NETTO", s.first);
        r.set("S_" + prefix + "_BRUTTO", s.second);
        printBand("PODSUMOWANIE" + prefix);
    }

    WynikiVariant v_;
    // Filled once in prepare(); processRecord picks from it the statements of the chosen tables.
    WynikiStatements sql_;
    std::string stopka_;
    std::string nfirmy_;
    std::string czakresOpis_;
};

// The e-mail subject the run empties is the caller's again when it returns.
class KeepSubject {
  public:
    // The subject is copied before the run starts, and the destructor puts it back on every exit,
    // also when an exception passes through. Copying is forbidden because each copy would write
    // the subject back again.
    KeepSubject() : subject_(glo().SUBJECT) {}
    ~KeepSubject() { glo().SUBJECT = subject_; }
    KeepSubject(const KeepSubject&) = delete;
    KeepSubject& operator=(const KeepSubject&) = delete;

  private:
    std::string subject_;
};

}  // namespace

WynikiStatements wynikiStatements(const WynikiQuery& q) {
    // "between" includes both ends, so from 80000 to 80030 covers 31 days. An end of 0 gives
    // "80000 and 99999".
    const std::string range =
        std::to_string(q.from) + " and " + std::to_string(q.to == 0 ? kOpenEnd : q.to);
    const std::string company = std::to_string(q.company);
    const std::string warehouse = std::to_string(q.warehouse);
    // The text follows the warehouse number directly, so even the unused case leaves a space.
    const std::string tie = q.tiedToTrade ? "  and ID_DOKUMENTU_HANDLOWEGO is not NULL" : " ";
    // This goes into the outer where clause, because the alias t of the type table exists only
    // there, not in the inner select that sums the documents.
    const std::string services = q.noServices ? " and t.sygnatura not in ('SU','ZU') " : "";
    WynikiStatements s;
    s.salesByType = byType(q, kSales, range);
    s.salesByPayment = byPayment(q, kSales, range);
    s.purchasesByType = byType(q, kPurchases, range);
    s.purchasesByPayment = byPayment(q, kPurchases, range);
    // The company limits the types in the where clause: in the join's condition it would keep
    // every company's types, with no documents.
    s.financialOperations =
        "select t.sygnatura +' - ' +t.nazwa,t.kierunek,sum(isnull(d.kwota,0)) from "
        "typ_dokumentu_finansowego t left outer join  dokument_finansowy d on d.id_typu=t.id_typu "
        " and trybrejestracji=0 and d.DATA between " +
        range + " where t.id_firmy = " + company + " and t.kierunek<>'c' " +
        " group by t.sygnatura, t.nazwa, t.kierunek,t.rodzaj_operacji " +
        " order by t.rodzaj_operacji DESC ";
    // The two calls differ only in the sign; a settlement of exactly 0 falls into neither sum.
    s.receivables = settlements(q, ">", range);
    s.liabilities = settlements(q, "<", range);
    s.receipts =
        "select t.sygnatura +' - ' +t.nazwa, s.netto, s.brutto from TYP_DOKUMENTU_MAGAZYNOWEGO "
        "t, (select id_typu, sum(wartosc_netto) netto, sum(wartosc_brutto) brutto  from "
        "DOKUMENT_MAGAZYNOWY  where id_magazynu = " +
        warehouse + tie + "  and DATA between " + range + "  and PRZYCHOD=1" +
        "  and TRYBREJESTRACJI = 0" + q.warehouseCondition + "  group by id_typu) s" +
        " where s.id_typu = t.id_typu" + services + " order by t.id_typu";
    // Sale values are stored on the document itself (d), while purchase values come from the
    // separate relation z. Both choices name their sums netto and brutto, so the outer select
    // stays the same.
    const std::string sums = q.salePrices
                                 ? "sum(d.wartosc_netto) netto,sum(d.wartosc_brutto) brutto"
                                 : "sum(z.wartosc_zakupu_netto) netto,sum(z.wartosc_zakupu_brutto) "
                                   "brutto";
    // For purchase prices z is added to the from list with a comma, and the condition on
    // id_dok_magazynowego ties each document to its own values; without it every document would be
    // combined with every row of z. Documents without a row in z drop out of that sum.
    s.issues =
        "select t.sygnatura +' - ' +t.nazwa, s.netto, s.brutto from TYP_DOKUMENTU_MAGAZYNOWEGO "
        "t, (select d.id_typu, " +
        sums + "  from DOKUMENT_MAGAZYNOWY d" +
        (q.salePrices ? "" : ",WARTOSC_ZAKUPU_DOKUMENTU_MAGAZYNOWEGO z") +
        "  where d.id_magazynu = " + warehouse + tie +
        (q.salePrices ? "" : " and d.id_dok_magazynowego=z.id_dok_magazynowego") +
        "  and d.DATA between " + range + "  and d.ROZCHOD=1" + "  and d.TRYBREJESTRACJI = 0" +
        q.warehouseCondition + "  group by d.id_typu) s" + " where s.id_typu = t.id_typu" +
        services + " order by t.id_typu";
    return s;
}

std::string wynikiAccessCondition(std::string_view filter) {
    // A blank filter must give an empty text, since " and " with nothing behind it would break
    // each statement it is appended to.
    if (clippedView(filter).empty()) {
        return {};
    }
    // The alias is removed because the inner selects that receive this condition do not define
    // "a".
    return " and " + framework::renameAliases(filter, {{"a.", ""}});
}

std::string wynikiZakresOpis(std::string_view zakresOpis) {
    const std::size_t first = zakresOpis.find_first_not_of(' ');
    const std::string text =
        first == std::string_view::npos ? std::string() : clipped(zakresOpis.substr(first));
    // Lower case keeps the Polish letters' lengths, so the place found is the text's own.
    const std::size_t at = lowerCase(text).find("dowolny zakres");
    if (at == std::string::npos) {
        return temba::cutCString(text, 100);
    }
    // find() gives a byte position, while the cut below counts characters, so the position is
    // converted and counted from 1. For "dowolny zakres (1.01-5.01)" p is 1.
    const std::size_t p = characters(std::string_view(text).substr(0, at)) + 1;
    const std::size_t whole = characters(text);
    // Continuing that example, 26 characters less 17 leave 9, taken from character 17:
    // "1.01-5.01", without the brackets. A text of 17 characters or fewer gives length 0, which
    // also keeps the unsigned subtraction from wrapping.
    const std::size_t length = whole > 17 ? whole - 17 : 0;
    return temba::cutCString(subCharacters(text, p + 16, length), 100);
}

void WYNIKI_RAP(std::uint8_t preview) {
    // Declared before the run, so that it is destroyed after it and the caller's subject is
    // restored last.
    const KeepSubject subject;
    WynikiRap(preview).run();
}

}  // namespace qv::analyses
