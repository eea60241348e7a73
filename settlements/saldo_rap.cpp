// The settlement balances on the report-procedure shape. The view yields one contractor of the
// company (none: the run ends before the report opens); its row prints the whole balance, the
// statements of each payer section read row by row.

#include "framework/printout/layout_kit.h"
#include "framework/printout_texts.h"
#include "framework/variant_window.h"
#include "platform/db/result_channel.h"
#include "platform/runtime/report/report.h"
#include "platform/runtime/values/dates.h"
#include "platform/runtime/values/picture.h"
#include "platform/temba/globals.h"
#include "platform/vorrun/free_sql.h"
#include "platform/vorrun/variants.h"
#include "settlements/list_report.h"
#include "settlements/saldo.h"

namespace qv::settlements {
namespace {

using temba::glo;

// Runs the four balance printouts and the router that picks one of them. runSaldo makes a SaldoRap
// for one run; its steps build on each other: readVariantParameters fixes the side and switches,
// prepare derives S and O, customizeReport puts their captions in place, and processRecord prints
// everything on its first call. Rows come from balanceSql and go through payerRow, which prints
// them and adds to totals_, while countLine decides when a page ends. The array index ties values,
// totals and controls together, and the names must match those in the layout.
constexpr const char* kValues[] = {
    "saldo_zakup_dn_suma", "saldo_sprze_dn_suma", "d_zakup",         "d_sprzedaz", "r_zakup",
    "r_sprzedaz",          "NSALDO_ZAKUP",        "NSALDO_SPRZEDAZ", "NSALDO"};
constexpr const char* kTotals[] = {"L1", "L2", "L3", "L4", "L5", "L6", "L7", "L8", "NSUMSALDO"};

std::string dateText(std::int64_t day) {
    return formatPicture(day, "@d17");
}

// Good for one run only: printed_, totals_ and the line counter are not put back afterwards.
class SaldoRap final : public SettlementReport {
  public:
    SaldoRap(std::uint8_t preview, bool kontrahent, bool currency)
        : SettlementReport(preview), kontrahent_(kontrahent), currency_(currency) {}

  protected:
    std::string procedureName() const override {
        if (currency_) {
            return kontrahent_ ? "SaldoWal_rozliczen_kontrahent_Rap"
                               : "SaldoWal_rozliczen_OdbiorcaDostawca_Rap";
        }
        return kontrahent_ ? "Saldo_rozliczen_kontrahent_Rap"
                           : "Saldo_rozliczen_OdbiorcaDostawca_Rap";
    }
    const report::Layout& layout() const override {
        return saldoLayout(kontrahent_ ? SaldoLayout::Kontrahent : SaldoLayout::OdbiorcaDostawca);
    }
    // One contractor of the company starts the run; its fields are not used.
    framework::ViewSpec viewSpec() const override {
        const std::string company = std::to_string(glo().ID_FIRMY);
        // For a company without contractors min gives NULL, which equals nothing, so the view
        // yields no record.
        return {"KONTRAHENT", "ID_KONTRAHENTA",
                "ID_KONTRAHENTA = (select min(ID_KONTRAHENTA) from KONTRAHENT where ID_FIRMY = " +
                    company + ")"};
    }
    bool hasOutlookRoute() const override { return true; }

    void readVariantParameters() override {
        SaldoVariant v;
        readVariant(SaldoFields, v);
        if (!kontrahent_) {
            readVariant(SaldoStronyFields, v);
        }
        // Only the value 1 switches these on; any other number leaves them off.
        pomin_ = v.PominPozycjeZerowe == 1;
        zeraNaSpacje_ = v.ZamienZeraNaSpacje == 1;
        // The side follows from the printout first: both sides for the contractor balance, whose
        // run does not read the key. Otherwise 2 means suppliers and any other value customers.
        side_ = kontrahent_ ? 0 : (v.OdbiorcaDostawca == 2 ? 2 : 1);
    }

    void prepare() override {
        const temba::PARAMETRYRPORTUG& params = temba::parametryRaportu();
        BalanceLaunch launch;
        launch.kontekst = params.KONTEKST.str();
        launch.filtr = params.FILTR.str();
        launch.filtrSql = params.FILTRSQL.str();
        launch.zakresOpis = glo().ZAKRESOPIS;
        launch.dataOd = glo().DATA_OD;
        launch.dataDo = glo().DATA_DO;
        launch.firma = glo().ID_FIRMY;
        launch.user = glo().ID_UZYTKOWNIKA;
        launch.accessFilter = temba::filtryDostepu().ROZRACHUNKI;
        // For ZEST_FIN balanceCondition does not look at the marks, so the count is not needed.
        if (launch.kontekst != "ZEST_FIN") {
            launch.marks =
                db::wholeValue(firstValue("select count(*) from zaznaczone where uzycie=5 and "
                                          "id_sesji=" +
                                              std::to_string(launch.user),
                                          OnFailure::EndRun)) > 0;
        }
        condition_ = balanceCondition(launch);
        if (condition_.restricted) {
            // The flag holds the number of payers the original condition finds. It stays 0 if S
            // was not widened, and a value above 0 brings the filter notice in headingLines.
            filterFlag_ = db::wholeValue(firstValue(
                "select count(*) from (select distinct id_platnika from rozrachunek_v A where " +
                    condition_.inner + ") x",
                OnFailure::EndRun));
        }
        // The same test as in balanceCondition. The two have to agree, because it decides whether
        // a range found in S came from the launch dates or from the list.
        fullRange_ = trimmed(glo().ZAKRESOPIS) == "pełny zakres";
        opening_ = openingCondition(condition_.s, fullRange_, today());
    }

    void customizeReport(report::Report& r) override {
        const char* title = kontrahent_  ? "SALDA ROZLICZEŃ Z KONTRAHENTAMI"
                            : side_ == 2 ? "SALDA ROZLICZEŃ Z DOSTAWCAMI"
                                         : "SALDA ROZLICZEŃ Z ODBIORCAMI";
        r.set("TYTUL", std::string(title));
        r.set("DATAWYDRUKU", static_cast<std::int64_t>(today()));
        // With the full range, dates brought by the list's own condition take precedence over the
        // general range text.
        r.set("CZAKRESOPIS",
              opening_.czakresopis ? *opening_.czakresopis : zakresOpisu(glo().ZAKRESOPIS));
        r.set("NFIRMY", withoutLineBreaks(companyFullName(glo().ID_FIRMY, OnFailure::EndRun)));
        r.set("STOPKA", framework::printout::programFooterTextDated());
        r.set("UWAGI", condition_.uwagi);
        r.set("WALUTA", std::string());
        r.set("STRING_PLATNIK", std::string("Kontrahent:"));
        if (kontrahent_) {
            r.set("OPIS_SALDA_POCZ", opening_.openingCaption);
            r.set("OPIS_SALDA_KON", opening_.closingCaption);
        } else {
            r.set("POCZ2",
                  opening_.openingDay ? dateText(*opening_.openingDay) : std::string("początkowe"));
            r.set("KON2", dateText(opening_.closingDay ? *opening_.closingDay : today()));
            // One side's values and totals show; the other side's, at the same places, hide.
            for (std::size_t i = 0; i < 8; ++i) {
                // Odd indexes are sale values, even ones purchase values. For customers (side 1)
                // index 0 is hidden and index 1 stays; for suppliers it is the other way round.
                const bool sale = i % 2 == 1;
                if (sale != (side_ == 1)) {
                    r.control(kValues[i]).hide();
                    r.control(kTotals[i]).hide();
                }
            }
        }
        if (zeraNaSpacje_) {
            for (std::size_t i = 0; i < (kontrahent_ ? 9u : 8u); ++i) {
                report::ControlRef control = r.control(kValues[i]);
                // Only the row values get the changed picture; the totals keep theirs.
                control.setPicture(control.picture() + "B");
            }
        }
        shadeBoxes(r, {"BOX_NAGLOWEK", "BOX_SEKCJA", "BOX_RAZEM"});
        if (r.title().empty()) {
            r.setTitle(kontrahent_ ? "Saldo_rozliczen_kontrahent_Rap"
                                   : "Saldo_rozliczen_OdbiorcaDostawca_Rap");
        }
    }

    void processRecord() override {
        // The whole balance belongs to the first record, so a further one must not print it again.
        if (printed_) {
            return;
        }
        printed_ = true;
        headingLines();
        // Taken after the heading lines, so a page change among them is not mistaken for one
        // between counted lines.
        countedPage_ = report().pageNumber();
        // Starts above 0, which shortens the first page: in base currency the contractor balance
        // breaks after 36 - 6 = 30 counted lines, on later pages after 36.
        counter_ = currency_ ? 7 : 6;
        modulo_ = kontrahent_ ? 36 : 51;
        if (currency_) {
            currencyBody();
        } else {
            const char kinds[] = {'k', 'p', 'u'};
            const char* captions[] = {"Kontrahent:", "Pracownik:", "Urząd:"};
            for (std::size_t s = 0; s < 3; ++s) {
                // Set before the section runs, because its heading band and the column headings of
                // any new page show this text.
                report().set("STRING_PLATNIK", std::string(captions[s]));
                // The first section gets no heading band, as the column headings printed just
                // before already carry its caption.
                section(kinds[s], s > 0);
            }
        }
        // In base currency these are the totals of all three sections together; per currency they
        // belong to the last currency, which currencyBody leaves open. Without any rows a line of
        // zeros is printed.
        setTotals();
        printBand("RPT:D3");
    }

  private:
    void parameterLine(const std::string& caption, const std::string& value) {
        report().set("STRINGPARAMETR", caption);
        report().set("STRINGPARAMETRVALUE", value);
        printBand("PARAMETR");
    }

    void headingLines() {
        printBand("NAGLOWEKRAPORTUP");
        printBand("ZAKRES");
        if (!fullRange_ && opening_.zakresDat && filterFlag_ == 0) {
            parameterLine("Zakres dat:", *opening_.zakresDat);
            // Setting the flag makes the filter notice below follow the second range, unless S is
            // the catalogue condition.
            filterFlag_ = 1;
        }
        const std::string& s = condition_.s;
        std::string low = s;
        for (char& c : low) {
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        }
        // Looks for a warehouse condition in S and uses its text, up to the closing bracket, as
        // the where clause for the name: "A.id_magazynu=3)" gives "A.id_magazynu=3". The alias a
        // in the query has to stay, since the cut text refers to it. With no bracket after it no
        // line is printed.
        if (const auto at = low.find("a.id_magazynu="); at != std::string::npos) {
            if (const auto close = s.find(')', at); close != std::string::npos) {
                parameterLine("Magazyn:", firstValue("select a.nazwa from magazyn a where " +
                                                         s.substr(at, close - at),
                                                     OnFailure::EndRun));
            }
        }
        if (!condition_.catalogue && filterFlag_ > 0) {
            parameterLine("Filtry:", "Uwaga! Ustawiono filtry danych w programie.");
        }
        if (pomin_) {
            parameterLine("Filtry:", "Pominięto kontrahentów z saldem rozliczeń równym zero");
        }
        if (currency_) {
            // The column headings wait here, because currencyBody prints them under each currency
            // line.
            parameterLine("", "");
        } else {
            printBand("INFORMACJANAGLOWKOWA");
        }
    }

    // A counted line has printed: at the end of a page the rule, a new page and the headings.
    // A page that filled before the count ended it was broken by the engine, which headed
    // the next page itself; the count then goes on from the top of that page.
    void countLine() {
        if (report().pageNumber() != countedPage_) {
            countedPage_ = report().pageNumber();
            counter_ = 0;
        }
        // counter_ stays between 0 and modulo_ - 1, and reaching 0 means that the page is full.
        counter_ = (counter_ + 1) % modulo_;
        if (counter_ != 0) {
            return;
        }
        report::BandRef rule = report().band("RPT:D2C");
        // The break is switched on for this one printing. payerRow prints the same band after each
        // payer, so leaving it on would end the page there.
        rule.setPageAfter(true);
        printBand("RPT:D2C");
        rule.setPageAfter(false);
        if (currency_) {
            printBand("WALUTA");
        }
        // On the next call the page number differs, but counter_ is 0 already, so the reset at the
        // top changes nothing.
        printBand("INFORMACJANAGLOWKOWA");
    }

    void section(char kind, bool withHeading) {
        bool headed = false;
        for (Row& row :
             statementRows(balanceSql(kind, side_, condition_.s, opening_.o, std::nullopt),
                           OnFailure::EndRun)) {
            if (kind == 'k') {
                row[0] = withoutLineBreaks(row[0]);
            }
            // The heading waits for the first row that will really print, so a section that is
            // empty or wholly left out shows none.
            if (!zeroLeftOut(row) && withHeading && !headed) {
                printBand("RPT:D1");
                countLine();
                headed = true;
            }
            payerRow(row);
        }
    }

    void currencyBody() {
        report::Report& r = report();
        std::string waluta;
        bool open = false;
        const std::string base = clipped(glo().WAL_BAZOWA);
        // Asks for contractors only. The base symbol makes the statement add the currency at index
        // 9 and sort by it; the group change below relies on that order, since a currency coming
        // back later would get a second heading and total.
        for (Row& row : statementRows(balanceSql('k', side_, condition_.s, opening_.o, base),
                                      OnFailure::EndRun)) {
            row[0] = withoutLineBreaks(row[0]);
            const std::string symbol = clipped(row[9]);
            if (!open || symbol != clipped(waluta)) {
                if (open) {
                    // The finished currency's totals must be set and printed before they are
                    // cleared for the next one.
                    setTotals();
                    printBand("RPT:D3");
                    for (Decimal& t : totals_) {
                        t = Decimal();
                    }
                }
                waluta = symbol;
                open = true;
                r.set("WALUTA", waluta);
                printBand("WALUTA");
                printBand("INFORMACJANAGLOWKOWA");
            }
            payerRow(row);
        }
    }

    struct Values {
        Decimal v[9];
    };

    Values valuesOf(const Row& row) const {
        Values out;
        for (std::size_t i = 0; i < 6; ++i) {
            out.v[i] = db::amountValue(row[3 + i]);
        }
        // Closing balance = documents + opening - payments. With an opening of 300, documents of
        // 100 and payments of 50 it is 350; if the purchase side gives 200 and the sale side 350,
        // the overall balance is 150.
        out.v[6] = out.v[2] + out.v[0] - out.v[4];
        out.v[7] = out.v[3] + out.v[1] - out.v[5];
        out.v[8] = out.v[7] - out.v[6];
        return out;
    }

    bool zeroLeftOut(const Row& row) const {
        if (!pomin_) {
            return false;
        }
        const Values values = valuesOf(row);
        // Both sides are weighed together here: a payer with 100 on the sale side and 100 on the
        // purchase side is left out, though neither is zero.
        if (kontrahent_) {
            return values.v[8].isZero();
        }
        return (side_ == 2 ? values.v[6] : values.v[7]).isZero();
    }

    void payerRow(const Row& row) {
        // A row left out is not added to the totals either. The closing balance tested is zero, so
        // its total stays the same, but the document and payment totals lack that payer.
        if (zeroLeftOut(row)) {
            return;
        }
        report::Report& r = report();
        const Values values = valuesOf(row);
        for (std::size_t i = 0; i < 9; ++i) {
            r.set(kValues[i], values.v[i]);
        }
        // Counted in characters, to suit the name column of each layout.
        const std::size_t width = kontrahent_ ? 25 : 50;
        std::string name = trimmed(row[0]).substr(0, 199);
        std::string line;
        std::uint32_t next = framework::PodzielTekstNaLinie(name, width, 0, line, 200);
        r.set("CNAZWAKONTRAHENTA1", trimmed(line));
        printBand("RPT:D2A");
        countLine();
        // A name that fits the width gets no continuation line, whatever position the split
        // returned. In the loop a returned 0 ends the name.
        if (characterCount(name) > width) {
            while (next != 0) {
                next = framework::PodzielTekstNaLinie(name, width, next, line, 200);
                r.set("CNAZWAKONTRAHENTA2", trimmed(line));
                printBand("RPT:D2B");
                // Name lines are counted one by one, so a long name can continue on the next page;
                // the rule below is not counted.
                countLine();
            }
        }
        printBand("RPT:D2C");
        for (std::size_t i = 0; i < 9; ++i) {
            totals_[i] += values.v[i];
        }
    }

    static std::size_t characterCount(const std::string& text) {
        std::size_t n = 0;
        for (char c : text) {
            // Bytes of the form 10xxxxxx continue a UTF-8 character and are skipped: "Łódź" has 7
            // bytes but counts as 4.
            n += (static_cast<unsigned char>(c) & 0xC0) != 0x80 ? 1 : 0;
        }
        return n;
    }

    void setTotals() {
        for (std::size_t i = 0; i < 9; ++i) {
            // Copies the sums into the controls, so it has to run before RPT:D3 is printed.
            report().set(kTotals[i], totals_[i]);
        }
    }

    bool kontrahent_;
    bool currency_;
    bool pomin_ = false;
    bool zeraNaSpacje_ = false;
    int side_ = 0;
    BalanceCondition condition_;
    Opening opening_;
    bool fullRange_ = false;
    // Either a count of payers or the 1 set in headingLines; only 0 or more than 0 matters.
    std::int64_t filterFlag_ = 0;
    bool printed_ = false;
    int counter_ = 6;
    int countedPage_ = 0;  // the page of the last counted line
    int modulo_ = 36;
    Decimal totals_[9];
};

void runSaldo(std::uint8_t preview, bool kontrahent, bool currency) {
    // A new object for each run starts with empty totals and an unset printed_.
    SaldoRap report(preview, kontrahent, currency);
    report.run();
}

}  // namespace

void Saldo_rozliczen_kontrahent_Rap(std::uint8_t preview) {
    runSaldo(preview, true, false);
}

void Saldo_rozliczen_OdbiorcaDostawca_Rap(std::uint8_t preview) {
    runSaldo(preview, false, false);
}

void SaldoWal_rozliczen_kontrahent_Rap(std::uint8_t preview) {
    runSaldo(preview, true, true);
}

void SaldoWal_rozliczen_OdbiorcaDostawca_Rap(std::uint8_t preview) {
    runSaldo(preview, false, true);
}

void Saldo_rozliczen_Rap(std::uint8_t preview) {
    const double odbiorcaDostawca =
        framework::parameterValue(vorrun::WARTOSCPARAMETRU(key::OdbiorcaDostawcaWyboru.name));
    const double saldoWalutowe =
        framework::parameterValue(vorrun::WARTOSCPARAMETRU(key::SaldoWalutowe.name));
    // With 2 and 1, for example, the balance per currency of one side runs, and its own reading of
    // the variant then settles on suppliers.
    switch (saldoFor(odbiorcaDostawca, saldoWalutowe)) {
        case Saldo::Kontrahent:
            Saldo_rozliczen_kontrahent_Rap(preview);
            break;
        case Saldo::OdbiorcaDostawca:
            Saldo_rozliczen_OdbiorcaDostawca_Rap(preview);
            break;
        case Saldo::WalKontrahent:
            SaldoWal_rozliczen_kontrahent_Rap(preview);
            break;
        case Saldo::WalOdbiorcaDostawca:
            SaldoWal_rozliczen_OdbiorcaDostawca_Rap(preview);
            break;
    }
}

}  // namespace qv::settlements
