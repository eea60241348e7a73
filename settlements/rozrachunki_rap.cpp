// The three settlement lists on the report-procedure shape: the view only starts the printing;
// the first row prints the whole list from free SQL.

#include "framework/printout/layout_kit.h"
#include "platform/db/result_channel.h"
#include "platform/runtime/report/report.h"
#include "platform/runtime/values/dates.h"
#include "platform/temba/globals.h"
#include "platform/temba/request.h"
#include "platform/vorrun/messages.h"
#include "platform/vorrun/text_functions.h"
#include "settlements/list_condition.h"
#include "settlements/list_report.h"
#include "settlements/rozrachunki.h"

namespace qv::settlements {
namespace {

using temba::glo;

// A section of payers: its kind, the captions and the statement's own parts.
struct Section {
    const char* caption;     // "Kontrahent:"
    // Ends in a space because payerSummary() appends the payer's name directly to it.
    const char* summary;     // "Podsumowanie kontrahenta "
    const char* allSummary;  // "Podsumowanie wszystkich kontrahentów"
};
// The index is the section number used in sectionSql(), bilansowkaSql() and the body() loops: 0
// for typ_platnika 'k', 1 for 'p', 2 for 'u'. The order here must match those branches, and the
// loops carry their limit of 3 themselves.
constexpr Section kSections[] = {
    {"Kontrahent:", "Podsumowanie kontrahenta ", "Podsumowanie wszystkich kontrahentów"},
    {"Pracownik:", "Podsumowanie pracownika ", "Podsumowanie wszystkich pracowników"},
    {"Urząd:", "Podsumowanie urzędu ", "Podsumowanie wszystkich urzędów"},
};

// The first contact's telephone numbers of contractor k, in the contractor's own row (NULL
// without a contact): one statement instead of one per contractor.
constexpr const char* kTelefon =
    "(select top 1 isnull(tel,'')+' '+isnull(tel_kom,'') from kontakt where "
    "id_kontrahenta=k.id_kontrahenta)";

// The common run of the three lists: prepare() settles the condition, currency and amount columns,
// customizeReport() sets the values that hold for the whole print, and processRecord() prints the
// head of the list and calls the body() of the derived class. Derived classes read the prepared
// state through the protected accessors, so they may use it from their own prepare() on, after
// calling this one.
class ListReport : public SettlementReport {
  public:
    ListReport(std::uint8_t preview, ListKind kind) : SettlementReport(preview), kind_(kind) {}

  protected:
    const report::Layout& layout() const override { return rozrachunkiLayout(kind_); }
    framework::ViewSpec viewSpec() const override {
        const std::string company = std::to_string(glo().ID_FIRMY);
        if (kind_ == ListKind::Bilansowka) {
            // One contractor of the company starts the printing; the rest would only pass.
            return {"KONTRAHENT", "ID_KONTRAHENTA",
                    "ID_KONTRAHENTA = (select min(ID_KONTRAHENTA) from KONTRAHENT where "
                    "ID_FIRMY = " +
                        company + ")"};
        }
        // The company's own row is found by its identifier and serves as the single record that
        // sets off processRecord().
        return {"FIRMA", "ID_FIRMY", "ID_FIRMY = " + company};
    }
    bool hasOutlookRoute() const override { return true; }

    void prepare() override {
        std::optional<ListCondition> c = settlementListCondition();
        if (!c) {
            refuse();
        }
        // Reached with a condition at hand, since refuse() does not return; otherwise the optional
        // would be empty here.
        condition_ = *c;
        currency_ = listCurrency(condition_.condition);
        // A list may have a currency line and still show the ordinary amounts: the
        // foreign-currency columns are taken when a currency was found and its currencyColumns
        // flag is set. The test on currency_ comes first because the flag cannot be read from an
        // empty optional.
        columns_ = listColumns(currency_ && currency_->currencyColumns);
    }

    // The names are those of the controls in the layout. It reads condition_ and currency_, so
    // prepare() has to come before it.
    void customizeReport(report::Report& r) override {
        r.set("DATAWYDRUKU", static_cast<std::int64_t>(today()));
        r.set("GLO:ZAKRESOPIS", glo().ZAKRESOPIS);
        r.set("NFIRMY", companyName(glo().ID_FIRMY, OnFailure::EndRun));
        r.set("UWAGI", condition_.uwagi);
        r.set("STOPKA", framework::printout::programFooterTextDated());
        r.set("WALUTA", currency_ ? currency_->waluta : std::string());
        shadeBoxes(r, {"BOX1", "BOX2"});
    }

    void processRecord() override {
        // The list comes from body() and not from the view's records, so a second record would
        // print it again. The flag is set before the first band.
        if (printed_) {
            return;
        }
        printed_ = true;
        printBand("NAGLOWEKRAPORTUP");
        printBand("ZAKRES");
        if (currency_) {
            printBand("WALUTA");
        }
        // The names must agree with those headings() gives for the same kind.
        printBand(kind_ == ListKind::Skrocona ? "NAGLOWEK3" : "INFORMACJANAGLOWKOWA");
        body();
    }

    virtual void body() = 0;

    // Shows the warning first and then ends the run as cancelled. Callers rely on control not
    // coming back.
    [[noreturn]] void refuse() {
        vorrun::MSG_OSTRZEZENIE(kNoListFilter);
        endRun(temba::RequestCancelled);
    }

    const std::string& condition() const { return condition_.condition; }
    const ListColumns& columns() const { return columns_; }
    bool catalogue() const { return condition_.catalogue; }

  private:
    ListKind kind_;
    ListCondition condition_;
    // Empty when the list has no single currency to name; the currency band is then left out.
    std::optional<ListCurrency> currency_;
    ListColumns columns_;
    bool printed_ = false;
};

// 105: per payer its settlements and their clearing entries.
class SzczegolowaRap final : public ListReport {
  public:
    explicit SzczegolowaRap(std::uint8_t preview) : ListReport(preview, ListKind::Szczegolowa) {}

  protected:
    std::string procedureName() const override { return "Rozrachunki_bilansowka_szczeg_Rap"; }

    void body() override {
        // Each section has its own statement and its own closing sums, and there is no total over
        // the three. A section without rows prints nothing.
        for (std::size_t s = 0; s < 3; ++s) {
            section(s, statementRows(sectionSql(s), OnFailure::EndRun));
        }
    }

  private:
    std::string sectionSql(std::size_t s) const {
        const ListColumns& c = columns();
        // section() reads the row by position: 0 name, 1 address or pesel, 2 number, 3 issued, 4
        // due, 5 gross, 6 paid, 7 remaining, 8 the settlement's identifier, 9 interest. For
        // contractors 10 is the identifier, 11 the account and 12 the telephones; for the other
        // two sections 10 is the account. A column added here shifts the indexes there.
        const std::string values = "A.numer,A.data_wystawienia,A.termin_platnosci," + c.brutto +
                                   "," + c.zaplacono + "," + c.pozostalo + ",A.id_rozrachunku," +
                                   c.odsetki;
        if (s == 0) {
            // The outer join keeps contractors without a bank account, and isnull turns their
            // missing account into an empty text. The condition follows a bare "and", so it must
            // not be empty, and it has to name the settlement columns as the alias A allows.
            return "select k.nazwa_pelna,k.KOD_POCZTOWY+' '+k.MIEJSCOWOSC+' '+k.ULICA_LOKAL," +
                   values + ",k.id_kontrahenta,isnull(rk.LK,'')+' '+isnull(rk.NUMER_RACHUNKU,'')," +
                   std::string(kTelefon) +
                   " from "
                   "rozrachunek_v A, kontrahent k left outer join rachunek_kontrahenta rk on "
                   "rk.id_rachunku=k.id_rachunku where A.typ_platnika='k' and "
                   "A.id_platnika=k.id_kontrahenta and " +
                   condition() + " order by k.nazwa, a.data_wystawienia";
        }
        if (s == 1) {
            // The pesel takes the address's place in column 1, where it also tells apart two
            // employees of the same name. The account is the one with the lowest id_rachunku;
            // isnull stands outside the subquery, so an employee without any account gives an
            // empty text.
            return "select p.nazwisko+' '+p.imie_1,p.pesel," + values +
                   ",isnull((select top 1 r.LK+' '+r.NUMER_RACHUNKU from rachunek_pracownika r "
                   "where r.id_pracownika=p.id_pracownika order by r.id_rachunku),'') from "
                   "rozrachunek_v A, pracownik p where A.typ_platnika='p' and "
                   "A.id_platnika=p.id_pracownika and " +
                   condition() + " order by p.nazwisko,p.imie_1,a.data_wystawienia";
        }
        return "select u.nazwa,u.KOD_POCZTOWY+' '+u.MIEJSCOWOSC+' '+u.ULICA_LOKAL," + values +
               ",isnull((select top 1 r.LK+' '+r.NUMER_RACHUNKU from rachunek_urzedu r where "
               "r.id_urzedu=u.id_urzedu order by r.id_rachunku),'') from rozrachunek_v A, "
               "urzedy u where A.typ_platnika='u' and A.id_platnika=u.id_urzedu and " +
               condition() + " order by u.nazwa,a.data_wystawienia";
    }

    struct Sums {
        Decimal bylo, zaplacono, pozostalo, odsetki;
        // The four arguments have one type, so a swapped order would compile and put amounts in
        // the wrong sum. Keep to gross, paid, remaining, interest.
        void add(const Decimal& b, const Decimal& z, const Decimal& p, const Decimal& o) {
            bylo += b;
            zaplacono += z;
            pozostalo += p;
            odsetki += o;
        }
    };

    // The prefix is "K_" for a payer and "R_" for a section, as in the summary bands of the
    // layout.
    void setSums(const char* prefix, const Sums& sums) {
        report::Report& r = report();
        r.set(std::string(prefix) + "BYLO", sums.bylo);
        r.set(std::string(prefix) + "ZAPLACONO", sums.zaplacono);
        r.set(std::string(prefix) + "POZOSTALO", sums.pozostalo);
        r.set(std::string(prefix) + "ODSETKI", sums.odsetki);
    }

    void payerSummary(const Section& section, const std::string& name, const Sums& sums) {
        report().set("NAZWA_PLATNIKA", section.summary + clipped(name));
        setSums("K_", sums);
        printBand("PODSUMOWANIE_KONTRAHENTA");
    }

    // Prints one section in a single pass, starting a new payer when the name or the second column
    // differs from the row before. The rows are taken by value because the loop changes them. The
    // statements sort by the payer's name first and the date within it, which is what brings a
    // payer's settlements together.
    void section(std::size_t s, std::vector<Row> found) {
        const Section& section = kSections[s];
        report::Report& r = report();
        // The three sections share one heading band, so its caption is replaced before the first
        // heading of the section is printed.
        r.control("STRING_KONTR").setText(section.caption);
        std::string previousName;
        std::string previousSecond;
        Sums payer;
        Sums all;
        const std::int64_t day = today();
        for (Row& row : found) {
            // Line breaks leave a contractor's name before it is compared or printed. Rows of the
            // other sections have 11 columns, so a copy of column 10 is appended as column 11, and
            // the account is then read from 11 in all sections.
            if (s == 0) {
                row[0] = withoutLineBreaks(row[0]);
            } else {
                row.push_back(row[10]);
            }
            const std::string& name = row[0];
            const bool change = clipped(name) != clipped(previousName) ||
                                clipped(row[1]) != clipped(previousSecond);
            if (change) {
                // For the first row there is no earlier payer, the kept name is empty and no
                // summary is due.
                if (!clipped(previousName).empty()) {
                    payerSummary(section, previousName, payer);
                }
                std::string heading = name;
                // The telephones go into the heading alone; previousName keeps the bare name, so
                // the comparison and the summary are free of them. The size is tested because
                // column 12 exists in contractors' rows only.
                if (s == 0 && row.size() > 12 && !row[12].empty()) {
                    heading = name + " tel. " + row[12];
                }
                r.set("NAZWA_Z_TEL", heading);
                r.set("ADRES", row[1]);
                r.set("KONTO", row[11]);
                printBand("UNNAMED:2");
                // The payer's sums restart after the previous summary has been printed, while the
                // section's sums run on.
                payer = Sums{};
                previousName = name;
                previousSecond = row[1];
            }
            // Interest is at 9 and not at 8, because the settlement's identifier stands between it
            // and the remaining amount.
            const Decimal bylo = db::amountValue(row[5]);
            const Decimal zaplacono = db::amountValue(row[6]);
            const Decimal pozostalo = db::amountValue(row[7]);
            const Decimal odsetki = db::amountValue(row[9]);
            const std::int64_t due = db::wholeValue(row[4]);
            r.set("NUMER", row[2]);
            r.set("DATA_WYSTAWIENIA", db::wholeValue(row[3]));
            r.set("TERMIN_PLATNOSCI", due);
            r.set("DNI_PO", dniPo(day, due, !pozostalo.isZero()));
            r.set("BYLO", bylo);
            r.set("ZAPLACONO", zaplacono);
            r.set("POZOSTALO", pozostalo);
            r.set("ODSETKI", odsetki);
            printBand("RPT:D2");
            payer.add(bylo, zaplacono, pozostalo, odsetki);
            all.add(bylo, zaplacono, pozostalo, odsetki);
            // Runs after the settlement's own band so that its entries follow beneath it. This
            // costs one more statement per settlement.
            clearingEntries(row[8], due);
        }
        // The last payer has no following change of name to set off the summary, so it is printed
        // here, before the section's sums.
        if (!found.empty()) {
            payerSummary(section, previousName, payer);
            r.set("CAPTION_SUMY", std::string(section.allSummary));
            setSums("R_", all);
            printBand("RPT:D5");
        }
    }

    // Finds the entries tied to the settlement through id_rozrachunku_zwiazek and prints one band
    // for each, with the date and number of the clearing document. The outer join keeps entries
    // that have no row in inter_fin_rozrach. A settlement without entries prints nothing.
    void clearingEntries(const std::string& settlement, std::int64_t due) {
        report::Report& r = report();
        const auto entries = statementRows(
            "select r.data_dok,r.nr_dok,z.kwota,i.id_noty from rozrachunek_mag_v r , "
            "rozliczenie_mag_v z left outer join inter_fin_rozrach i  on "
            "(z.id_poz_dok_m=i.id_pozycji) where z.id_rozrachunku_zwiazek=" +
                settlement + " and z.id_rozrachunku=r.id_rozrachunku",
            OnFailure::EndRun);
        for (const Row& e : entries) {
            const std::int64_t date = db::wholeValue(e[0]);
            std::string przet;
            std::string nota;
            // An entry dated on the due date is not late. For a due date of 1000 and an entry of
            // 1012 the text is "po term.(12 dni)"; up to five digits of days fit the 19 characters
            // of the field.
            if (date > due) {
                przet = "po term.(" + std::to_string(date - due) + " dni)";
                const std::int64_t note = db::wholeValue(e[3]);
                if (note != 0) {
                    const auto number =
                        statementRows("select numer from rozrachunek where id_rozrachunku=" +
                                          std::to_string(note),
                                      OnFailure::EndRun);
                    // A note whose settlement is not found leaves the text empty, and the entry is
                    // still printed.
                    if (!number.empty()) {
                        nota = "Nota: " + clipped(number.front().front());
                    }
                }
            }
            r.set("R:DATA_DOK", date);
            r.set("R:NR_DOK", e[1]);
            r.set("Z:KWOTA", db::amountValue(e[2]));
            // Both texts are set even when empty, as otherwise those of an earlier late entry
            // would stand beside this one.
            r.set("PRZET", przet);
            r.set("NOTA", nota);
            printBand("RPT:D4");
        }
    }
};

// 106: one line of sums per payer and the grand total.
class BilansowkaRap final : public ListReport {
  public:
    explicit BilansowkaRap(std::uint8_t preview) : ListReport(preview, ListKind::Bilansowka) {}

  protected:
    std::string procedureName() const override { return "Rozrachunki_bilansowka_RapOld"; }

    void body() override {
        report::Report& r = report();
        // The totals run across the three sections, unlike the detailed list, which closes each
        // section by itself.
        Decimal l[4];
        for (std::size_t s = 0; s < 3; ++s) {
            for (Row& row :
                 statementRows(bilansowkaSql(s, condition(), columns()), OnFailure::EndRun)) {
                std::string name = row[0];
                if (s == 0) {
                    name = withoutLineBreaks(name);
                    // The telephones are the eighth column, which bilansowkaSql() selects for
                    // contractors alone, so column 7 may be read only within this branch.
                    if (!row[7].empty()) {
                        name += " tel. " + row[7];
                    }
                }
                r.set("CAPTION_PLATNIKA", std::string(kSections[s].caption));
                r.set("NAZWA", name);
                r.set("ADRES", row[1]);
                const char* names[] = {"S_BYLO", "S_ZAPLACONO", "S_POZOSTALO", "S_ODSETKI"};
                // Column 2 is the payer's identifier, so the sums begin at 3: i = 2 reads column 5
                // into S_POZOSTALO and l[2]. The names must keep the order of the sums in
                // bilansowkaSql().
                for (std::size_t i = 0; i < 4; ++i) {
                    const Decimal value = db::amountValue(row[3 + i]);
                    r.set(names[i], value);
                    l[i] += value;
                }
                printBand("RPT:D2");
            }
        }
        const char* totals[] = {"L1", "L2", "L3", "L4"};
        for (std::size_t i = 0; i < 4; ++i) {
            r.set(totals[i], l[i]);
        }
        // Stands outside the loops, so the grand total is printed even when no payer was found.
        printBand("RPT:D3");
    }
};

// 103: one line per settlement with its payer's name.
class SkroconaRap final : public ListReport {
  public:
    explicit SkroconaRap(std::uint8_t preview) : ListReport(preview, ListKind::Skrocona) {}

  protected:
    std::string procedureName() const override { return "Rozrachunki_skrocone_Rap"; }

    void prepare() override {
        // The base step comes first because it sets what catalogue() returns and may already end
        // the run.
        ListReport::prepare();
        if (catalogue()) {
            order_ = "A.data_wystawienia,A.numer";
            return;
        }
        order_ =
            vorrun::PRZYGOTUJFILTR(temba::parametryRaportu().ORDER.str(), "ROZ:", "", "A.", "");
        // The order is put straight after "order by" in the statement, which would not be valid
        // SQL with nothing following it.
        if (trimmed(order_).empty()) {
            refuse();
        }
    }

    void body() override {
        report::Report& r = report();
        const ListColumns& c = columns();
        Decimal bylo;
        Decimal pozostalo;
        Decimal odsetki;
        // The paid amount is not selected. The columns are 0 number, 1 issued, 2 due, 3 and 4 the
        // payer's type and identifier, 5 gross, 6 remaining, 7 interest, 8 the payer's name.
        for (const Row& row : statementRows("select A.numer,A.data_wystawienia,A.termin_platnosci,"
                                            "A.typ_platnika,A.id_platnika," +
                                                c.brutto + "," + c.pozostalo + "," + c.odsetki +
                                                ",a.platnik from rozrachunek_v A where " +
                                                condition() + " order by " + order_,
                                            OnFailure::EndRun)) {
            const Decimal b = db::amountValue(row[5]);
            const Decimal p = db::amountValue(row[6]);
            const Decimal o = db::amountValue(row[7]);
            // At most the first 99 characters of the name are used, taken before the line breaks
            // are removed, and broken into lines of 20, the length of the NAZWA and NAZWA2 fields.
            Wrap name(withoutLineBreaks(row[8].substr(0, 99)), 20);
            r.set("NUMER", row[0]);
            r.set("DATA_WYSTAWIENIA", db::wholeValue(row[1]));
            r.set("TERMIN_PLATNOSCI", db::wholeValue(row[2]));
            r.set("BYLO", b);
            // Paid is worked out as gross less remaining: 100.00 with 30.00 remaining gives 70.00.
            // The closing sum uses the same subtraction on the totals, so it equals the sum of
            // this column.
            r.set("ZAPLACONO_TEMP", b - p);
            r.set("POZOSTALO", p);
            r.set("ODSETKI", o);
            r.set("NAZWA", trimmed(name.next()));
            printBand("RPT:D2");
            // The first line went out with the settlement's band; each further one gets a small
            // band of its own. A name that fits in one line skips the loop.
            while (name.more()) {
                r.set("NAZWA2", trimmed(name.next()));
                printBand("RPT:D2A");
            }
            bylo += b;
            pozostalo += p;
            odsetki += o;
        }
        r.set("SUM_BYLO", bylo);
        r.set("SUM_POZOSTALO", pozostalo);
        r.set("SUM_ZAPLACONO", bylo - pozostalo);
        r.set("SUM_ODSETKI", odsetki);
        printBand("RPT:D3");
    }

  private:
    std::string order_;
};

}  // namespace

ListColumns listColumns(bool currency) {
    if (!currency) {
        // An empty list leaves the columns at the defaults declared with ListColumns.
        return {};
    }
    // The interest is divided by the settlement's own A.przelicznik_wal: 50.00 at a rate of 4
    // gives 12.50. As the expression goes inside sum() in the balance list, each settlement is
    // converted before adding.
    return {"A.wartosc_brutto_wal", "A.razem_zaplacono_wal", "A.pozostalo_wal",
            "A.suma_odsetek/A.przelicznik_wal"};
}

// Gives one row per payer: name, address or pesel, identifier, the four sums and, for contractors,
// the telephones. Grouping begins with the identifier, so two payers of the same name stay apart;
// the other plain columns are listed because SQL requires it beside sums. A plain column added to
// a select must join its group by.
std::string bilansowkaSql(std::size_t s, const std::string& condition, const ListColumns& c) {
    const std::string sums = "sum(" + c.brutto + "),sum(" + c.zaplacono + "),sum(" + c.pozostalo +
                             "),sum(" + c.odsetki + ")";
    if (s == 0) {
        // A contractor whose full name is missing or empty is shown under the short name.
        return "select case when isnull(k.nazwa_pelna,'')<>'' then k.nazwa_pelna else "
               "k.nazwa end,k.KOD_POCZTOWY+' '+k.MIEJSCOWOSC+' '+k.ULICA_LOKAL,"
               "k.id_kontrahenta," +
               sums + "," + kTelefon +
               " from rozrachunek_v A, kontrahent k where A.typ_platnika='k' and "
               "A.id_platnika=k.id_kontrahenta and " +
               condition +
               " group by k.id_kontrahenta,k.nazwa_pelna,k.nazwa,k.KOD_POCZTOWY,"
               "k.MIEJSCOWOSC,k.ULICA_LOKAL order by k.nazwa_pelna";
    }
    if (s == 1) {
        return "select p.nazwisko+' '+p.imie_1,p.pesel,p.id_pracownika," + sums +
               " from rozrachunek_v A, pracownik p where A.typ_platnika='p' and "
               "A.id_platnika=p.id_pracownika and " +
               condition +
               " group by p.id_pracownika,p.nazwisko,p.imie_1,p.pesel order by p.nazwisko";
    }
    // Any section number other than 0 and 1 ends up here, with the offices.
    return "select u.nazwa,u.KOD_POCZTOWY+' '+u.MIEJSCOWOSC+' '+u.ULICA_LOKAL,u.id_urzedu," + sums +
           " from rozrachunek_v A, urzedy u where A.typ_platnika='u' and "
           "A.id_platnika=u.id_urzedu and " +
           condition +
           " group by u.id_urzedu,u.nazwa,u.KOD_POCZTOWY,u.MIEJSCOWOSC,u.ULICA_LOKAL order "
           "by u.nazwa";
}

std::int64_t dniPo(std::int64_t today, std::int64_t due, bool remains) {
    // With today = 100 and due = 90 the result is 10 while something remains to be paid. It is 0
    // for a settled item and for one due today or later, so the result is not negative.
    return remains && due < today ? today - due : 0;
}

// A fresh report object for each call means that the condition is prepared anew and the once-only
// flag starts cleared. The other two entry points work the same way.
void Rozrachunki_bilansowka_szczeg_Rap(std::uint8_t preview) {
    SzczegolowaRap report(preview);
    report.run();
}

void Rozrachunki_bilansowka_RapOld(std::uint8_t preview) {
    BilansowkaRap report(preview);
    report.run();
}

void Rozrachunki_skrocone_Rap(std::uint8_t preview) {
    SkroconaRap report(preview);
    report.run();
}

}  // namespace qv::settlements
