// The state of deliveries on the report-procedure shape: the view yields the current
// warehouse's row, whose body sends the one statement and prints its rows with the article,
// group and final summaries.

#include <string>
#include <string_view>

#include "framework/contractors/kontrahent2_brw.h"
#include "framework/report/report_procedure.h"
#include "platform/db/result_channel.h"
#include "platform/runtime/values/dates.h"
#include "platform/runtime/values/decimal.h"
#include "platform/runtime/values/picture.h"
#include "platform/runtime/values/text.h"
#include "platform/siblings/diktar.h"
#include "platform/siblings/mervant.h"
#include "platform/temba/contractor_buffers.h"
#include "platform/temba/fixed_text.h"
#include "platform/temba/globals.h"
#include "platform/temba/request.h"
#include "platform/vorrun/free_sql.h"
#include "platform/vorrun/marks.h"
#include "platform/vorrun/messages.h"
#include "platform/vorrun/rights.h"
#include "stock/stan_dostaw.h"

namespace qv::stock {
namespace {

using temba::glo;

// Decimals kept for quantities and for money. Sums are rounded to them after each addition, so a
// total is the sum of the rounded figures.
constexpr int kQuantityPlaces = 4;
constexpr int kMoneyPlaces = 2;
constexpr std::size_t kKeySize = 50;  // the break keys, CSTRING(50)

// The columns of the statement.
enum Column : std::size_t {
    // The positions of the select list in stanDostawStatement, used as indexes into the result
    // row. A column added or moved there must be added or moved here too. Grupa holds the category
    // when grouping by category and the contractor otherwise; InnaNazwa holds the other of the
    // two.
    Grupa,
    Nazwa,
    Indeks,
    NumerDm,
    DataPozycji,
    InnaNazwa,
    NumerDh,
    DataDokh,
    Bylo,
    Pozostalo,
    Skrot,
    Korekta,
    Cena,
    Wartosc,
};

// The description printed beside the heading: labels and values, one line each.
struct Description {
    // Both texts grow together in add(), so the label and its value keep the same line number.
    std::string labels;
    std::string values;
    void add(std::string_view label, std::string_view value) {
        append(labels, label, 200);
        append(values, value, 500);
    }

  private:
    // The break goes before a further line, not after each one: "Firma:" and then "Magazyn:" give
    // "Firma:", a line break, "Magazyn:". The whole text is cut to its size after every addition,
    // so what exceeds the limit is lost from the end.
    static void append(std::string& text, std::string_view line, std::size_t size) {
        text = temba::cutCString(
            text.empty() ? std::string(line) : text + "\r\n" + std::string(line), size);
    }
};

// The figures of a summary: quantities delivered and left, the average price, the values
// delivered and left.
struct Summary {
    long count = 0;
    Decimal bylo;
    Decimal pozostalo;
    Decimal cena;
    Decimal wartosc;
    Decimal wartoscPoz;

    // Starts again from one row.
    void restart(const Summary& row) {
        *this = row;
        count = 1;
        // The copied row brings its own unit price. It is cleared so that the average comes from
        // value and quantity alone; with a quantity of 0 or less the summary then shows a price of
        // 0.
        cena = Decimal();
        average();
    }
    // The row's unit price is left out on purpose: prices are not summed, the average is worked
    // out anew from the two sums.
    void add(const Summary& row) {
        ++count;
        bylo = (bylo + row.bylo).rounded(kQuantityPlaces);
        pozostalo = (pozostalo + row.pozostalo).rounded(kQuantityPlaces);
        wartosc = (wartosc + row.wartosc).rounded(kMoneyPlaces);
        wartoscPoz = (wartoscPoz + row.wartoscPoz).rounded(kMoneyPlaces);
        average();
    }
    // The average price, recomputed only over a quantity above 0.
    void average() {
        // Guards the division. 10 pieces worth 50.00 and 5 worth 40.00 give 90.00 / 15 = 6.00,
        // weighted by quantity. If the quantity falls to 0 or below, the average reached before
        // stays.
        if (bylo.sign() > 0) {
            cena = Decimal::divide(wartosc, bylo, kMoneyPlaces);
        }
    }
};

const char* szczegolyText(std::uint8_t szczegoly) {
    switch (szczegoly) {
        case 0:
            return "Pozycje dokumentów z pozycjami asortymentowymi";
        case 1:
            return "Pozycje asortymentowe";
        case 2:
            return "Kategorie asortymentowe";
        default:
            return "";
    }
}

// A start-up picker was left without a choice: the report ends with its response.
struct NoChoice {};

// The overrides depend on one another: readVariantParameters fills the variant and grouping,
// prepare turns them into the description, the statement and the price right, customizeReport puts
// these on the report, and processRecord sends the statement and prints. The break keys and
// summaries live in the object, so one object serves one run.
class StanDostawRap final : public framework::ReportProcedure {
  public:
    using ReportProcedure::ReportProcedure;

  protected:
    std::string procedureName() const override { return "StanDostaw_Rap"; }
    const report::Layout& layout() const override { return stanDostawLayout(); }
    // The condition on the warehouse number keeps the view to one record. processRecord sends the
    // whole statement, so a second record would print the entire report again.
    framework::ViewSpec viewSpec() const override {
        return {"MAGAZYN", "ID_MAGAZYNU", "ID_MAGAZYNU = " + std::to_string(glo().ID_MAGAZYNU)};
    }

    void readVariantParameters() override {
        readVariant(framework::HistoryFields, v_);
        // Can be settled before the pickers run, because they change just the group, contractor
        // and price numbers, none of which the grouping depends on.
        grouping_ = stanDostawGrouping(v_);
    }

    void prepare() override {
        // The questions come first: their answers go into the variant, which the description and
        // the statement both read.
        try {
            askAtStart();
        } catch (const NoChoice&) {
            // Passes on the response the picker left. endRun does not return, as refuse(), which
            // ends with it, is declared [[noreturn]]; nothing below runs after a cancelled choice.
            endRun(temba::GLOBALRESPONSE);
        }
        // Before the description, so that a refused launch costs no lookups for it.
        launchContext();
        const bool salePrices = v_.ZakupSprzedaz != 0;
        std::string priceName;
        if (salePrices) {
            priceName = temba::cutString(
                vorrun::FUNCSQL("select nazwa from cena with (nolock) where id_ceny=" +
                                db::sqlNumber(v_.IdCeny)),
                20);
        }
        // Also fills accessFilter_, which the query takes below, so it must stay ahead of the
        // building of the statement.
        describe(salePrices, priceName);
        StanDostawQuery query;
        query.variant = v_;
        query.grouping = grouping_;
        query.context = context_;
        query.idUzytkownika = glo().ID_UZYTKOWNIKA;
        query.dataOd = glo().DATA_OD_LOC;
        query.dataDo = glo().DATA_DO_LOC;
        query.accessFilter = accessFilter_;
        sql_ = stanDostawStatement(query);
        // Sale prices are shown to everyone; the right is asked for when purchase prices are
        // printed, and any answer but 1 hides them.
        hidePrices_ =
            !salePrices && vorrun::POBIERZUPRAWNIENIE("ArtykCenOZ", glo().ID_MAGAZYNU) != 1;
    }

    void customizeReport(report::Report& r) override {
        // BOX3, the frame of the group's summary, is left out because the layout gives it no fill.
        shadeBoxes(r, {"BOX1", "BOX4", "BOX2"});
        if (hidePrices_) {
            for (std::string_view use : stan_dostaw::kPriceFields) {
                r.control(use).hide();
            }
        }
        if (grouping_ == 2) {
            // With contractors as the groups, the statement returns the category in the column
            // that otherwise names the contractor, so the captions are exchanged to match.
            r.control("STRING_KONTRAHENT").setText("Kategoria");
            r.control("STRING_NAGLOWEKKATEGORII").setText("KONTRAHENT:");
            r.control("STRING_PODSUMOWANIEKATEGORII").setText("PODSUMOWANIE KONTRAHENTA:");
        }
        r.set("OPISPROMPT", opis_.labels);
        r.set("OPISWARTOSC", opis_.values);
        r.set("DATAWYDRUKU", static_cast<std::int64_t>(today()));
        r.set("GLO:WYDRUKOWANOZPROGRAMUTEKSTDOMYSLNY", glo().WYDRUKOWANOZPROGRAMUTEKSTDOMYSLNY);
    }

    void processRecord() override {
        // Declared first so that it is destroyed last: the statement stays open while rows are
        // read and is closed on every way out, an exception included.
        vorrun::CloseSqlAtEnd closeSql;
        const bool open = vorrun::EXECSQL(sql_);
        // stopOnFailure may come back, as lookedUp also allows for. The headings are then printed,
        // and the flag keeps the loop from reading a result that was not opened.
        if (!open) {
            stopOnFailure(vorrun::FILEERRORMSG());
        }
        printBand("NAGLOWEKRAPORTUL");
        printBand("NAGLOWEK");
        bool rows = false;
        // rows is still false while the first row is printed, which tells printRow that there is
        // no earlier article or group to close.
        while (open && vorrun::nextRow(db::VAX())) {
            printRow(db::VAX(), rows);
            rows = true;
        }
        // The loop ends alike at the last row and on a failed read; the error code tells them
        // apart.
        if (open && vorrun::ERRORCODE() == vorrun::kFileSystemError) {
            stopOnFailure(vorrun::FILEERRORMSG());
        }
        // A break prints the summary of what went before it, so the last article and the last
        // group are still open here and are closed from the inside out. Without rows there is
        // nothing to close and the printout ends after the headings. The total's average is worked
        // out here, once, because printRow leaves it alone.
        if (rows) {
            total_.average();
            printSummary("PODSUMOWANIEARTYKULU", "SA_", article_);
            if (grouping_ != 0) {
                printSummary("PODSUMOWANIEKATEGORII", "SK_", group_);
            }
            printSummary("PODSUMOWANIE", "S_", total_);
        }
    }

  private:
    // The start-up questions, each answered with the select request; anything but a choice
    // ends the report.
    void askAtStart() {
        // The group question makes sense for two kinds of contractor choice, and each has its own
        // picker and record. Both answers land in IdGrupy; Dostawca later decides which column the
        // number is compared with.
        if (v_.ZapytajOGrupe == 1 && (v_.Dostawca == 2 || v_.Dostawca == 3)) {
            // The request is set anew before every picker, since an earlier one may have changed
            // it.
            temba::GLOBALREQUEST = temba::SelectRecord;
            if (v_.Dostawca == 2) {
                siblings::TYP_KONTRAHENTA_BRW();
                chosen();
                v_.IdGrupy = siblings::klasyfikacjaKontrahenta().ID_KLASYFIKACJI;
            } else {
                siblings::GRUPA_KONTRAHENTA_BRW();
                chosen();
                v_.IdGrupy = siblings::grupaKontrahenta().ID_GRUPY;
            }
        }
        // The number chosen here reaches the statement when Dostawca is 1; the other settings do
        // not read it.
        if (v_.ZapytajOKontrahenta == 1) {
            temba::GLOBALREQUEST = temba::SelectRecord;
            framework::Kontrahent2_Brw();
            chosen();
            v_.IdKontrahenta = temba::kontrahent().ID_KONTRAHENTA;
        }
        if (v_.ZapytajOCene != 0) {
            temba::GLOBALREQUEST = temba::SelectRecord;
            siblings::CENA_BRW();
            chosen();
            v_.IdCeny = siblings::cena().ID_CENY;
        }
    }
    // Called between a picker and the reading of its record, so that after a cancel the number
    // left in that record is not taken for an answer.
    static void chosen() {
        if (temba::GLOBALRESPONSE != temba::RequestCompleted) {
            throw NoChoice{};
        }
    }

    // The launch context: the mode, the conditions and the order; a context the report does
    // not know, or one without the marks it needs, ends it with a warning.
    void launchContext() {
        const auto& params = temba::parametryRaportu();
        const std::string kontekst = clipped(params.KONTEKST.str());
        // 1 and 10 are the usage codes of marked documents and marked articles, the same numbers
        // that stanDostawContext passes on as the mode. These checks come first because that
        // function accepts either context without looking at the marks.
        if (kontekst == "QD_ZEST_DM" && vorrun::ILEZAZNACZONYCH(1) < 1) {
            refuse("Proszę zaznaczyć dokumenty przychodowe!");
        }
        if (kontekst == "QD_AnalArtykulu" && vorrun::ILEZAZNACZONYCH(10) == 0) {
            refuse("Proszę zaznaczyć artykuły, dla których chcesz wydrukować raport!");
        }
        const std::optional<StanDostawContext> context =
            stanDostawContext(kontekst, glo().ID_MAGAZYNU, glo().ID_UZYTKOWNIKA, params.FILTR.str(),
                              params.FILTRSQL.str(), params.ORDER.str());
        if (!context) {
            refuse("Z tego miejsca nie mozna wydrukować raportu!");
        }
        context_ = *context;
    }
    // Shows the warning and then ends the run as cancelled, so callers need no return after it.
    [[noreturn]] void refuse(std::string_view text) {
        vorrun::MSG_OSTRZEZENIE(text);
        endRun(temba::RequestCancelled);
    }

    // The description beside the heading.
    void describe(bool salePrices, const std::string& priceName) {
        // The calls stand in the order in which the lines are printed.
        opis_.add("Firma:", vorrun::FUNCSQL("select nazwa from firma where id_firmy=" +
                                            std::to_string(glo().ID_FIRMY)));
        opis_.add("Magazyn:", vorrun::FUNCSQL("select nazwa from magazyn where id_magazynu=" +
                                              std::to_string(glo().ID_MAGAZYNU)));
        opis_.add("Szczegóły:", szczegolyText(v_.Szczegoly));
        // Anything but 1 counts as net, the same test by which the statement picks its price
        // column.
        opis_.add("Wycena:", v_.BruttoNetto == 1 ? "Brutto" : "Netto");
        opis_.add("Cena:", salePrices ? "Sprzedaży (" + clipped(priceName) + ")" : "Zakupu");
        opis_.add("Dostawca:", contractorText());
        if (grouping_ != 0) {
            opis_.add("Grupowanie wg:",
                      grouping_ == 1 ? "Kategorii asortymentowych" : "Nazw kontrahentów");
        }
        opis_.add("Zakres dat:", glo().ZAKRESOPIS_LOC);
        // Clipped, so that a filter of blanks counts as none: no notice here and no condition in
        // the statement.
        accessFilter_ = clipped(temba::filtryDostepu().MAGAZYNOWE);
        if (!accessFilter_.empty()) {
            opis_.add("UWAGA:",
                      "Raport bazuje jedynie na dokumentach, dostępnych dla obecnie "
                      "zalogowanego użytkownika.");
        }
    }

    // The cases are those of contractorCondition in the statement and have to stay in step with
    // it, or the heading would describe another selection than the one printed. A number without a
    // record gives an empty text.
    std::string contractorText() {
        switch (v_.Dostawca) {
            case 0:
                return "Wszyscy kontrahenci";
            case 1:
                return lookedUp("select nazwa from kontrahent with (nolock) where id_kontrahenta=" +
                                db::sqlNumber(v_.IdKontrahenta))
                    .value_or(std::string());
            case 2:
                return named("Klasyfikacja kontrahenta (",
                             "select nazwa from klasyfikacja_kontrahenta with (nolock) where "
                             "id_klasyfikacji=" +
                                 db::sqlNumber(v_.IdGrupy));
            case 3:
                return named("Grupa cenowa kontrahenta (",
                             "select nazwa from grupa_kontrahenta with (nolock) where id_grupy=" +
                                 db::sqlNumber(v_.IdGrupy));
            default:
                return {};
        }
    }
    // The prefix ends in an open bracket that is closed here. Without a record the whole text is
    // dropped, so no empty pair of brackets is printed.
    std::string named(const std::string& prefix, const std::string& sql) {
        const std::optional<std::string> name = lookedUp(sql);
        return name ? prefix + clipped(*name) + ")" : std::string();
    }
    // The first column of a lookup's first row; nothing without a row. A failed lookup goes to
    // the stop dialog.
    std::optional<std::string> lookedUp(const std::string& sql) {
        // The lookup uses the same result channel as the main statement and must be closed again
        // before that is sent. The returned text is built before this guard is destroyed, so it is
        // read while the result is still open.
        vorrun::CloseSqlAtEnd closeSql;
        if (!vorrun::EXECSQL(sql)) {
            stopOnFailure(vorrun::FILEERRORMSG());
            return std::nullopt;
        }
        if (!vorrun::nextRow(db::VAX())) {
            return std::nullopt;
        }
        return db::VAX().value(0);
    }

    // Prints one delivery, closing and opening articles and groups in front of it when the keys
    // change. It relies on the statement's order: rows of one article that do not follow each
    // other would get separate headers and summaries.
    void printRow(const db::ResultChannel& vax, bool afterFirst) {
        const bool salePrices = v_.ZakupSprzedaz != 0;
        Summary row;
        row.count = 1;
        row.bylo = db::amountValue(vax.value(Bylo), kQuantityPlaces);
        row.pozostalo = db::amountValue(vax.value(Pozostalo), kQuantityPlaces);
        row.cena = db::amountValue(vax.value(Cena), kMoneyPlaces);
        // The value in the result belongs to the delivery itself, not to the chosen sale price, so
        // with sale prices it is worked out anew: 3.5 pieces at 12.40 give 43.40.
        row.wartosc = salePrices ? (row.cena * row.bylo).rounded(kMoneyPlaces)
                                 : db::amountValue(vax.value(Wartosc), kMoneyPlaces);
        // An untouched delivery takes over the full value, so that both columns agree in spite of
        // a rounded price. With 3 pieces worth 10.00 at 3.33, 3 left are worth 10.00 and not 9.99;
        // with 2 left the value is 2 x 3.33 = 6.66.
        row.wartoscPoz = row.pozostalo != row.bylo
                             ? (row.cena * row.pozostalo).rounded(kMoneyPlaces)
                             : row.wartosc;
        // The keys are cut before they are compared, so two names or indexes that differ beyond
        // the cut count as the same.
        const std::string grupa = temba::cutCString(vax.value(Grupa), kKeySize);
        const std::string indeks = temba::cutCString(vax.value(Indeks), kKeySize);
        // Followed for grouping by contractor alone. Otherwise both contractor keys stay empty and
        // compare equal, and the index decides. With it, the same article from the next contractor
        // opens a new block.
        if (grouping_ == 2) {
            contractor_ = grupa;
        }
        report::Report& r = report();
        // Every article opens with its header, also one without an index; the first row of
        // the printout always opens one.
        if (!afterFirst || indeks != indeks_ || contractor_ != previousContractor_) {
            // The summary of the finished article goes out before anything is replaced: article_
            // still holds its figures and SA_INDEKS still its index.
            if (afterFirst) {
                printSummary("PODSUMOWANIEARTYKULU", "SA_", article_);
            }
            indeks_ = indeks;
            previousContractor_ = contractor_;
            article_.restart(row);
            if (grouping_ != 0) {
                if (!afterFirst || grupa != grupa_) {
                    if (afterFirst) {
                        // Printed before grupa_ changes, because printSummary takes the group's
                        // name from it.
                        printSummary("PODSUMOWANIEKATEGORII", "SK_", group_);
                    }
                    grupa_ = grupa;
                    // The row goes into the group exactly once: it starts a new group here, is
                    // added to the current one on a mere change of article, or is added in the
                    // branch without a break.
                    group_.restart(row);
                    r.set("NAZWAGRUPY", grupa_);
                    printBand("NAGLOWEKKATEGORII");
                } else {
                    group_.add(row);
                }
            }
            r.set("ART_GRUPA", grupa);
            r.set("ART_NAZWA", temba::cutString(vax.value(Nazwa), 50));
            r.set("ART_INDEKS", temba::cutString(vax.value(Indeks), 30));
            r.set("SA_INDEKS", indeks_);
            printBand("NAGLOWEKARTYKULU");
        } else {
            article_.add(row);
            if (grouping_ != 0) {
                group_.add(row);
            }
        }
        // The same sums as Summary::add without the average, which is needed once, after the last
        // row.
        total_.count += 1;
        total_.bylo = (total_.bylo + row.bylo).rounded(kQuantityPlaces);
        total_.pozostalo = (total_.pozostalo + row.pozostalo).rounded(kQuantityPlaces);
        total_.wartosc = (total_.wartosc + row.wartosc).rounded(kMoneyPlaces);
        total_.wartoscPoz = (total_.wartoscPoz + row.wartoscPoz).rounded(kMoneyPlaces);

        r.set("RAP:INNANAZWA", temba::cutString(vax.value(InnaNazwa), 50));
        r.set("RAP:NUMERDM", temba::cutString(vax.value(NumerDm), 20));
        r.set("RAP:DATADM", dayText(vax.value(DataPozycji)));
        r.set("RAP:NUMERDH", temba::cutString(vax.value(NumerDh), 20));
        r.set("RAP:DATADH", dayText(vax.value(DataDokh)));
        // Quantities are handed over as plain text for the string pictures of the delivery line,
        // while the price and the values go as decimals for the money picture.
        r.set("RAP:BYLO", row.bylo.toPlainString());
        r.set("RAP:POZOSTALO", row.pozostalo.toPlainString());
        r.set("RAP:JED", temba::cutString(vax.value(Skrot), 10));
        r.set("RAP:CENA", row.cena);
        r.set("RAP:WARTOSC", row.wartosc);
        r.set("RAP:WARTOSCPOZ", row.wartoscPoz);
        printBand("POZYCJA");
    }

    // A day number as the date it is; blank for 0 or none.
    static std::string dayText(const std::string& value) {
        // Day 0 stands for no date here, so it is caught before the picture would format it as a
        // day.
        const std::int64_t day = db::wholeValue(value);
        return day == 0 ? std::string() : formatPicture(day, "@d17");
    }

    void printSummary(std::string_view band, const std::string& prefix, const Summary& s) {
        report::Report& r = report();
        // The group's name is set at the time of printing. An article's index was already set
        // together with its header.
        if (prefix == "SK_") {
            r.set("SK_NAZWA", grupa_);
        }
        r.set(prefix + "BYLO", s.bylo);
        r.set(prefix + "POZOSTALO", s.pozostalo);
        r.set(prefix + "CENA", s.cena);
        r.set(prefix + "WARTOSC", s.wartosc);
        r.set(prefix + "WARTOSCPOZ", s.wartoscPoz);
        printBand(band);
    }

    framework::HistoryVariant v_;
    std::uint8_t grouping_ = 1;
    StanDostawContext context_;
    std::string accessFilter_;
    Description opis_;
    std::string sql_;
    bool hidePrices_ = false;

    // The break keys and the summaries of the rows read so far.
    std::string indeks_;
    std::string grupa_;
    // The contractor of the current row and that of the open article. They stay empty unless the
    // grouping is by contractor.
    std::string contractor_;
    std::string previousContractor_;
    Summary article_;
    Summary group_;
    Summary total_;
};

}  // namespace

// A new object for every call, so no keys, sums or description lines carry over from an earlier
// run.
void StanDostaw_Rap(std::uint8_t preview) {
    StanDostawRap(preview).run();
}

}  // namespace qv::stock
