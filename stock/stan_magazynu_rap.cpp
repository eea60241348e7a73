// The stock level report on the report-procedure shape: the view yields the current company's
// row, whose body prints the whole report: the heading, the description and the column
// captions, then one line per article of the article statement, with its category groups,
// delivery lines and totals. The columns themselves are made when the report opens.

#include "stock/stan_magazynu_rap.h"

#include <optional>
#include <string>
#include <vector>

#include "framework/contractors/kontrahent2_brw.h"
#include "framework/printout/printout_lookups.h"
#include "framework/report/report_procedure.h"
#include "framework/report/texprin_printer.h"
#include "platform/db/result_channel.h"
#include "platform/runtime/values/dates.h"
#include "platform/runtime/values/picture.h"
#include "platform/runtime/values/text.h"
#include "platform/siblings/mervant.h"
#include "platform/temba/contractor_buffers.h"
#include "platform/temba/fixed_text.h"
#include "platform/temba/globals.h"
#include "platform/temba/record_buffers.h"
#include "platform/temba/request.h"
#include "platform/vorrun/free_sql.h"
#include "platform/vorrun/messages.h"
#include "platform/vorrun/rights.h"
#include "stock/stan_magazynu_layout.h"
#include "stock/stan_magazynu_params.h"
#include "stock/stan_magazynu_rows.h"
#include "stock/stan_magazynu_sql.h"

namespace qv::stock {
namespace {

using temba::glo;
using Row = std::vector<std::string>;

// Has to match the column numbers articleLine reads, 1 to 22. A lower count would leave the last
// ones, such as the weight, reading as empty without an error.
constexpr std::size_t kArticleColumns = 22;
constexpr std::size_t kDescriptionSize = 199;  // CSTRING(200)

// The description printed beside the heading: prompts and values, one line each.
struct Description {
    std::string prompts;
    std::string values;
    // Prompt and value go in through one call because the two texts print side by side and are
    // matched by line position.
    void add(std::string_view prompt, std::string_view value) {
        append(prompts, prompt);
        append(values, value);
    }

  private:
    static void append(std::string& text, std::string_view line) {
        // The cut applies to the whole text after joining, and the line break counts for two
        // characters. Once 199 characters are reached, later lines add nothing.
        text = temba::cutString(
            text.empty() ? std::string(line) : text + "\r\n" + std::string(line), kDescriptionSize);
    }
};

// The four sums of a group or of the whole report.
struct Sums {
    Decimal wartoscZakupuR;
    Decimal wartoscZakupuE;
    Decimal wartoscSprzedazy;
    Decimal stan;
    // Rounds after every addition, not once at the end, and the order of the two changes the
    // result: two values of 1.004 add up to 1.00 and then 2.00, where rounding their plain sum of
    // 2.008 would give 2.01. The stock keeps four places, as the article lines do.
    void add(const ArticleLine& line) {
        wartoscZakupuR = (wartoscZakupuR + line.wartoscZakupuR).rounded(2);
        wartoscZakupuE = (wartoscZakupuE + line.wartoscZakupuE).rounded(2);
        wartoscSprzedazy = (wartoscSprzedazy + line.wartoscSprzedazy).rounded(2);
        stan = (stan + line.stan).rounded(4);
    }
};

// The picker was left without a choice: the report ends printing nothing.
struct NoChoice {};

// The overridden steps hand their results on through the members: readVariantParameters fills par_
// and idMagazynu_, prepare builds statement_ from them, customizeReport settles columns_, and
// processRecord prints with all of these. A step therefore relies on the earlier ones having run.
// An object serves one run, since grand_ is not reset.
class StanMagazynuRap final : public framework::ReportProcedure {
  public:
    StanMagazynuRap(double idArtykulu, std::uint8_t preview)
        : ReportProcedure(preview), idArtykulu_(idArtykulu) {}

  protected:
    std::string procedureName() const override { return "StanMagazynu_Rap"; }
    const report::Layout& layout() const override { return stanMagazynuLayout(); }
    framework::ViewSpec viewSpec() const override {
        // Holding the view to one company matters because processRecord prints a whole report per
        // view row. A second row would repeat it with grand_ still holding the first one's sums.
        return {"FIRMA", "ID_FIRMY", "ID_FIRMY = " + std::to_string(glo().ID_FIRMY)};
    }
    framework::TextModePrinter* textModePrinter() override { return &framework::texprinPrinter(); }
    // Progress is measured in articles, since the view itself has just one row.
    std::optional<long long> progressTotal() override { return articles_; }
    bool hasOutlookRoute() const override { return true; }

    void readVariantParameters() override {
        const auto& params = temba::parametryRaportu();
        if (clipped(params.KONTEKST.str()) == "QD_AnalArtykulu") {
            // The warehouse is taken from the article's own record here, so the one in the globals
            // plays no part in this context.
            idMagazynu_ = static_cast<double>(db::wholeValue(
                vorrun::FUNCSQL("select id_magazynu from artykul where id_artykulu=" +
                                db::sqlNumber(idArtykulu_))));
        } else {
            idMagazynu_ = glo().ID_MAGAZYNU;
        }
        par_ = readStanMagazynuParams(
            [this](const framework::VariantKey& key) { return variantValue(key); });
    }

    // Works in a fixed order: the description lines appear in the order they are added, and the
    // contractor, price list and day must be settled in par_ before the article statement is built
    // from it near the end.
    void prepare() override {
        opis_.add("Firma:",
                  vorrun::FUNCSQL("select nazwa from firma with (nolock) where id_firmy=" +
                                  std::to_string(glo().ID_FIRMY)));
        if (par_.DRUKUJ_CENY_ZAKUPU == 1 || par_.DRUJUJ_CENY_KONTRAHENTA == 1 ||
            par_.DRUKUJ_CENE_SPRZEDAZY == 1 || par_.ZAPYTAJ_O_CENE == 1) {
            opis_.add("Wariant cen:", par_.WARIANT_CEN);
        }
        try {
            chooseContractor();
            choosePriceList();
        } catch (const NoChoice&) {
            // endRun does not come back, as the [[noreturn]] failed() also relies on, so nothing
            // below runs after a cancelled choice.
            endRun(temba::RequestCancelled);
        }
        if (par_.DRUKUJ_CENE_PROMOCYJNA == 1) {
            opis_.add("Cena promocyjna:", "Promocja");
        }
        // Tests the id and not the question flag, because chooseContractor leaves the contractor's
        // record in the buffer both after a pick and after reading the variant's contractor.
        if (par_.ID_KONTRAHENTA != 0) {
            opis_.add("Cena dla kontrahenta:", temba::kontrahent().NAZWA);
        }
        if (par_.GRUPUJ_KATEGORIE == 1) {
            opis_.add("Grupowanie wg:", "Kategorii asortymentowych");
        } else if (par_.GRUPUJ_KATEGORIE == 2) {
            opis_.add("Grupowanie wg:", "Kategorii wielopoziomowych");
        }
        if (!isCurrentStock(par_)) {
            opis_.add("Stan na dzień:",
                      formatPicture(static_cast<std::int64_t>(par_.DATA_STANU), "@d17"));
        } else {
            opis_.add("Stan na dzień:", "Stan aktualny");
            // Current stock also needs a real day: printDeliveries passes DATA_STANU to its
            // statement whichever way the stock is asked for. The day saved in the variant is
            // overwritten, so this must come before the statement is built.
            par_.DATA_STANU = today();
        }
        // Read once for the report's warehouse and then given to the statement, the columns and
        // the opening alike, so that they cannot disagree about the right within a run.
        prawo_ =
            vorrun::POBIERZUPRAWNIENIE("ArtykCenOZ", static_cast<std::int32_t>(idMagazynu_)) == 1;
        const auto& params = temba::parametryRaportu();
        // The values are matched to the context's members by position. Several neighbours share a
        // type, such as the contractor and its group, so swapping two would still compile and only
        // give wrong data.
        StanMagazynuContext ctx{clipped(params.KONTEKST.str()),
                                params.FILTR.str(),
                                params.FILTRSQL.str(),
                                params.ORDER.str(),
                                idMagazynu_,
                                prawo_,
                                idKontrahenta_,
                                idGrupy_};
        statement_ = stanMagazynuStatement(par_, ctx);
        // The count is given just the warehouse and not the context's filters, so it can differ
        // from the number of lines printed. It serves the progress display alone and must not be
        // used as a row count.
        articles_ = db::wholeValue(vorrun::FUNCSQL(stanMagazynuCount(idMagazynu_)));
    }

    void customizeReport(report::Report& r) override {
        r.set("OPISPROMPT", opis_.prompts);
        r.set("OPISWARTOSC", opis_.values);
        StanMagazynuOpening opening;
        opening.purchaseRight = prawo_;
        opening.logoFile = clipped(field("PLIK_LOGO"));
        // Passed as a callback because the band has to print at a moment the opening chooses. It
        // holds r by reference and is meant for use during the applyStanMagazynuLayout call below.
        opening.warehouseHeader = [this, &r] { warehouseHeader(r); };
        // The columns are known before they are made: the header band prints while the
        // opening runs, at the text width the columns give.
        columns_ = stanMagazynuColumns(par_, prawo_);
        // The returned columns replace the first reckoning. From here on print() takes its text
        // width from them, and articleLine the choice of a wide name.
        columns_ = applyStanMagazynuLayout(r, par_, opening);
    }

    // The heading bands come first, then the article rows, then the totals. A statement that
    // yields no rows still prints the headings and a summary line of zero sums.
    void processRecord() override {
        print("NAGLOWEK", 1, std::nullopt);
        print("OPISRAPORTU", 1, std::nullopt);
        print("NAGLOWEK2", 1, 1);
        std::int32_t lp = 0;
        if (!vorrun::EXECSQL(statement_)) {
            failed(vorrun::FILEERRORMSG());
        }
        // Declared after the statement has opened, so it closes only what was opened, and does so
        // however the method is left.
        vorrun::CloseSqlAtEnd closeSql;
        db::ResultChannel& vax = db::VAX();
        // One row buffer serves all articles. That works because every column is overwritten per
        // row and articleLine builds its own line from it.
        Row row(kArticleColumns);
        while (vorrun::nextRow(vax)) {
            showProgress();
            // Numbers the articles through the whole report; a new category group does not start
            // it again.
            ++lp;
            for (std::size_t i = 0; i < kArticleColumns; ++i) {
                row[i] = vax.value(i);
            }
            const ArticleLine line = articleLine(row, columns_.wideName, par_.DRUKUJ_MARZE == 1);
            // Must run before the article's line is printed: it may print the previous group's
            // totals and the new group's header, and both belong above this article.
            if (par_.GRUPUJ_KATEGORIE != 0) {
                group(line);
            }
            grand_.add(line);
            setLine(lp, line);
            print("POZYCJA", 0, 1);
            // The deliveries are read over the second channel, which leaves the article rows still
            // waiting on the first one undisturbed.
            if (par_.ROZBIJAJ_NA_DOSTAWY == 1) {
                printDeliveries(line);
            }
        }
        // The loop ends in the same way at the last row and at a read error, and only the error
        // code tells them apart. Checked before the totals, so that a list broken off halfway does
        // not get a summary.
        if (vorrun::ERRORCODE() == vorrun::kFileSystemError) {
            failed(vorrun::FILEERRORMSG());
        }
        // The last group has no following article whose name would close it. The flag is still
        // false when nothing was grouped or no row came.
        if (groupOpen_) {
            closeGroup();
        }
        report().set("S_ILOSCTXT", quantityText(grand_.stan, 14));
        report().set("S_WARTOSCZAKUPUR", grand_.wartoscZakupuR);
        report().set("S_WARTOSCZAKUPUE", grand_.wartoscZakupuE);
        report().set("S_WARTOSCSPRZEDAZY", grand_.wartoscSprzedazy);
        print("PODSUMOWANIE", 0, 1);
    }

  private:
    // Step 6: the contractor chosen now, or the variant's one read.
    void chooseContractor() {
        if (par_.ZAPYTAJ_O_KONTRAHENTA == 1) {
            // The request has to be set before the browse opens, and its answer is read from
            // GLOBALRESPONSE straight after, before another call can change it.
            temba::GLOBALREQUEST = temba::SelectRecord;
            framework::Kontrahent2_Brw();
            if (temba::GLOBALRESPONSE != temba::RequestCompleted) {
                throw NoChoice{};
            }
            // The contractor picked replaces the variant's for this run, so the description and
            // the statement both follow the pick.
            par_.ID_KONTRAHENTA = temba::kontrahent().ID_KONTRAHENTA;
        } else if (par_.ID_KONTRAHENTA != 0 && !temba::fetchKontrahent(par_.ID_KONTRAHENTA)) {
            vorrun::MSG_OSTRZEZENIE("Błąd odczytu kontrahenta!");
            throw NoChoice{};
        }
        // Without a contractor its prices are asked for contractor 0 of group 0.
        if (par_.ID_KONTRAHENTA != 0) {
            idKontrahenta_ = temba::kontrahent().ID_KONTRAHENTA;
            idGrupy_ = temba::kontrahent().ID_GRUPY;
        }
    }

    // Step 7: the price list chosen now, or the variant's one named.
    void choosePriceList() {
        if (par_.ZAPYTAJ_O_CENE != 0) {
            temba::GLOBALREQUEST = temba::SelectRecord;
            siblings::CENA_BRW();
            if (temba::GLOBALRESPONSE != temba::RequestCompleted) {
                throw NoChoice{};
            }
            par_.ID_CENY = siblings::cena().ID_CENY;
            // The name comes from the record the picker left. The branch below has only an id and
            // must ask the database for the name; with an id of 0 no line is added.
            opis_.add("Cena sprzedaży:", siblings::cena().NAZWA);
        } else if (par_.ID_CENY != 0) {
            opis_.add("Cena sprzedaży:",
                      vorrun::FUNCSQL("select nazwa from cena with (nolock) where id_ceny=" +
                                      db::sqlNumber(par_.ID_CENY)));
        }
    }

    // The article statement failed: the driver's text, and the report ends without output.
    [[noreturn]] void failed(const std::string& driverText) {
        // Shown before endRun, since nothing after that call is reached.
        vorrun::MSG_OSTRZEZENIE(driverText);
        endRun(temba::RequestCancelled);
    }

    // A band handed to the text copy with the report's text width and page area.
    void print(std::string_view band, std::optional<std::uint8_t> first,
               std::optional<std::uint8_t> second) {
        printBand(band, framework::TextBand{.width = columns_.textWidth,
                                            .first = first,
                                            .second = second,
                                            .pageAreaWidth = report().body().width});
    }

    // Every group gets its header and, once it ends, its totals line, whatever its name.
    void group(const ArticleLine& line) {
        // Starts from the category text in the article row; the multi-level grouping replaces it
        // with the name its own statement gives, at the cost of one more query per article.
        std::string name = line.kategoria;
        if (par_.GRUPUJ_KATEGORIE == 2) {
            vorrun::ESQL2(nazwaDrzewiastaStatement(line.idArtykulu));
            // An article without such a row gets an empty name, so neighbouring articles of this
            // kind form a group of their own.
            name = vorrun::nextRow(db::VAX2()) ? temba::cutString(db::VAX2().value(0), 199)
                                               : std::string();
            vorrun::CLOSESQL2();
        }
        // A group ends when the name changes from one article to the next, so articles must arrive
        // sorted by it: the names A, A, B, A would give three groups. The flag is tested too
        // because kategoria_ starts empty, and a first group with an empty name would otherwise go
        // without its header.
        if (!groupOpen_ || name != kategoria_) {
            if (groupOpen_) {
                closeGroup();
            }
            kategoria_ = name;
            groupOpen_ = true;
            report().set("NAZWAKATEGORII", kategoria_);
            print("NAGLOWEKKATEGORII", 0, 0);
        }
        // Added only after a change of group has been dealt with, so the article counts towards
        // its own group and not the one just closed.
        groupSums_.add(line);
    }

    void closeGroup() {
        report::Report& r = report();
        r.set("SK_ILOSCTXT", quantityText(groupSums_.stan, 14));
        r.set("SK_WARTOSCZAKUPUR", groupSums_.wartoscZakupuR);
        r.set("SK_WARTOSCZAKUPUE", groupSums_.wartoscZakupuE);
        r.set("SK_WARTOSCSPRZEDAZY", groupSums_.wartoscSprzedazy);
        print("PODSUMOWANIEKATEGORII", 0, 1);
        // Cleared once the totals line is out; otherwise the next group's totals would include
        // this group's sums.
        groupSums_ = Sums{};
        groupOpen_ = false;
    }

    // The warehouse's name in the heading and its header text above it.
    void warehouseHeader(report::Report& r) {
        r.set("MAG:NAZWA", vorrun::FUNCSQL("select nazwa from magazyn where id_magazynu=" +
                                           db::sqlNumber(idMagazynu_)));
        std::string naglowek;
        fetchCompany(glo().ID_FIRMY, framework::OnFailure::WarnEmpty);
        framework::PODAJNAGLOWEKMAGAZYNU(idMagazynu_, naglowek);
        r.set("NAGLOWEKFIRMOWY", naglowek);
        // With no header text the band is left out entirely, and no blank band takes up room.
        if (!naglowek.empty()) {
            print("NAGLOWEKFIRMY", 1, std::nullopt);
        }
    }

    // Fills every article field on each call, whether or not the variant shows its column, so no
    // value of the previous article can remain in a line.
    void setLine(std::int32_t lp, const ArticleLine& a) {
        report::Report& r = report();
        r.set("LP", static_cast<std::int64_t>(lp));
        r.set(cell::NrKatalogowy, a.indeksKatalogowy);
        r.set(cell::NrHandlowy, a.indeksHandlowy);
        r.set(cell::Nazwa, a.nazwa);
        r.set(cell::Pkwiu, a.pkwiu);
        r.set(cell::Swwku, a.swwku);
        r.set(cell::Plu, a.plu);
        r.set(cell::KodKreskowy, a.kodKreskowy);
        r.set(cell::IloscTxt, a.stanTekst);
        r.set(cell::Jm, a.jednostka);
        r.set(cell::WagaTxt, a.wagaTekst);
        r.set(cell::Vat, a.vat);
        r.set(cell::CenaZakupu, a.cenaZakupu);
        r.set(cell::WartoscZakupuR, a.wartoscZakupuR);
        r.set(cell::WartoscZakupuE, a.wartoscZakupuE);
        r.set(cell::CenaSprzedazy, a.cenaSprzedazy);
        r.set(cell::WalutaSprzedazy, a.walutaSprzedazy);
        r.set(cell::WartoscSprzedazy, a.wartoscSprzedazy);
        r.set(cell::Marza, a.marza);
        r.set(cell::CenaKontrahenta, a.cenaKontrahenta);
        r.set(cell::WalutaKontrahenta, a.walutaKontrahenta);
        r.set(cell::MarzaKontrahenta, a.marzaKontrahenta);
    }

    void setDelivery(const DeliveryLine& d) {
        report::Report& r = report();
        // Delivery lines stay unnumbered, because the running number counts articles.
        r.set("LPD", std::string());
        r.set(cell::OpisDostawy, d.opis);
        r.set(cell::IloscDostawyTxt, d.iloscTekst);
        r.set(cell::CenaDostawy, d.cena);
        r.set(cell::WartoscDostawy, d.wartosc);
    }

    // The article's deliveries still in stock, one line each.
    void printDeliveries(const ArticleLine& line) {
        // A failure here costs only this article's delivery lines: the user is warned and the
        // report goes on, unlike a failure of the article statement, which ends the run.
        if (!vorrun::ESQL2(rozchodyDostawStatement(line.idArtykulu, par_.DATA_STANU))) {
            vorrun::MSG_OSTRZEZENIE(vorrun::FILEERRORMSG());
            return;
        }
        // The rows are collected in full before anything prints, so a read that breaks off yields
        // no delivery lines instead of a partial list.
        std::vector<Row> rows;
        db::ResultChannel& vax2 = db::VAX2();
        while (vorrun::nextRow(vax2)) {
            // deliveryLines reads up to column 11, the price used when the variant is not net. A
            // shorter row would turn that price into an empty text without any error.
            Row& row = rows.emplace_back(11);
            for (std::size_t i = 0; i < row.size(); ++i) {
                row[i] = vax2.value(i);
            }
        }
        // The error state and its text are saved before CLOSESQL2, so that closing the statement
        // cannot alter what the user is told.
        const bool broken = vorrun::ERRORCODE() == vorrun::kFileSystemError;
        const std::string error = broken ? vorrun::FILEERRORMSG() : std::string();
        vorrun::CLOSESQL2();
        if (broken) {
            vorrun::MSG_OSTRZEZENIE(error);
            return;
        }
        // Gets the article's own unit factor, so that the delivery quantities and prices are in
        // the same unit as the line above them.
        for (const DeliveryLine& delivery : deliveryLines(rows, isNet(par_), line.przelicznik)) {
            setDelivery(delivery);
            print("POZYCJAD", 0, 1);
        }
    }

    double idArtykulu_;
    double idMagazynu_ = 0;
    StanMagazynuParams par_;
    StanMagazynuColumns columns_;
    Description opis_;
    bool prawo_ = false;
    // Stays 0, like the group below, when no contractor is set; the article statement receives
    // both as they are.
    double idKontrahenta_ = 0;
    double idGrupy_ = 0;
    std::string statement_;
    long long articles_ = 0;
    std::string kategoria_;
    // Says whether a group header has been printed that still awaits its totals line. An empty
    // kategoria_ cannot tell this, as it is also a valid group name.
    bool groupOpen_ = false;
    Sums groupSums_;
    Sums grand_;
};

}  // namespace

// A fresh object per call, so that sums, description and group state start empty.
void StanMagazynu_Rap(double idArtykulu, std::uint8_t preview) {
    StanMagazynuRap(idArtykulu, preview).run();
}

void STANMAGAZYNU_RAP(double idArtykulu, std::uint8_t preview) {
    StanMagazynu_Rap(idArtykulu, preview);
}

}  // namespace qv::stock
