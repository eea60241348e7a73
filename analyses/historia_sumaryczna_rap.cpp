// The summary histories on the report-procedure shape: the view yields the current warehouse's
// row, whose body sends the one statement and prints its rows (one per article) with the
// category breaks and the totals. The questions of the variant are asked before anything opens.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "analyses/historia_sumaryczna.h"
#include "framework/contractors/kontrahent2_brw.h"
#include "framework/report/report_procedure.h"
#include "platform/db/result_channel.h"
#include "platform/runtime/values/dates.h"
#include "platform/runtime/values/decimal.h"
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

namespace qv::analyses {
namespace {

using temba::glo;

// A CSTRING's declared size includes the terminating null, so the text that fits is one character
// shorter: 199 of 200 here and 499 of 500 below.
constexpr std::size_t kPromptSize = 199;  // CSTRING(200)
constexpr std::size_t kValueSize = 499;   // CSTRING(500)
constexpr std::size_t kCategorySize = 50;
constexpr int kQuantityPlaces = 4;
constexpr int kMoneyPlaces = 2;

// Values of Szczegoly. A third level, documents with their positions, has no constant: whatever is
// neither 1 nor 2 counts as that level in describe(), and printStatement() then prints neither the
// article heading nor the article lines.
constexpr std::uint8_t kArticles = 1;
constexpr std::uint8_t kCategories = 2;

// The statement's columns.
enum Column : std::size_t { Indeks, Nazwa, Ilosc };

// The description printed beside the heading: captions and values, one line each.
struct Description {
    std::string prompts;
    std::string values;
    void add(std::string_view prompt, std::string_view value) {
        append(prompts, prompt, kPromptSize);
        append(values, value, kValueSize);
    }

  private:
    static void append(std::string& text, std::string_view line, std::size_t size) {
        // The limit is applied after each line, to the whole text joined so far, not to the single
        // line. The first line gets no CR LF in front.
        text = temba::cutString(
            text.empty() ? std::string(line) : text + "\r\n" + std::string(line), size);
    }
};

// The figures of a line, a category or the report.
struct Figures {
    // The two "pozostalo" figures are filled just for a kind with remaining columns; otherwise
    // they keep their initial value and setFigures() does not send them to the report.
    Decimal ilosc;
    Decimal pozostalo;
    Decimal wartoscBylo;
    Decimal wartoscPozostalo;
    void add(const Figures& f) {
        ilosc += f.ilosc;
        pozostalo += f.pozostalo;
        wartoscBylo += f.wartoscBylo;
        wartoscPozostalo += f.wartoscPozostalo;
    }
};

// The hooks depend on each other through the fields: prepare() needs the v_ that
// readVariantParameters() fills, and itself fills sql_, opis_, stopka_ and cenyZakupu_, which
// customizeReport() and printStatement() read. A new hook that touches these must keep to that
// order.
class HistoriaSumarycznaRap final : public framework::ReportProcedure {
  public:
    // The kind is kept as a reference, so the object passed in must outlive the run.
    HistoriaSumarycznaRap(const HistoryKind& kind, std::uint8_t preview)
        : ReportProcedure(preview), kind_(kind) {}

  protected:
    std::string procedureName() const override { return std::string(kind_.procedureName); }
    const report::Layout& layout() const override { return historiaSumarycznaLayout(kind_); }
    framework::ViewSpec viewSpec() const override {
        // The view serves as a carrier: its filter pins it to the warehouse in glo(), and the
        // article rows come from sql_ while that one record is being processed.
        return {"MAGAZYN", "ID_MAGAZYNU", "ID_MAGAZYNU = " + std::to_string(glo().ID_MAGAZYNU)};
    }
    bool hasOutlookRoute() const override { return true; }
    // The e-mail's recipient and subject are the caller's, left as found.
    std::string outlookRecipient() override { return glo().EMAILADRESS; }
    std::string outlookSubject() override { return glo().SUBJECT; }

    void readVariantParameters() override { readVariant(framework::HistoryFields, v_); }

    void prepare() override {
        // The pickers come first because the ids they store in v_ go both into the statement and
        // into the description built further down.
        askBeforePrinting();
        // Category and price grouping are options of the article level alone. At level 2 the
        // category flag is forced to 1, which also makes the statement sort by category name and
        // adds the "Grupowanie wg:" line; at the document level it is forced to 0.
        if (v_.Szczegoly != kArticles) {
            v_.GrupujWKategorie = v_.Szczegoly == kCategories ? 1 : 0;
            v_.GrupujCenami = 0;
        }
        const auto& params = temba::parametryRaportu();
        HistoryContext c;
        c.kontekst = params.KONTEKST.str();
        // In this context conditions() limits the statement to the marked documents, so with none
        // marked there would be nothing to report; the user is warned and the run ends as
        // cancelled.
        if (c.kontekst == "QD_ZEST_DM" && vorrun::ILEZAZNACZONYCH(1) < 1) {
            vorrun::MSG_OSTRZEZENIE(kind_.noMarkedDocument);
            endRun(temba::RequestCancelled);
        }
        c.filtr = params.FILTR.str();
        c.filtrSql = params.FILTRSQL.str();
        c.order = params.ORDER.str();
        c.idMagazynu = glo().ID_MAGAZYNU;
        c.idUzytkownika = glo().ID_UZYTKOWNIKA;
        c.accessFilter = temba::filtryDostepu().MAGAZYNOWE;
        c.dataOd = glo().DATA_OD_LOC;
        c.dataDo = glo().DATA_DO_LOC;
        // Built after the pickers and the flag changes above, since the text takes its ids, its
        // price basis and its ordering from v_ at this moment. Later changes to v_ would not reach
        // it.
        sql_ = historiaSumarycznaSql(kind_, v_, c);
        describe(c.accessFilter);
        // The right is asked for the current warehouse, so the same user may see purchase prices
        // in one warehouse and not in another.
        cenyZakupu_ = vorrun::POBIERZUPRAWNIENIE("ArtykCenOZ", glo().ID_MAGAZYNU) == 1;
        stopka_ = temba::cutString(glo().WYDRUKOWANOZPROGRAMUTEKSTDOMYSLNY, 100);
    }

    void customizeReport(report::Report& r) override {
        shadeBoxes(r, {"BOX1:2", "BOX3", "BOX3:2", "BOX5", "BOX6"});
        // Purchase prices are printed on basis 0 alone, so the right matters just there; catalogue
        // and real prices stay visible without it.
        if (v_.ZakupSprzedaz == 0 && !cenyZakupu_) {
            for (std::string_view use : hiddenWithoutPrices()) {
                r.control(use).hide();
            }
        }
        r.set("DATAWYDRUKU", static_cast<std::int64_t>(today()));
        r.set("OPISPROMPT", opis_.prompts);
        r.set("OPISWARTOSC", opis_.values);
        r.set("STOPKA", stopka_);
    }

    void processRecord() override {
        printBand("NAGLOWEKPOZDOK");
        printStatement();
    }

  private:
    std::uint8_t level() const { return v_.Szczegoly; }
    // prepare() sets the flag at the category level, so there both halves agree; at the article
    // level the user's own choice decides.
    bool grouping() const { return v_.GrupujWKategorie == 1 || level() == kCategories; }
    // Tells how to read the statement's last figure: a unit price when true, a summed value when
    // false. It has to match the SQL side: receiptsSql() uses the catalogue price for every basis
    // but 0, while issuePieces() does so for 1 and treats the remaining values as real prices.
    bool cataloguePrices() const {
        return kind_.receipts ? v_.ZakupSprzedaz != 0 : v_.ZakupSprzedaz == 1;
    }

    // The pickers the variant asks for; one left without a choice ends the run with the
    // picker's response.
    void askBeforePrinting() {
        // Each picker follows one protocol: the request is set just before the call, the answer is
        // read from GLOBALRESPONSE, and the chosen record is taken from the picker's buffer. Both
        // group pickers store into IdGrupy; Dostawca alone tells later whether it is a
        // classification or a price group.
        if (v_.ZapytajOGrupe == 1 && v_.Dostawca == 2) {
            temba::GLOBALREQUEST = temba::SelectRecord;
            siblings::TYP_KONTRAHENTA_BRW();
            requireChoice();
            v_.IdGrupy = siblings::klasyfikacjaKontrahenta().ID_KLASYFIKACJI;
        } else if (v_.ZapytajOGrupe == 1 && v_.Dostawca == 3) {
            temba::GLOBALREQUEST = temba::SelectRecord;
            siblings::GRUPA_KONTRAHENTA_BRW();
            requireChoice();
            v_.IdGrupy = siblings::grupaKontrahenta().ID_GRUPY;
        }
        if (v_.ZapytajOKontrahenta == 1) {
            temba::GLOBALREQUEST = temba::SelectRecord;
            framework::Kontrahent2_Brw();
            requireChoice();
            v_.IdKontrahenta = temba::kontrahent().ID_KONTRAHENTA;
        }
        // IdCeny selects the price list in the catalogue join of the statement and gives the price
        // name printed by describe().
        if (v_.ZapytajOCene != 0) {
            temba::GLOBALREQUEST = temba::SelectRecord;
            siblings::CENA_BRW();
            requireChoice();
            v_.IdCeny = siblings::cena().ID_CENY;
        }
    }

    void requireChoice() {
        if (temba::GLOBALRESPONSE != temba::RequestCompleted) {
            endRun(temba::GLOBALRESPONSE);
        }
    }

    // The first column of a statement's first row; nothing without a row. A failure shows the
    // driver's text in the stop dialog.
    std::optional<std::string> firstColumn(const std::string& sql) {
        // The guard closes the statement on each way out, leaving the shared channel free for the
        // next lookup. The returned string is built before the guard is destroyed, so the row is
        // still open when its column is read.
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

    void describe(const std::string& accessFilter) {
        std::string cena;
        // Together the two branches cover exactly the cases in which cataloguePrices() is true;
        // otherwise the name stays empty and is not used. The issues' lookup goes through
        // firstColumn(), so its failure reaches the stop dialog.
        if (kind_.receipts && v_.ZakupSprzedaz != 0) {
            cena = temba::cutString(
                vorrun::FUNCSQL("select nazwa from cena where id_ceny=" + db::sqlNumber(v_.IdCeny)),
                20);
        } else if (!kind_.receipts && v_.ZakupSprzedaz == 1) {
            cena = temba::cutString(
                firstColumn("select nazwa from cena where id_ceny=" + db::sqlNumber(v_.IdCeny))
                    .value_or(std::string()),
                20);
        }
        opis_.add("Firma:", vorrun::FUNCSQL("select nazwa from firma where id_firmy=" +
                                            std::to_string(glo().ID_FIRMY)));
        opis_.add("Magazyn:", vorrun::FUNCSQL("select nazwa from magazyn where id_magazynu=" +
                                              std::to_string(glo().ID_MAGAZYNU)));
        opis_.add("Szczegóły:", level() == kArticles     ? "Pozycje asortymentowe"
                                : level() == kCategories ? "Kategorie asortymentowe"
                                                         : "Pozycje dokumentów z pozycjami "
                                                           "asortymentowymi");
        opis_.add("Wycena:", v_.BruttoNetto == 1 ? "Brutto" : "Netto");
        if (v_.ZakupSprzedaz == 0) {
            opis_.add("Cena:", "Zakupu");
        } else if (cataloguePrices()) {
            opis_.add("Cena:", "Sprzedaży (" + clipped(cena) + ")");
        } else {
            opis_.add("Cena:", "Rzeczywiste");
        }
        opis_.add(kind_.contractorCaption, contractorDescription());
        if (v_.GrupujWKategorie == 1) {
            opis_.add("Grupowanie wg:", "Kategorii asortymentowych");
        }
        opis_.add("Zakres dat:", glo().ZAKRESOPIS_LOC);
        // The same test decides in conditions() whether the access filter enters the statement, so
        // the note appears exactly when the rows are limited by it.
        if (!clipped(accessFilter).empty()) {
            opis_.add("UWAGA:",
                      "Raport bazuje jedynie na dokumentach, dostępnych dla obecnie "
                      "zalogowanego użytkownika.");
        }
    }

    // The contractor limit in words; a name the database does not hold leaves the line empty.
    std::string contractorDescription() {
        const auto named = [](std::string_view what, const std::optional<std::string>& name) {
            return name ? std::string(what) + " (" + clipped(*name) + ")" : std::string();
        };
        // The cases must stay in step with contractorPieces(), which turns the same values into
        // the condition: 1 reads IdKontrahenta, 2 and 3 read IdGrupy against different tables.
        switch (v_.Dostawca) {
            case 0:
                return "Wszyscy kontrahenci";
            case 1:
                return firstColumn("select nazwa from kontrahent where id_kontrahenta=" +
                                   db::sqlNumber(v_.IdKontrahenta))
                    .value_or(std::string());
            case 2:
                return named("Klasyfikacja kontrahenta",
                             firstColumn("select nazwa from klasyfikacja_kontrahenta where "
                                         "id_klasyfikacji=" +
                                         db::sqlNumber(v_.IdGrupy)));
            case 3:
                return named("Grupa cenowa kontrahenta",
                             firstColumn("select nazwa from grupa_kontrahenta where id_grupy=" +
                                         db::sqlNumber(v_.IdGrupy)));
            default:
                return {};
        }
    }

    // The price and value controls hidden from a user without the right to purchase prices.
    std::vector<std::string_view> hiddenWithoutPrices() const {
        // The names are control names of the layout belonging to the same kind, so a price control
        // added to one layout needs its name in the matching list here.
        if (kind_.receipts) {
            return {"CENAPOZYCJI",
                    "WARTOSCBYLO",
                    "WARTOSCPOZOSTALO",
                    "KS_POZOSTALO",
                    "KS_WARTOSC_BYLO",
                    "KS_WARTOSC_POZOSTALO",
                    "S_POZOSTALO",
                    "S_WARTOSC_BYLO",
                    "S_WARTOSC_POZOSTALO",
                    "KS_WARTOSC_BYLO:2",
                    "KS_WARTOSC_POZOSTALO:2",
                    "S_WARTOSC_BYLO:2",
                    "S_WARTOSC_POZOSTALO:2"};
        }
        return {"CENAPOZYCJI",       "WARTOSCBYLO",    "KS_WARTOSC_BYLO",
                "KS_WARTOSC_BYLO:2", "S_WARTOSC_BYLO", "S_WARTOSC_BYLO:2"};
    }

    // The statement's rows with the category breaks and the totals.
    void printStatement() {
        total_ = Figures{};
        vorrun::CloseSqlAtEnd closeSql;
        // A failed statement skips the fetch loop through this flag; the bands below do not depend
        // on it.
        const bool open = vorrun::EXECSQL(sql_);
        if (!open) {
            stopOnFailure(vorrun::FILEERRORMSG());
        }
        if (level() == kArticles) {
            printBand("NAGLOWEKRAPORTUP");
            printBand("NAGLOWEK");
        } else if (level() == kCategories) {
            printBand("NAGLOWEKRAPORTUP");
            printBand("NAGLOWEKKATEGORII:2");
        }
        while (open && vorrun::nextRow(db::VAX())) {
            printRow(db::VAX());
        }
        // The fetch loop stops in the same way after the last row and on a failed read; the error
        // code tells the two apart, so that a cut-off report is not taken for a complete one.
        if (open && vorrun::ERRORCODE() == vorrun::kFileSystemError) {
            stopOnFailure(vorrun::FILEERRORMSG());
        }
        // A category is closed by the first row of the next one, and the last category has no such
        // row, so it is closed here. Without any rows the counter is 0 and no empty category is
        // printed.
        if (grouping() && categoryRows_ != 0) {
            printCategoryTotals();
        }
        setFigures("S_", total_);
        printBand(level() == kCategories ? "PODSUMOWANIEKATEGORII2" : "PODSUMOWANIE");
    }

    void printRow(const db::ResultChannel& vax) {
        report::Report& r = report();
        // Receipts: index, name, quantity, remaining, unit, category, value or price; issues:
        // index, name, quantity, unit, category, value or price, PKWiU.
        const std::size_t shift = kind_.remainingColumns ? 1 : 0;
        Figures line;
        line.ilosc = db::amountValue(vax.value(Ilosc), kQuantityPlaces);
        if (kind_.remainingColumns) {
            line.pozostalo = db::amountValue(vax.value(Ilosc + 1), kQuantityPlaces);
        }
        // With the shift of 1 the unit, category and figure are columns 4, 5 and 6; without it
        // they are 3, 4 and 5, which leaves 6 for the PKWiU.
        const std::string kategoria = temba::cutString(vax.value(4 + shift), kCategorySize);
        const Decimal column = db::amountValue(vax.value(5 + shift), kMoneyPlaces);
        Decimal cena;
        // Price and value are derived from one another. A catalogue price of 12.50 and a quantity
        // of 3 give the value 37.50; a value of 10.00 and a quantity of 3 give the price 3.33.
        if (cataloguePrices()) {
            cena = column;
            line.wartoscBylo = (cena * line.ilosc).rounded(kMoneyPlaces);
        } else {
            line.wartoscBylo = column;
            // Corrections can make the quantity negative. A value of -20.00 over -4 gives the
            // price 5.00 when the kind accepts non-zero quantities, and 0 when it wants positive
            // ones. A zero quantity is never divided by.
            const bool divides =
                kind_.priceFromNonZeroQuantity ? !line.ilosc.isZero() : line.ilosc.sign() > 0;
            cena =
                divides ? Decimal::divide(line.wartoscBylo, line.ilosc, kMoneyPlaces) : Decimal();
        }
        if (kind_.remainingColumns) {
            // Uses the rounded price: 10.00 over 3 pieces is 3.33, so 2 remaining pieces are worth
            // 6.66, not 6.67.
            line.wartoscPozostalo = (cena * line.pozostalo).rounded(kMoneyPlaces);
        }
        r.set("IDXKATALOGOWY", temba::cutString(vax.value(Indeks), 30));
        r.set("NAZWA", temba::cutString(vax.value(Nazwa), 50));
        r.set("JEDN", temba::cutString(vax.value(3 + shift), 10));
        r.set("NAZWAKAT", kategoria);
        r.set("CENAPOZYCJI", cena);
        if (kind_.pkwiuColumn) {
            r.set("PKWIU", temba::cutString(vax.value(6), 14));
        }
        setFigures("", line);
        if (grouping()) {
            // Relies on the statement sorting by category name first, which keeps the rows of a
            // category together. Before the first row popKategoria_ is empty, so no totals are
            // printed ahead of it.
            if (clipped(kategoria) != clipped(popKategoria_)) {
                if (!clipped(popKategoria_).empty()) {
                    printCategoryTotals();
                }
                // The old name and sums must be printed before this point, since
                // printCategoryTotals() reads them from the fields overwritten here. The new
                // category starts with the current row's figures, not from zero.
                popKategoria_ = kategoria;
                categoryRows_ = 1;
                category_ = line;
                if (level() == kArticles) {
                    printBand("NAGLOWEKKATEGORII");
                }
            } else {
                ++categoryRows_;
                category_.add(line);
            }
        }
        // Each row counts towards the report's total, also at the levels that print no article
        // line.
        total_.add(line);
        if (level() == kArticles) {
            printBand("POZYCJA");
        }
    }

    void printCategoryTotals() {
        // Sent under its own name because NAZWAKAT already holds the category of the row that
        // caused the break.
        report().set("POPKATEGORIA", popKategoria_);
        setFigures("KS_", category_);
        printBand(level() == kCategories ? "POZYCJAKATEGORII" : "PODSUMOWANIEKATEGORII");
    }

    // The figures of a line (no prefix), a category (KS_) or the report (S_).
    void setFigures(const std::string& prefix, const Figures& f) {
        report::Report& r = report();
        r.set(prefix + "ILOSC", f.ilosc);
        // The line's control names have no underscore where the totals' have one: WARTOSCBYLO
        // against KS_WARTOSC_BYLO and S_WARTOSC_BYLO.
        r.set(prefix + (prefix.empty() ? "WARTOSCBYLO" : "WARTOSC_BYLO"), f.wartoscBylo);
        if (kind_.remainingColumns) {
            r.set(prefix + "POZOSTALO", f.pozostalo);
            r.set(prefix + (prefix.empty() ? "WARTOSCPOZOSTALO" : "WARTOSC_POZOSTALO"),
                  f.wartoscPozostalo);
        }
    }

    const HistoryKind& kind_;
    framework::HistoryVariant v_;
    std::string sql_;
    Description opis_;
    std::string stopka_;
    bool cenyZakupu_ = false;
    // Category whose sums are being collected in category_.
    std::string popKategoria_;
    // Tested just for zero, to tell whether a category is open at the end.
    long categoryRows_ = 0;
    Figures category_;
    Figures total_;
};

}  // namespace

// The kind passed here decides the layout, the statement, the remaining columns and the price
// rule; the class is shared with the issues.
void PrzychodySumaryczne_Rap(std::uint8_t preview) {
    HistoriaSumarycznaRap(kReceiptHistory, preview).run();
}

void RozchodySumaryczne_Rap(std::uint8_t preview) {
    HistoriaSumarycznaRap(kIssueHistory, preview).run();
}

}  // namespace qv::analyses
